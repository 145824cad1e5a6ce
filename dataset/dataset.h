// DataSet: the whole content of Data.set in memory, one record list per kind, with the
// load, save and text export of it.
#pragma once

#include "dataset/fileidentity.h"
#include "dataset/recordlist.h"

#include <functional>
#include <string>

class DataSet : public vObject {
public:
    DataSet() = default;
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;
    ~DataSet() override;

    // Empties the four lists, then reads the header and the records into them. On failure
    // the records read completely before it stay, and errorReason says what is wrong and
    // where (without a file name). The stream is read in large reads, which may go past
    // the last record.
    bool read(vStream& stream) override;
    // Writes the header and the records grouped in their kinds' file order (Ammo, Weapon,
    // Unit, Stuff).
    bool write(vStream& stream) override;
    // Writes weapon.txt, ammo.txt, unit.txt and stuff.txt into the current directory, all four
    // or none: each is written to a temporary file beside it and synced, and only when all four
    // are complete are they renamed over the old ones. A failure before the renames replaces no
    // file; false with errorReason naming the file that failed and why. Only a failed rename
    // can leave a mix, and then errorReason also says which files are new and which old. What
    // the user should know after a success (a folder not synced) is in saveWarning.
    virtual bool exportFiles();
    // Writes weapon.tsv, ammo.tsv, unit.tsv and stuff.tsv into folder for a spreadsheet
    // (writeSpreadsheetText, with the columns of the settings files in the program's folder),
    // all four or none, as exportFiles does.
    bool exportSpreadsheetFiles(const char* folder);

    // Loads dataFilePath(), after removing the temporary files that killed saves left beside
    // it, and remembers the file's identity. A file that cannot be opened (or is not a regular
    // file) leaves the lists as they were and is the only failure with errorCode erOpen,
    // errorValue the system's error number (ENOENT: there is no such file); any failure
    // forgets the identity and returns false with errorReason "<path>: <what is wrong and
    // where>".
    bool loadFile();
    // Replaces dataFilePath() with the current content: written to a temporary file beside
    // it that has its permissions (plus owner write) from the start, synced and renamed over
    // it. With onlyIfUnchanged the file must still be the one last loaded or saved (its
    // identity) just before the rename, or nothing is replaced. On any failure the old file is
    // untouched, the temporary file is gone, false is returned and errorReason says which file
    // failed and why. A save whose folder could not be synced afterwards succeeds with
    // saveWarning saying so. The identity is then that of the file saved.
    bool saveFile(bool onlyIfUnchanged = false);
    // What the data file was when it was last loaded or saved (unknown before).
    FileIdentity& fileIdentity() { return identity_; }

    // The one-line reason of the last failed read, loadFile, saveFile or exportFiles
    // ("" after a success).
    const char* errorReason() const { return errorText() ? errorText() : ""; }
    // After a read that succeeded: the bytes after the last counted record, which are not
    // part of the data set (the game does not read them) and which a save drops.
    uint64_t ignoredBytes() const { return ignoredBytes_; }
    // "<N> bytes after the <count> counted records are not part of the data set and will
    // not be saved", or "" when ignoredBytes() is 0.
    vString ignoredDataWarning() const;
    // What the user should know after the last successful saveFile or exportFiles ("" when
    // nothing).
    const char* saveWarning() const { return warning_.text(); }
    // Total number of records in the four lists.
    uint32_t recordCount() const;
    // The list that holds records of kind.
    RecordList& list(RecordKind kind);

    RecordList weapons;
    RecordList ammo;
    RecordList units;
    RecordList stuff;

private:
    // The export of each kind by write into the file fileOf names in folder ("" the current
    // directory), all four or none.
    bool writeExport(const std::string& folder, const char* RecordKindFacts::*fileOf,
                     const std::function<bool(vStream&, RecordKind)>& write);

    uint64_t ignoredBytes_ = 0;
    vString warning_;
    FileIdentity identity_;
};

// The process-wide data set: set by its owner (the document), never reset.
extern DataSet* theDataSet;

// The data file: programDirectory() followed by data/GameData/Data.set.
vString dataFilePath();
// Its backup beside it: dataFilePath() with ".bak" appended.
vString backupFilePath();
