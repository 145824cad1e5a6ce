// CDvklumDoc: the one document: owns the data set and carries out Reload, Save, Restore and
// Export on it; the only place that decides what the user is told about them.
#pragma once

#include "ccmdtarget.h"
#include "cdocument.h"

#include "dataset.h"

class CDvklumDoc : public CDocument {
    Q_OBJECT
public:
    // Constructs the data set and makes it theDataSet.
    CDvklumDoc();
    // theDataSet no longer points at the data set that goes.
    ~CDvklumDoc() override;

    // Loads the data file; on failure tells the user with the data set's reason, updates
    // all views and returns false.
    bool OnNewDocument() override;
    // Saves the data file (path is ignored); on failure tells which file and why. Refused
    // while the last load failed, so that partial lists never replace the file.
    bool OnSaveDocument(const QString& path) override;
    // Puts the backup in the data file's place, then reloads; unsaved edits are discarded.
    void OnRestore();
    void OnUpdateRestore(CCmdUI& ui);
    // Writes the four text files into the current directory and tells in the status bar
    // where they went or what failed.
    void OnExport();

    DataSet& dataSet() { return data_; }

private:
    DataSet data_;
    bool loaded_ = false;
};
