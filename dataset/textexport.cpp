// The text export of the data set: one tab-separated file per kind.
#include "dataset/dataset.h"

#include "dataset/safesave.h"

namespace {
struct ExportFile {
    const char* name;
    RecordList DataSet::*list;
};

// In the order they are written.
constexpr ExportFile exportFilesInOrder[] = {
    {"weapon.txt", &DataSet::weapons},
    {"ammo.txt", &DataSet::ammo},
    {"unit.txt", &DataSet::units},
    {"stuff.txt", &DataSet::stuff},
};

void noteFailure(vString& reasons, const SafeSave& save)
{
    if (!reasons.isEmpty())
        reasons.append("; ");
    reasons.append(save.errorText());
}
}

bool DataSet::exportFiles()
{
    vString reasons;
    uint32_t firstCode = 0;
    for (const ExportFile& file : exportFilesInOrder) {
        vString path(file.name);
        path.makeAbsolute();
        // Each file is replaced as a whole or not at all: a failure keeps the earlier file,
        // and does not stop the ones after it.
        SafeSave save(path.text());
        if (save.begin()) {
            (this->*file.list).exportText(save.stream());
            if (save.commit())
                continue;
        }
        noteFailure(reasons, save);
        firstCode = firstCode ? firstCode : save.errorCode();
    }
    if (firstCode != 0) {
        setError(firstCode, reasons.text(), 0);
        return false;
    }
    clearError();
    return true;
}
