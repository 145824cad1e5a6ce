#include "app/dvklumdoc.h"

#include "framework/cframewnd.h"
#include "framework/commandids.h"
#include "framework/cwinapp.h"
#include "views/changepreviewdialog.h"
#include "views/dvklumview.h"
#include "framework/messagebox.h"
#include "app/recordcounttext.h"
#include "app/resource.h"

#include "dataset/columncaptions.h"
#include "dataset/columnset.h"
#include "dataset/failurereason.h"
#include "dataset/kindcolumns.h"
#include "dataset/restorefile.h"
#include "dataset/safesave.h"
#include "dataset/textimport.h"
#include "dataset/writerlock.h"
#include "vLib/vfilestrm.h"
#include "vLib/vplatform.h"
#include "vLib/vprogdir.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <cerrno>

namespace {
// Paths and the system's reasons are UTF-8 in the library on every platform.
QString systemText(const char* text)
{
    return QString::fromUtf8(text);
}

// The data file's path as the user's system writes it.
QString dataFileName()
{
    return QDir::toNativeSeparators(systemText(dataFilePath().text()));
}

// One of three whole sentences about cells in records, chosen by their English number forms (a
// cell is in one record); %1 takes the cells, %2 the records.
QString cellsInRecords(size_t cells, size_t records, const QString& oneCell, const QString& oneRecord,
                       const QString& more)
{
    const QString& text = cells == 1 ? oneCell : records == 1 ? oneRecord : more;
    return text.arg(cells).arg(records);
}

void tellFailure(const QString& what, const char* reason)
{
    AfxMessageBox(what + QLatin1Char('\n') + systemText(reason), QMessageBox::Critical);
}

// The first line of a failed load's message: what kind of failure it is. Only a data file
// that is not there says where the program belongs.
QString failureWords(const DataSet& data)
{
    if (data.errorCode() == erOpen)
        return data.errorValue() == ENOENT ? CDvklumDoc::tr("Put this program to the game directory.")
                                           : CDvklumDoc::tr("The data file cannot be opened.");
    if (data.errorCode() == erInsufMemory)
        return CDvklumDoc::tr("The data file does not fit in memory.");
    return CDvklumDoc::tr("The data file is damaged or cannot be read.");
}

void tellInStatusBar(const QString& message)
{
    if (CWinApp* app = CWinApp::instance(); app && app->mainWindow())
        app->mainWindow()->SetMessageText(message);
}
}

CDvklumDoc::CDvklumDoc()
{
    theDataSet = &data_;
    onCommand(ID_FILE_RESTORE, [this] { OnRestore(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
        watchDataFile();
        noticeChangeOnDisk();
    });
    // Back from another program, the user is told at once what it did to the file.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                noticeChangeOnDisk();
        });
    onUpdateCommandUI(ID_FILE_RESTORE, [this](CCmdUI& ui) { OnUpdateRestore(ui); });
    onCommand(ID_FILE_SAVE_AS, [this] { OnExport(); });
    onUpdateCommandUI(ID_FILE_SAVE, [this](CCmdUI& ui) { ui.Enable(loaded_); });
    onCommand(ID_FILE_EXPORT_SPREADSHEET, [this] { OnExportSpreadsheet(); });
    onUpdateCommandUI(ID_FILE_EXPORT_SPREADSHEET, [this](CCmdUI& ui) { ui.Enable(loaded_); });
    onCommand(ID_FILE_IMPORT, [this] { OnImport(); });
    onUpdateCommandUI(ID_FILE_IMPORT, [this](CCmdUI& ui) { ui.Enable(loaded_); });
    onCommand(ID_VIEW_COMPARE_BACKUP, [this] { OnCompareBackup(); });
    onUpdateCommandUI(ID_VIEW_COMPARE_BACKUP, [this](CCmdUI& ui) {
        ui.Enable(loaded_);
        ui.SetCheck(marks_.comparesBackup());
    });
}

CDvklumDoc::~CDvklumDoc()
{
    if (theDataSet == &data_)
        theDataSet = nullptr;
}

bool CDvklumDoc::OnNewDocument()
{
    return load(QString(), true);
}

bool CDvklumDoc::load(const QString& heading, bool keepOnOpenFailure)
{
    offerSavingCopy();
    const bool loaded = data_.loadFile();
    const QString failure = heading.isEmpty() ? failureWords(data_) : heading;
    if (!loaded && data_.errorCode() == erOpen && keepOnOpenFailure) {
        // The file could not even be opened: the lists, and so what Save would write, and
        // the document's state are as they were.
        tellFailure(failure, data_.errorReason());
        return false;
    }
    // The records the marks were kept for are gone, also after a failure while reading.
    const bool comparedBackup = marks_.comparesBackup();
    marks_.clear();
    redrawMarks();
    if (!CDocument::OnNewDocument() || !loaded) {
        loaded_ = false;
        // The failed load may have destroyed records that the views still show: they let go
        // of them before the message box takes the focus.
        UpdateAllViews(nullptr);
        tellFailure(failure, data_.errorReason());
        return false;
    }
    loaded_ = true;
    watchDataFile();
    SetPathName(systemText(dataFilePath().text()));
    SetTitle(QStringLiteral("DVK"));
    SetModifiedFlag(false);
    if (comparedBackup)
        compareWithBackup();
    // A Reload tells what it read, the first load shows the window instead; data the set
    // leaves out is told over that.
    if (CWinApp* app = CWinApp::instance(); app && app->mainWindow() && app->mainWindow()->isVisible())
        tellInStatusBar(tr("Loaded %1 from %2").arg(recordCountText(data_.recordCount()), dataFileName()));
    askBeforeDropping_ = data_.ignoredBytes() > 0;
    QStringList warnings;
    if (const QByteArray folder(programDirectory().text()); folder != settingsToldFor_) {
        // The views read a game folder's settings files once: what they refused is told once.
        settingsToldFor_ = folder;
        ColumnCaptions captions;
        captions.readSettings();
        for (const std::string& warning : captions.warnings())
            warnings.append(systemText(warning.c_str()));
    }
    if (askBeforeDropping_)
        warnings.prepend(ignoredDataWarning());
    else if (!warnings.isEmpty())
        warnings.front() = tr("Warning: %1").arg(warnings.front());
    if (!warnings.isEmpty())
        tellInStatusBar(warnings.join(QStringLiteral("; ")));
    return true;
}

QString CDvklumDoc::ignoredDataWarning() const
{
    // The data layer's texts are ASCII apart from the path.
    return tr("Warning: %1: %2")
        .arg(systemText(dataFilePath().text()), QString::fromLatin1(data_.ignoredDataWarning().text()));
}

bool CDvklumDoc::OnSaveDocument(const QString&)
{
    if (!loaded_) {
        AfxMessageBox(tr("The data file did not load, so it is not saved over: it would "
                                     "lose the records that were not read.\nReload or restore it first."),
                      QMessageBox::Critical);
        return false;
    }
    if (askBeforeDropping_ &&
        AfxMessageBox(tr("%1\nSave anyway, without them?").arg(ignoredDataWarning()),
                      QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                      QMessageBox::No) != QMessageBox::Yes)
        return false;
    const QString notSaved = tr("The data file was not saved.");
    // No other writer comes between the check below and the rename.
    WriterLock lock;
    if (!lock.acquire(dataFilePath().text())) {
        tellFailure(notSaved, lock.reason());
        return false;
    }
    bool checked = true;
    if (data_.fileIdentity().changedOnDisk(dataFilePath().text())) {
        const int answer = AfxMessageBox(
            tr("%1 was changed by another program since it was loaded. Save anyway and replace those "
                           "changes?")
                .arg(dataFileName()),
            QMessageBox::Warning, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel,
            {{QMessageBox::Save, tr("Save anyway")},
             {QMessageBox::Discard, tr("Reload it (your unsaved edits are lost)")}});
        if (answer == QMessageBox::Discard) {
            lock.release();
            SetModifiedFlag(false);
            if (OnNewDocument())
                SendInitialUpdate();
            return false;
        }
        if (answer != QMessageBox::Save)
            return false;
        checked = false;
    }
    if (!data_.saveFile(checked)) {
        tellFailure(notSaved, data_.errorReason());
        return false;
    }
    watchDataFile();
    // The file now holds only the data set: nothing is left to drop.
    askBeforeDropping_ = false;
    SetModifiedFlag(false);
    marks_.markSaved();
    redrawMarks();
    // A save that may not last a crash says so in place of what it did.
    if (*data_.saveWarning())
        tellInStatusBar(systemText(data_.saveWarning()));
    else
        tellInStatusBar(tr("Saved %1 to %2").arg(recordCountText(data_.recordCount()), dataFileName()));
    return true;
}

void CDvklumDoc::OnRestore()
{
    const QString notRestored = tr("The data file was not restored.");
    WriterLock lock;
    if (!lock.acquire(dataFilePath().text())) {
        tellFailure(notRestored, lock.reason());
        return;
    }
    // Without a backup there is nothing to ask about: the failure below says so.
    const QFileInfo backup(systemText(backupFilePath().text()));
    if (backup.isFile()) {
        QString question =
            tr("Replace Data.set with its backup Data.set.bak of %1? Your edits and every "
                           "save since the backup are lost.")
                .arg(backup.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        if (loaded_ && data_.fileIdentity().changedOnDisk(dataFilePath().text()))
            question += tr(" So are the changes another program made to Data.set since it was loaded.");
        if (AfxMessageBox(question, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
                          QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    vObject status;
    vString warning;
    if (!restoreFile(status, warning)) {
        tellFailure(notRestored, status.errorText());
        return;
    }
    lock.release();
    SetModifiedFlag(false);
    // What the document held came from the file the backup replaced: a reload that fails
    // leaves nothing that Save could write over the backup's content.
    const bool loaded = load(tr("The backup was put in place of the data file, but it could not be read "
                                            "back."),
                             false);
    UpdateAllViews(nullptr);
    if (loaded && !askBeforeDropping_)
        tellInStatusBar(tr("Restored %1 from its backup: %2").arg(dataFileName(), recordCountText(data_.recordCount())));
    // A restore that may not last a crash says so last.
    if (!warning.isEmpty())
        tellInStatusBar(systemText(warning.text()));
}

bool CDvklumDoc::openGameFolder(const QString& folder)
{
    const vString previous = programDirectory();
    // Paths are UTF-8 inside the program on every platform (encodeName would give the ANSI
    // code page on Windows, which cannot hold every folder's name).
    setProgramDirectory(QDir::toNativeSeparators(folder).toUtf8().constData());
    DataSet probe;
    if (!probe.loadFile()) {
        setProgramDirectory(previous.text());
        tellFailure(tr("The game in %1 was not opened.").arg(QDir::toNativeSeparators(folder)),
                    probe.errorReason());
        return false;
    }
    // It loads: the edits were saved or given up at the question before the folder was chosen.
    SetModifiedFlag(false);
    CWinApp* app = CWinApp::instance();
    return app && app->OnFileNew();
}

void CDvklumDoc::noticeChangeOnDisk()
{
    if (!loaded_ || !data_.fileIdentity().changedOnDisk(dataFilePath().text()))
        return;
    QString message = tr("%1 was changed by another program since it was loaded").arg(dataFileName());
    if (!IsModified())
        message += tr("; Reload shows its new content");
    tellInStatusBar(message);
}

void CDvklumDoc::offerSavingCopy()
{
    const vString file = dataFilePath();
    const vString copy = savingCopyPath(file.text());
    if (!vPlatform::pathExists(copy.text()))
        return;
    // The save wrote into the file itself and stopped: the copy holds the whole content from
    // before it, the file may hold only part of the new one.
    const int answer = AfxMessageBox(
        tr("Data.set was being saved when the program stopped; keep it, or put back the copy from before the save?"),
        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
        {{QMessageBox::Yes, tr("Keep it")}, {QMessageBox::No, tr("Put back the copy")}});
    if (answer == QMessageBox::Yes) {
        vPlatform::removeFile(copy.text());
        return;
    }
    vObject status;
    if (!putBackSavingCopy(file.text(), status))
        tellFailure(tr("The copy from before the save was not put back."), status.errorText());
}

void CDvklumDoc::watchDataFile()
{
    // A file replaced by a rename is a new file to watch.
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    watcher_.addPath(systemText(dataFilePath().text()));
}

void CDvklumDoc::OnUpdateRestore(CCmdUI& ui)
{
    ui.Enable(true);
}

void CDvklumDoc::OnExport()
{
    // A failure is told as Save's is: the reason names every file that failed.
    if (!data_.exportFiles()) {
        tellFailure(tr("Export failed."), data_.errorReason());
        return;
    }
    vString folder;
    vPlatform::currentDirectory(folder);
    tellInStatusBar(tr("Exported %1 to %2").arg(QString::fromStdString(exportFileNames()), systemText(folder.text())));
}

void CDvklumDoc::OnExportSpreadsheet()
{
    CWinApp* app = CWinApp::instance();
    const QString folder = QFileDialog::getExistingDirectory(app ? app->mainWindow() : nullptr,
                                                             tr("Export for Spreadsheet into a folder"),
                                                             QDir::currentPath(), QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    if (!data_.exportSpreadsheetFiles(folder.toUtf8().constData())) {
        tellFailure(tr("Export for Spreadsheet failed."), data_.errorReason());
        return;
    }
    // A write that may not last a crash says so in place of where it went.
    if (*data_.saveWarning())
        tellInStatusBar(systemText(data_.saveWarning()));
    else
        tellInStatusBar(tr("Exported %1 to %2")
                            .arg(QString::fromStdString(exportFileNames(&RecordKindFacts::spreadsheetFile)),
                                 QDir::toNativeSeparators(folder)));
}

void CDvklumDoc::OnImport()
{
    CWinApp* app = CWinApp::instance();
    const QString folder = QFileDialog::getExistingDirectory(app ? app->mainWindow() : nullptr,
                                                             tr("Import the *.txt or *.tsv files of a folder"),
                                                             QDir::currentPath(), QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        importFolder(folder);
}

void CDvklumDoc::importFolder(const QString& folder)
{
    ColumnCaptions captions;
    captions.readSettings();
    TextImport import;
    if (!import.read(folder.toUtf8().constData(), data_, captions)) {
        QStringList lines;
        for (const std::string& problem : import.problems())
            lines.append(QString::fromStdString(problem));
        AfxMessageBox(tr("Nothing was imported from %1:\n%2").arg(folder, lines.join(QLatin1Char('\n'))),
                      QMessageBox::Warning);
        return;
    }
    const std::vector<CellChange>& changes = import.changes();
    uint32_t records = 0;
    const GameRecord* last = nullptr;
    for (const CellChange& change : changes) {
        const GameRecord* r = data_.list(change.kind).item(change.record);
        records += r != last;
        last = r;
    }
    if (!changes.empty()) {
        std::vector<ColumnSet> columns;
        for (const RecordKindFacts& kind : recordKinds)
            columns.push_back(ColumnSet::of(kind.kind, readKindColumns(kind.kind)));
        CWinApp* app = CWinApp::instance();
        CChangePreviewDialog preview(tr("Import from %1").arg(QDir::toNativeSeparators(folder)), tr("&Import"), changes,
                                     data_, columns, app ? app->mainWindow() : nullptr);
        if (preview.exec() != QDialog::Accepted) {
            tellInStatusBar(tr("Nothing was imported"));
            return;
        }
        // The whole import is one step of the undo stack.
        pushChanges(tr("Import"), changes);
    }
    tellInStatusBar(cellsInRecords(changes.size(), records, tr("Imported %1 cell in %2 record"),
                                   tr("Imported %1 cells in %2 record"), tr("Imported %1 cells in %2 records")));
}

void CDvklumDoc::OnCompareBackup()
{
    if (!marks_.comparesBackup()) {
        compareWithBackup();
        return;
    }
    marks_.compareWithSaved();
    redrawMarks();
    tellInStatusBar(tr("Marked are the cells that differ from Data.set as last loaded or saved"));
}

void CDvklumDoc::compareWithBackup()
{
    const vString path = backupFilePath();
    DataSet backup;
    vFileStream stream;
    QString message;
    if (!QFileInfo(systemText(path.text())).isFile()) {
        marks_.compareWithSaved();
        message = tr("There is no backup Data.set.bak to compare with");
    } else if (!stream.openRead(path.text()) || !backup.read(stream)) {
        marks_.compareWithSaved();
        const vString reason = stream.systemError()
                                   ? failureReason(path.text(), "cannot be read", stream.systemError())
                                   : failureReason(path.text(), backup.errorReason(), 0);
        message = tr("The backup is not compared with: %1").arg(systemText(reason.text()));
    } else {
        uint32_t records = 0;
        const uint32_t cells = marks_.compareWithBackup(data_, backup, records);
        message = cellsInRecords(cells, records, tr("%1 cell in %2 record differs from Data.set.bak"),
                                 tr("%1 cells in %2 record differ from Data.set.bak"),
                                 tr("%1 cells in %2 records differ from Data.set.bak"));
        if (backup.recordCount() != data_.recordCount())
            message += tr("; it holds %1 records, the data set %2")
                           .arg(backup.recordCount())
                           .arg(data_.recordCount());
    }
    redrawMarks();
    tellInStatusBar(message);
}

void CDvklumDoc::redrawMarks()
{
    UpdateAllViews(nullptr, marksChangedHint);
}
