// The text export of the data set: one tab-separated file per kind.
#include "dataset/dataset.h"

#include "dataset/safesave.h"

#include <memory>

namespace {
// "weapon.txt and ammo.txt", "weapon.txt, ammo.txt and unit.txt": the export files of the
// kinds from first up to end.
void listFiles(vString& out, uint32_t first, uint32_t end)
{
    for (uint32_t i = first; i < end; ++i)
        out.append(i == first ? "" : i + 1 == end ? " and " : ", ").append(recordKinds[i].exportFile);
}
}

bool DataSet::exportFiles()
{
    warning_.clear();
    std::unique_ptr<SafeSave> saves[kindCount];
    // All four are complete on the disk before the first one replaces its old file.
    for (uint32_t i = 0; i < kindCount; ++i) {
        vString path(recordKinds[i].exportFile);
        path.makeAbsolute();
        saves[i] = std::make_unique<SafeSave>(path.text());
        SafeSave& save = *saves[i];
        bool ready = save.begin();
        if (ready) {
            // A failed write leaves its error on the stream, which prepare reports.
            list(recordKinds[i].kind).exportText(save.stream());
            ready = save.prepare();
        }
        if (!ready) {
            setError(save.errorCode(), (vString(save.errorText()) + "; no file was replaced").text(), 0);
            return false;
        }
    }
    for (uint32_t i = 0; i < kindCount; ++i) {
        SafeSave& save = *saves[i];
        if (!save.replace()) {
            // Only a failed rename leaves a mix: the files before this one are new.
            vString reason(save.errorText());
            if (i > 0)
                listFiles(reason.append("; new: "), 0, i);
            listFiles(reason.append("; as before: "), i, kindCount);
            setError(save.errorCode(), reason.text(), 0);
            return false;
        }
        if (*save.warning())
            warning_.append(warning_.isEmpty() ? "" : "; ").append(save.warning());
    }
    clearError();
    return true;
}
