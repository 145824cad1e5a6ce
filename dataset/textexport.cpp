// The text export of the data set: one tab-separated file per kind.
#include "dataset/dataset.h"

#include "dataset/safesave.h"

namespace {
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
    for (const RecordKindFacts& kind : recordKinds) {
        vString path(kind.exportFile);
        path.makeAbsolute();
        // Each file is replaced as a whole or not at all: a failure keeps the earlier file,
        // and does not stop the ones after it.
        SafeSave save(path.text());
        if (save.begin()) {
            list(kind.kind).exportText(save.stream());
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
