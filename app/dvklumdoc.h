// CDvklumDoc: the one document: owns the data set and the marks of its changed cells, and
// carries out Reload, Save, Restore, Export, Import and Compare with Backup on them; the only
// place that decides what the user is told about them.
#pragma once

#include "views/recorddocument.h"

#include "framework/ccmdtarget.h"

#include "dataset/cellmarks.h"
#include "dataset/dataset.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QString>

class CDvklumDoc : public CRecordDocument {
    Q_OBJECT
public:
    // Constructs the data set and makes it theDataSet.
    CDvklumDoc();
    // theDataSet no longer points at the data set that goes.
    ~CDvklumDoc() override;

    // Loads the data file; on failure tells the user with the data set's reason and returns
    // false. A file that cannot be opened leaves the lists and the document as they were;
    // a failure while reading updates all views, whose records it destroyed. Bytes after
    // the counted records are told in the status bar. A copy that a save stopped half way left
    // beside the file is offered back first.
    bool OnNewDocument() override;
    // Opens the game of folder, all or nothing: the folder becomes the document's only when its
    // data file loaded; otherwise the game open before stays exactly as it was (its folder,
    // lists, title, modified flag and what Save writes) and the user is told which file failed
    // and why. The caller has asked about unsaved edits.
    bool openGameFolder(const QString& folder);
    // Saves the data file (path is ignored); on failure tells which file and why. Refused
    // after a load that failed while reading, so that partial lists never replace the file.
    // The first save that would drop bytes after the counted records asks first. Another
    // program writing the file meanwhile refuses it; a file changed by another program since it
    // was loaded is asked about (save anyway, reload, or cancel: the default).
    bool OnSaveDocument(const QString& path) override;
    // Asks first (No is the default; the question says when another program changed the data
    // file), then puts the backup in the data file's place and reloads; unsaved edits are
    // discarded. Without a backup it only says why it failed. A reload that fails leaves the
    // document in the failed-load state, and says that the backup is in place.
    void OnRestore();
    // Tells in the status bar when another program has changed the data file since it was
    // loaded or saved; the document's window calls it when it becomes active again, and a
    // watch on the file when it changes.
    void noticeChangeOnDisk();
    void OnUpdateRestore(CCmdUI& ui);
    // Writes the four text files into the current directory and tells in the status bar
    // where they went or what failed.
    void OnExport();
    // Asks for a folder (starting at the current directory, where Export writes) and writes the
    // export for spreadsheets into it (weapon.tsv and the others); tells in the status bar where
    // they went, or what failed in a message box.
    void OnExportSpreadsheet();
    // Asks for a folder (starting at the current directory, where Export writes) and imports
    // its export files: all their changes once the preview of them is accepted, or none with
    // the problems told in a message box.
    void OnImport();
    // Imports the export files of folder, as OnImport does once the folder is chosen.
    void importFolder(const QString& folder);
    // Marks the cells that differ from the backup instead of those that differ from the data
    // file, or back again; tells in the status bar how many differ, or that there is no backup.
    void OnCompareBackup();

    DataSet& dataSet() override { return data_; }
    CellMarks& marks() override { return marks_; }
    const CellMarks& marks() const { return marks_; }

private:
    // Loads the data file; heading heads the message told on failure (empty: what kind of
    // failure it is). With keepOnOpenFailure a file that cannot be opened leaves the document as
    // it was (its lists were not touched).
    bool load(const QString& heading, bool keepOnOpenFailure);
    // A copy of the data file's content that a save writing into the file itself left beside
    // it when the program stopped: asked about, then removed or put back.
    void offerSavingCopy();
    // The data file is watched for changes from the last load or save on.
    void watchDataFile();
    // The warning of the loaded file's ignored bytes, as the status bar and lumdata say it.
    QString ignoredDataWarning() const;
    // Compares with the backup, or tells why not and marks against the data file.
    void compareWithBackup();
    // Every view draws its marks anew.
    void redrawMarks();

    DataSet data_;
    CellMarks marks_;
    QFileSystemWatcher watcher_;
    bool loaded_ = false;
    // The loaded file holds bytes after its counted records that no save has dropped yet.
    bool askBeforeDropping_ = false;
    // The game folder whose settings files' refusals and cut captions have been told.
    QByteArray settingsToldFor_;
};
