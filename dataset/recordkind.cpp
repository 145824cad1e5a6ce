/*
 * Joins one file name of each kind, picked by member pointer, into a list for a sentence.
 */
#include "dataset/recordkind.h"

std::string exportFileNames(const char* RecordKindFacts::*file)
{
    std::string names;
    for (uint32_t i = 0; i < kindCount; ++i) {
        if (i > 0)
            names += i + 1 == kindCount ? " and " : ", ";
        names += recordKinds[i].*file;
    }
    return names;
}
