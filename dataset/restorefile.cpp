#include "dataset/restorefile.h"

#include "dataset/dataset.h"
#include "dataset/failurereason.h"
#include "dataset/safesave.h"

namespace {
bool fail(vObject& status, uint32_t code, const vString& file, const char* what, int systemError)
{
    status.setError(code, failureReason(file.text(), what, systemError).text(), systemError);
    return false;
}
}

bool restoreFile(vObject& status, vString& warning)
{
    warning.clear();
    const vString backupPath = backupFilePath();
    vFileStream backup;
    if (!backup.openRead(backupPath.text()))
        return fail(status, erOpen, backupPath, "cannot be opened", backup.systemError());
    SafeSave save(dataFilePath().text());
    if (!save.begin()) {
        status.setError(save.errorCode(), save.errorText(), save.errorValue());
        return false;
    }
    // A failed read of the backup is the backup's; a failed write stays on the new
    // content's stream, which commit reports for the data file.
    if (!save.stream().copyFrom(backup, -1) && backup.systemError() != 0)
        return fail(status, erRead, backupPath, "cannot be read", backup.systemError());
    if (!save.commit()) {
        status.setError(save.errorCode(), save.errorText(), save.errorValue());
        return false;
    }
    warning = save.warning();
    status.clearError();
    return true;
}
