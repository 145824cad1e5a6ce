// The text exports of the data set: one tab-separated file per kind.
#include "dataset/dataset.h"

#include "dataset/kindcolumns.h"
#include "dataset/safesave.h"
#include "dataset/spreadsheettext.h"

#include <memory>

namespace {
// "weapon.txt and ammo.txt", "weapon.txt, ammo.txt and unit.txt": the export files of the
// kinds from first up to end.
void listFiles(vString& out, uint32_t first, uint32_t end, const char* RecordKindFacts::*fileOf)
{
    for (uint32_t i = first; i < end; ++i)
        out.append(i == first ? "" : i + 1 == end ? " and " : ", ").append(recordKinds[i].*fileOf);
}
}

bool DataSet::exportFiles()
{
    return writeExport({}, &RecordKindFacts::exportFile,
                       [this](vStream& stream, RecordKind kind) { return list(kind).exportText(stream); });
}

bool DataSet::exportSpreadsheetFiles(const char* folder)
{
    return writeExport(folder, &RecordKindFacts::spreadsheetFile, [this](vStream& stream, RecordKind kind) {
        return writeSpreadsheetText(stream, kind, list(kind), readKindColumns(kind));
    });
}

bool DataSet::writeExport(const std::string& folder, const char* RecordKindFacts::*fileOf,
                          const std::function<bool(vStream&, RecordKind)>& write)
{
    warning_.clear();
    std::unique_ptr<SafeSave> saves[kindCount];
    // All four are complete on the disk before the first one replaces its old file.
    for (uint32_t i = 0; i < kindCount; ++i) {
        vString path(folder.c_str());
        if (!folder.empty() && folder.back() != path.separator())
            path.append(path.separator());
        path.append(recordKinds[i].*fileOf);
        path.makeAbsolute();
        saves[i] = std::make_unique<SafeSave>(path.text());
        SafeSave& save = *saves[i];
        bool ready = save.begin();
        if (ready) {
            // A failed write leaves its error on the stream, which prepare reports.
            write(save.stream(), recordKinds[i].kind);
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
                listFiles(reason.append("; new: "), 0, i, fileOf);
            listFiles(reason.append("; as before: "), i, kindCount, fileOf);
            setError(save.errorCode(), reason.text(), 0);
            return false;
        }
        if (*save.warning())
            warning_.append(warning_.isEmpty() ? "" : "; ").append(save.warning());
    }
    clearError();
    return true;
}
