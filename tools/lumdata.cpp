// lumdata: the game's Data.set from the command line: its summary, the text export and its
// import, the comparison of two data sets, and expressions set into a kind's cells.
#include "dataset/calculatecells.h"
#include "dataset/cellchange.h"
#include "dataset/changepreview.h"
#include "dataset/columncaptions.h"
#include "dataset/dataset.h"
#include "dataset/datasetdiff.h"
#include "dataset/failurereason.h"
#include "dataset/kindcolumns.h"
#include "dataset/rowfilter.h"
#include "dataset/textimport.h"
#include "dataset/writerlock.h"

#include "vLib/varguments.h"
#include "vLib/vcodepage.h"
#include "vLib/vfilestrm.h"
#include "vLib/vplatform.h"
#include "vLib/vprogdir.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Output goes through the platform's writeText: a Windows console shows it in UTF-16, a pipe
// or a file gets UTF-8 on every platform.
bool outputLost = false;

void print(std::FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
void print(std::FILE* stream, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vString text;
    formatList(text, format, arguments);
    va_end(arguments);
    if (!vPlatform::writeText(stream, std::string_view(text.text(), text.length())) && stream == stdout)
        outputLost = true;
}

const char usage[] =
    "Usage: lumdata info [GAMEDIR]\n"
    "       lumdata export [--spreadsheet] [GAMEDIR]\n"
    "       lumdata import [--dry-run] [--force] [--drop-trailing-data] FOLDER [GAMEDIR]\n"
    "       lumdata diff A B\n"
    "       lumdata set [--dry-run] [--drop-trailing-data] [--where CONDITION] KIND\n"
    "                   CAPTION=EXPRESSION... [GAMEDIR]\n"
    "\n"
    "GAMEDIR is the game's installation folder, which holds data/GameData/Data.set;\n"
    "it defaults to the folder lumdata itself is in, as for the editor.\n"
    "\n"
    "  info    prints the data file's path, its version and the number of records of\n"
    "          each kind, and a warning when bytes follow the counted records.\n"
    "  export  writes weapon.txt, ammo.txt, unit.txt and stuff.txt, tab-separated, into\n"
    "          the current directory, as the editor's Export does. --spreadsheet writes\n"
    "          weapon.tsv, ammo.tsv, unit.tsv and stuff.tsv instead, as Export for\n"
    "          Spreadsheet does: a header row, hex as 0x..., UTF-8 with a byte-order mark.\n"
    "  import  reads those files (or the .tsv ones) of FOLDER back into the data file (all or nothing) and\n"
    "          saves it; prints how many cells changed. --dry-run prints the changed\n"
    "          cells and saves nothing. Names that change as a file saved in another\n"
    "          encoding changes them (letters turned into Latin look-alikes or '?',\n"
    "          or more than a few names at once) refuse it, unless --force is given.\n"
    "          Waits for another program writing the game, and never replaces a data\n"
    "          file changed since it was read. A data file with bytes after its\n"
    "          counted records is not saved, as a save would drop them, unless\n"
    "          --drop-trailing-data is given.\n"
    "  diff    prints the cells in which B differs from A (each a data file or a game\n"
    "          folder), record by record.\n"
    "  set     gives the column CAPTION of every record of KIND (weapon, ammo, unit or\n"
    "          stuff) that passes CONDITION the value of EXPRESSION, as the editor's\n"
    "          Change Cells does (all or nothing), and saves the data file; prints how\n"
    "          many cells changed. --dry-run and --drop-trailing-data as for import.\n"
    "          Example: lumdata set --where 'Name ~ sniper' weapon 'Damage=round(x * 1.1)'\n"
    "\n"
    "Exit status: 0 on success, 1 when the data file does not load, an export file or\n"
    "the standard output cannot be written, or an import or a set is refused (the\n"
    "reason is printed on standard error), 2 for a usage error (with set, also a wrong\n"
    "expression or condition). diff: 0 when A and B are equal, 1 when they differ,\n"
    "2 on trouble.\n";

// A data set for the rest of the process, never destroyed: the process's end gives its memory
// back at once, where freeing its records one by one takes as long again as reading the file.
// It stays reachable from static storage, so that a leak check does not count it.
DataSet& processDataSet(size_t which = 0)
{
    static DataSet* sets[2] = {};
    if (!sets[which])
        sets[which] = new DataSet;
    return *sets[which];
}

int info(DataSet& data)
{
    print(stdout, "Data file: %s\n", dataFilePath().text());
    print(stdout, "Version: 7\n");
    for (const RecordKindFacts& kind : recordKinds)
        print(stdout, "%s: %u\n", kind.caption, data.list(kind.kind).count());
    if (data.ignoredBytes() > 0)
        print(stderr, "lumdata: warning: %s\n", data.ignoredDataWarning().text());
    return 0;
}

// What may be wrong after a write that succeeded (a folder not synced) goes to standard error.
void warnAfterWriting(const DataSet& data)
{
    if (*data.saveWarning())
        print(stderr, "lumdata: warning: %s\n", data.saveWarning());
}

int exportText(DataSet& data, bool spreadsheet)
{
    if (!(spreadsheet ? data.exportSpreadsheetFiles("") : data.exportFiles())) {
        print(stderr, "lumdata: %s\n", data.errorReason());
        return 1;
    }
    warnAfterWriting(data);
    return 0;
}

// Reads the column captions of the program's folder; what its settings files refused or cut
// goes to standard error, once.
void readCaptions(ColumnCaptions& captions)
{
    captions.readSettings();
    for (const std::string& warning : captions.warnings())
        print(stderr, "lumdata: warning: %s\n", warning.c_str());
}

// Whether a save may go ahead: one drops the bytes after the counted records, and does so only
// when drop says so. False with the editor's warning and what to do on standard error.
bool maySave(const DataSet& data, bool drop)
{
    if (data.ignoredBytes() == 0 || drop)
        return true;
    print(stderr, "lumdata: Warning: %s: %s\n", dataFilePath().text(), data.ignoredDataWarning().text());
    print(stderr, "lumdata: nothing was saved; --drop-trailing-data saves without them\n");
    return false;
}

// "weapon: 8 cells in 8 records changed": the changes of kind, each record's one after another.
void printCounts(const std::vector<CellChange>& changes, RecordKind kind, bool dryRun)
{
    uint32_t cells = 0;
    uint32_t records = 0;
    uint32_t lastRecord = ~0u;
    for (const CellChange& change : changes) {
        if (change.kind != kind)
            continue;
        ++cells;
        records += change.record != lastRecord;
        lastRecord = change.record;
    }
    print(stdout, "%s: %u cells in %u records %s\n", kindFacts(kind).name, cells, records,
                dryRun ? "would change" : "changed");
}

// Applies changes and saves the data file, unless dryRun (which prints each change) or there is
// none, or maySave refuses; the counts of kinds either way.
int saveChanges(DataSet& data, const std::vector<CellChange>& changes, const std::vector<RecordKind>& kinds,
                const ColumnCaptions& captions, bool dryRun, bool dropTrailing)
{
    if (dryRun) {
        for (const CellChange& change : changes)
            print(stdout, "%s\n", describeChange(change, data, captions).c_str());
    }
    for (const RecordKind kind : kinds)
        printCounts(changes, kind, dryRun);
    if (dryRun || changes.empty())
        return 0;
    if (!maySave(data, dropTrailing))
        return 1;
    applyChanges(changes, data);
    // The file is replaced only when it is still the one read, just before the rename.
    if (!data.saveFile(true)) {
        print(stderr, "lumdata: %s\n", data.errorReason());
        return 1;
    }
    warnAfterWriting(data);
    return 0;
}

// Names that change as a save in another code page changes them refuse the import, unless
// force; a dry run only warns of them.
int import(DataSet& data, const char* folder, bool dryRun, bool force, bool dropTrailing)
{
    ColumnCaptions captions;
    readCaptions(captions);
    TextImport import;
    if (!import.read(folder, data, captions)) {
        for (const std::string& problem : import.problems())
            print(stderr, "lumdata: %s\n", problem.c_str());
        print(stderr, "lumdata: nothing was imported\n");
        return 1;
    }
    const ChangePreview preview(import.changes());
    if (preview.suspectsEncoding()) {
        const std::string warning = encodingWarning(preview.namesChanged());
        if (!dryRun && !force) {
            print(stderr, "lumdata: %s\n", warning.c_str());
            print(stderr, "lumdata: nothing was imported; --dry-run lists the changes, --force imports them\n");
            return 1;
        }
        print(stderr, "lumdata: warning: %s\n", warning.c_str());
    }
    std::vector<RecordKind> kinds;
    for (const RecordKindFacts& kind : recordKinds)
        kinds.push_back(kind.kind);
    return saveChanges(data, import.changes(), kinds, captions, dryRun, dropTrailing);
}

// An argument's text in code page 1251, converted from UTF-8 where it is UTF-8; false with the
// reason on standard error for a character the code page cannot hold.
bool argumentText(const char* argument, std::string& text)
{
    if (!looksLikeUtf8(argument)) {
        text = argument;
        return true;
    }
    if (utf8ToCp1251(argument, text).ok())
        return true;
    print(stderr, "lumdata: \"%s\" holds a character the Cyrillic Windows code page cannot hold\n", argument);
    return false;
}

// lumdata set: each assignment (CAPTION=EXPRESSION) into its column of the records of kind
// that pass where, all results computed from the records as loaded, all or nothing.
int set(DataSet& data, RecordKind kind, const char* where, const std::vector<const char*>& assignments, bool dryRun,
        bool dropTrailing)
{
    const ColumnSet columns = ColumnSet::of(kind, readKindColumns(kind));
    std::string text;
    if (!argumentText(where, text))
        return 2;
    const RowFilter filter(text, columns, {});
    if (!filter.fault().empty()) {
        print(stderr, "lumdata: --where %s: %s\n", where, filter.fault().c_str());
        return 2;
    }
    const RecordList& list = data.list(kind);
    std::vector<uint32_t> records;
    for (uint32_t i = 0; i < list.count(); ++i)
        if (filter.matches(*list.item(i)))
            records.push_back(i);

    std::vector<CellChange> changes;
    std::vector<RecordCell> assigned;
    for (const char* assignment : assignments) {
        if (!argumentText(assignment, text))
            return 2;
        const size_t equals = text.find('=');
        std::string_view caption = std::string_view(text).substr(0, equals);
        while (!caption.empty() && caption.back() == ' ')
            caption.remove_suffix(1);
        while (!caption.empty() && caption.front() == ' ')
            caption.remove_prefix(1);
        if (caption.size() >= 2 && ((caption.front() == '[' && caption.back() == ']') ||
                                    (caption.front() == '"' && caption.back() == '"')))
            caption = caption.substr(1, caption.size() - 2);
        RecordCell cell = RecordCell::id();
        const ColumnSet::Lookup found = columns.find(caption, cell);
        const std::string captionText = cp1251ToUtf8(caption);
        if (found != ColumnSet::Lookup::Found) {
            print(stderr, "lumdata: %s %s\n",
                         found == ColumnSet::Lookup::Unknown ? "no column is named" : "more than one column is named",
                         ("\"" + captionText + "\"").c_str());
            return 2;
        }
        if (!cell.isParameter()) {
            print(stderr, "lumdata: %s is not changed by set: only the parameter columns are\n",
                         captionText.c_str());
            return 2;
        }
        if (std::find(assigned.begin(), assigned.end(), cell) != assigned.end()) {
            print(stderr, "lumdata: %s is set twice\n", captionText.c_str());
            return 2;
        }
        assigned.push_back(cell);
        CellExpression expression;
        if (!expression.compile(std::string_view(text).substr(equals + 1), columns)) {
            print(stderr, "lumdata: %s: %s\n", assignment, expression.reason().c_str());
            return 2;
        }
        std::vector<CellPlace> places;
        places.reserve(records.size());
        for (const uint32_t record : records)
            places.push_back({record, cell.number()});
        CalculatedCells result = calculateCells(expression, columns, list, places, false);
        if (!result.refusal.empty()) {
            print(stderr, "lumdata: %s\nlumdata: nothing was changed\n", result.refusal.c_str());
            return 1;
        }
        changes.insert(changes.end(), std::make_move_iterator(result.changes.begin()),
                       std::make_move_iterator(result.changes.end()));
    }
    // Each record's changes one after another, as the editor's are.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const CellChange& a, const CellChange& b) { return a.record < b.record; });
    ColumnCaptions captions;
    readCaptions(captions);
    return saveChanges(data, changes, {kind}, captions, dryRun, dropTrailing);
}

// Loads a data file, or the data file of a game folder (whose column settings then give the
// captions); false with the reason on standard error.
bool loadEither(const char* path, DataSet& data, ColumnCaptions& captions, bool& captionsRead)
{
    const std::string inFolder = std::string(path) + "/data/GameData/Data.set";
    if (vPlatform::pathExists(inFolder.c_str())) {
        setProgramDirectory(path);
        if (!data.loadFile()) {
            print(stderr, "lumdata: %s\n", data.errorReason());
            return false;
        }
        if (!captionsRead)
            readCaptions(captions);
        captionsRead = true;
        return true;
    }
    vFileStream stream;
    const bool read = stream.openRead(path) && data.read(stream);
    if (!read) {
        const vString reason = stream.systemError() ? failureReason(path, "cannot be read", stream.systemError())
                                                    : failureReason(path, data.errorReason(), 0);
        print(stderr, "lumdata: %s\n", reason.text());
        return false;
    }
    return true;
}

int diff(const char* pathA, const char* pathB)
{
    DataSet& a = processDataSet(0);
    DataSet& b = processDataSet(1);
    ColumnCaptions captions;
    bool captionsRead = false;
    if (!loadEither(pathA, a, captions, captionsRead) || !loadEither(pathB, b, captions, captionsRead))
        return 2;
    const std::vector<CellChange> changes = compareDataSets(a, b);
    for (const CellChange& change : changes)
        print(stdout, "%s\n", describeChange(change, a, captions).c_str());
    bool countsDiffer = false;
    for (const RecordKindFacts& kind : recordKinds) {
        const uint32_t countA = a.list(kind.kind).count();
        const uint32_t countB = b.list(kind.kind).count();
        if (countA != countB) {
            print(stdout, "%s: %u records in A, %u in B\n", kind.name, countA, countB);
            countsDiffer = true;
        }
    }
    return changes.empty() && !countsDiffer ? 0 : 1;
}

int run(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            print(stdout, "%s", usage);
            return 0;
        }
    }
    const char* command = argc >= 2 ? argv[1] : "";
    if (std::strcmp(command, "diff") == 0) {
        if (argc != 4) {
            print(stderr, "%s", usage);
            return 2;
        }
        return diff(argv[2], argv[3]);
    }
    if (std::strcmp(command, "import") == 0) {
        bool dryRun = false;
        bool force = false;
        bool dropTrailing = false;
        int first = 2;
        for (; first < argc && argv[first][0] == '-'; ++first) {
            if (std::strcmp(argv[first], "--dry-run") == 0) {
                dryRun = true;
            } else if (std::strcmp(argv[first], "--force") == 0) {
                force = true;
            } else if (std::strcmp(argv[first], "--drop-trailing-data") == 0) {
                dropTrailing = true;
            } else {
                print(stderr, "%s", usage);
                return 2;
            }
        }
        if (argc < first + 1 || argc > first + 2) {
            print(stderr, "%s", usage);
            return 2;
        }
        if (argc == first + 2)
            setProgramDirectory(argv[first + 1]);
        // One writer at a time, from the read to the rename; a dry run writes nothing.
        WriterLock lock;
        if (!dryRun && !lock.acquire(dataFilePath().text())) {
            print(stderr, "lumdata: %s\n", lock.reason());
            return 1;
        }
        DataSet& data = processDataSet();
        if (!data.loadFile()) {
            print(stderr, "lumdata: %s\n", data.errorReason());
            return 1;
        }
        return import(data, argv[first], dryRun, force, dropTrailing);
    }
    if (std::strcmp(command, "set") == 0) {
        bool dryRun = false;
        bool dropTrailing = false;
        const char* where = "";
        int next = 2;
        for (; next < argc; ++next) {
            if (std::strcmp(argv[next], "--dry-run") == 0)
                dryRun = true;
            else if (std::strcmp(argv[next], "--drop-trailing-data") == 0)
                dropTrailing = true;
            else if (std::strcmp(argv[next], "--where") == 0 && next + 1 < argc)
                where = argv[++next];
            else
                break;
        }
        RecordKind kind = RecordKind::Stuff;
        bool known = false;
        for (const RecordKindFacts& facts : recordKinds) {
            if (next < argc && std::strcmp(argv[next], facts.name) == 0) {
                kind = facts.kind;
                known = true;
            }
        }
        std::vector<const char*> assignments;
        for (++next; next < argc && std::strchr(argv[next], '='); ++next)
            assignments.push_back(argv[next]);
        if (!known || assignments.empty() || argc - next > 1) {
            print(stderr, "%s", usage);
            return 2;
        }
        if (next < argc)
            setProgramDirectory(argv[next]);
        DataSet& data = processDataSet();
        if (!data.loadFile()) {
            print(stderr, "lumdata: %s\n", data.errorReason());
            return 1;
        }
        return set(data, kind, where, assignments, dryRun, dropTrailing);
    }
    const bool isInfo = argc >= 2 && std::strcmp(argv[1], "info") == 0;
    const bool isExport = argc >= 2 && std::strcmp(argv[1], "export") == 0;
    const bool spreadsheet = isExport && argc >= 3 && std::strcmp(argv[2], "--spreadsheet") == 0;
    const int first = spreadsheet ? 3 : 2;
    if ((!isInfo && !isExport) || argc > first + 1) {
        print(stderr, "%s", usage);
        return 2;
    }
    if (argc == first + 1)
        setProgramDirectory(argv[first]);

    DataSet& data = processDataSet();
    if (!data.loadFile()) {
        print(stderr, "lumdata: %s\n", data.errorReason());
        return 1;
    }
    return isInfo ? info(data) : exportText(data, spreadsheet);
}
}

int main(int argc, char** argv)
{
    vArguments arguments(argc, argv);
    if (!arguments.valid()) {
        print(stderr, "lumdata: an argument is not well-formed Unicode\n");
        return 2;
    }
    const int status = run(arguments.count(), arguments.values());
    // Output that never arrived (a full disk, a closed pipe) is a failure, not a success.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) || outputLost) {
        const vString reason = failureReason("standard output", "cannot be written", errno);
        print(stderr, "lumdata: %s\n", reason.text());
        return 1;
    }
    return status;
}
