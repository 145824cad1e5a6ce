#include "dataset/recordkind.h"

std::string exportFileNames()
{
    std::string names;
    for (uint32_t i = 0; i < kindCount; ++i) {
        if (i > 0)
            names += i + 1 == kindCount ? " and " : ", ";
        names += recordKinds[i].exportFile;
    }
    return names;
}
