// An export reads back as it was: for games of the generator's hard cases, the unchanged files
// and the forms a spreadsheet saves them in change no cell.
#include "tests/support/gamefolder.h"

#include "dataset/dataset.h"
#include "dataset/textimport.h"
#include "tools/samplegame.h"

#include "vLib/vcodepage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// How a spreadsheet saves the table again.
struct Dialect {
    const char* name;
    bool utf8;
    bool byteOrderMark;
    bool quoteAll;
    const char* lineEnd;
    bool trailingTab;
};

const Dialect dialects[] = {
    {"code page, quoted where needed, CR LF", false, false, false, "\r\n", true},
    {"code page, every field quoted, LF, no trailing tab", false, false, true, "\n", false},
    {"UTF-8 with a byte-order mark, quoted where needed, LF", true, true, false, "\n", false},
    {"UTF-8 without a byte-order mark, quoted where needed, CR LF", true, false, false, "\r\n", true},
    {"UTF-8 without a byte-order mark, every field quoted, LF", true, false, true, "\n", true},
};

std::string field(std::string_view text, const Dialect& dialect)
{
    if (!dialect.quoteAll && text.find_first_of("\t\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The cells of list's records as a spreadsheet that read the export writes them.
std::string spreadsheetText(const RecordList& list, const Dialect& dialect)
{
    std::string text = dialect.byteOrderMark ? "\xEF\xBB\xBF" : "";
    for (uint32_t i = 0; i < list.count(); ++i) {
        const GameRecord& record = *list.item(i);
        std::string line = field(dialect.utf8 ? cp1251ToUtf8(record.name.text()) : record.name.text(), dialect);
        line += '\t' + field(std::to_string(record.id), dialect);
        for (int32_t p = 0; p < record.parameterCount(); ++p)
            line += '\t' + field(std::to_string(record.getParameter(p)), dialect);
        text += line + (dialect.trailingTab ? "\t" : "") + dialect.lineEnd;
    }
    return text;
}

class ExportRoundTrip : public GameFolder {
protected:
    // Makes a hard game of records and exports it into root/out; false when that failed.
    bool makeGame(uint32_t seed, uint32_t records)
    {
        vString error;
        if (!makeSampleGame(root.string().c_str(), SampleOptions{seed, records, true, true}, error)) {
            ADD_FAILURE() << error.text();
            return false;
        }
        out = root / "out";
        std::filesystem::create_directories(out);
        std::filesystem::current_path(out);
        if (!data.loadFile() || !data.exportFiles()) {
            ADD_FAILURE() << data.errorReason();
            return false;
        }
        return true;
    }
    // The problems, or the number of changed cells.
    std::string imported()
    {
        TextImport import;
        if (!import.read(out.string().c_str(), data, captions))
            return import.problems().front();
        return std::to_string(import.changes().size()) + " cells";
    }

    DataSet data;
    ColumnCaptions captions;
    std::filesystem::path out;
};

} // namespace

// Every game of the sweep, its unchanged export and each spreadsheet form of it, re-imports
// as 0 cells.
TEST_F(ExportRoundTrip, HardGamesReadBackAsTheyWere)
{
    uint32_t games = 0;
    uint32_t unchanged = 0;
    for (const uint32_t records : {1u, 40u, 150u, 1000u, 3000u}) {
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(std::to_string(records) + " records, seed " + std::to_string(seed));
            ASSERT_TRUE(makeGame(seed, records));
            ++games;
            const std::string asExported = imported();
            EXPECT_EQ(asExported, "0 cells") << "as exported";
            bool all = asExported == "0 cells";
            for (const Dialect& dialect : dialects) {
                for (const RecordKindFacts& kind : recordKinds)
                    writeFile(out / kind.exportFile, spreadsheetText(data.list(kind.kind), dialect));
                const std::string result = imported();
                EXPECT_EQ(result, "0 cells") << dialect.name;
                all = all && result == "0 cells";
            }
            unchanged += all;
        }
    }
    RecordProperty("games", int(games));
    RecordProperty("unchanged", int(unchanged));
    std::printf("%u of %u generated games re-import as 0 cells\n", unchanged, games);
}
