#include "restorefile.h"

#include "dataset.h"
#include "failurereason.h"
#include "safesave.h"

namespace {
bool fail(vObject& status, uint32_t code, const vString& file, const char* what, int systemError)
{
    status.setError(code, failureReason(file.text(), what, systemError).text(), systemError);
    return false;
}
}

bool restoreFile(vObject& status)
{
    const vString backupPath = backupFilePath();
    vFileStream backup;
    if (!backup.openRead(backupPath.text()))
        return fail(status, erOpen, backupPath, "cannot be opened", backup.systemError());
    SafeSave save(dataFilePath().text());
    if (!save.begin()) {
        status.setError(save.errorCode(), save.errorText(), save.errorValue());
        return false;
    }
    if (!save.stream().copyFrom(backup, -1)) {
        const int error = backup.systemError() ? backup.systemError() : save.stream().systemError();
        return fail(status, erWrite, backupPath, "cannot be copied", error);
    }
    if (!save.commit()) {
        status.setError(save.errorCode(), save.errorText(), save.errorValue());
        return false;
    }
    status.clearError();
    return true;
}
