// The text export of the data set: one tab-separated file per kind.
#include "dataset.h"

#include "failurereason.h"
#include "vfilestrm.h"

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

void noteFailure(vString& reasons, const vFileStream& stream, const char* what)
{
    if (!reasons.isEmpty())
        reasons.append("; ");
    reasons.append(failureReason(stream.fileName().text(), what, stream.systemError()));
}
}

bool DataSet::exportFiles()
{
    vFileStream stream(-1, 0x10000);
    vString reasons;
    uint32_t firstCode = 0;
    for (const ExportFile& file : exportFilesInOrder) {
        // A failed file does not stop the ones after it.
        if (!stream.open(file.name, vFileStream::modeWrite)) {
            noteFailure(reasons, stream, "cannot be opened");
            firstCode = firstCode ? firstCode : erOpen;
            continue;
        }
        (this->*file.list).exportText(stream);
        // The final write-out counts: a file is written only when its close succeeds.
        const bool written = !stream.hasError() && stream.flush(-1);
        if (!stream.close() || !written) {
            noteFailure(reasons, stream, "cannot be written");
            firstCode = firstCode ? firstCode : erWrite;
        }
    }
    if (firstCode != 0) {
        setError(firstCode, reasons.text(), 0);
        return false;
    }
    clearError();
    return true;
}
