/*
 * Builds an argv whose pointers refer into texts_, which is filled completely beforehand.
 */
#include "vLib/varguments.h"

#include "vLib/vplatform.h"

vArguments::vArguments(int argc, char** argv)
{
    valid_ = vPlatform::programArguments(argc, argv, texts_);
    for (std::string& text : texts_)
        pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
}
