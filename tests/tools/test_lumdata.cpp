// lumsample and lumdata run as programs on a sample game folder.
#include "tests/support/filesizelimit.h"
#include "tests/support/gamefolder.h"

#include "dataset/dataset.h"
#include "dataset/writerlock.h"
#include "vLib/vfilestrm.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>

namespace {

// Runs the command-line programs through the shell on a game in the fixture's temporary folder and
// checks their exit codes, their messages and the bytes left on disk. A test typically makes a
// sample game, runs a command with run or lumdata, and compares the Outcome with literal text or
// with file contents read earlier. The steps build on each other: a sample must exist before an
// export, and an export before the import that reads its text files. The fixture's root is the
// state the helpers share; it is made anew for each test and removed after it.
struct Outcome {
    // Stays -1 when the shell cannot be started or is ended by a signal. Real exit statuses run
    // from 0 to 255, so -1 never equals an expected code.
    int exitCode = -1;
    std::string out;
    std::string err;
};

class Tools : public GameFolder {
protected:
    // Runs a command line with standard error captured into a file of the game folder.
    Outcome run(const std::string& command)
    {
        // The file lies in root itself, not in data/GameData, so strayFiles does not count it. The
        // next run truncates it.
        const std::filesystem::path errFile = root / "stderr.txt";
        Outcome r;
        // The redirection is added at the end of the command line. In "cd out && lumdata export"
        // it therefore belongs to lumdata, the last command. The path stands in single quotes so
        // that the shell takes spaces in it literally.
        FILE* pipe = popen((command + " 2>'" + errFile.string() + "'").c_str(), "r");
        if (!pipe)
            return r;
        char chunk[4096];
        size_t n;
        // The pipe is read to its end before pclose: a program with more output than the pipe
        // holds would otherwise block on writing while this process waits for it. Appending by
        // length keeps zero bytes.
        while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
            r.out.append(chunk, n);
        // pclose waits for the shell to end, so the error file is complete when it is read below.
        const int status = pclose(pipe);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = readFile(errFile);
        return r;
    }
    // The arguments reach the shell as they are. Callers quote paths themselves and can add
    // redirections, as the /dev/full test does.
    Outcome lumdata(const std::string& arguments) { return run(std::string(LUMDATA) + " " + arguments); }
    // The ASSERT ends this helper alone when lumsample fails; the calling test is marked as failed
    // but goes on.
    void makeSample(const std::string& options = "")
    {
        const Outcome r = run(std::string(LUMSAMPLE) + " " + options + " '" + root.string() + "'");
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    // Quoted for the shell, ready to be put into a command line; use root itself for file
    // operations.
    std::string game() const { return std::string("'").append(root.string()).append("'"); }
    // A sample game of 40 records exported into root/out, where the first stuff record's first
    // parameter is 123456; the folder.
    std::string exportWithOneChange()
    {
        // Grouped, 40 records make ten of each kind, so stuff.txt has a first line to change.
        makeSample("--records 40 --grouped");
        const std::filesystem::path out = root / "out";
        std::filesystem::create_directory(out);
        // The export writes into the current directory, hence the cd. EXPECT is needed here, since
        // ASSERT returns without a value and does not compile in a function that returns a string.
        EXPECT_EQ(run("cd '" + out.string() + "' && " + LUMDATA + " export " + game()).exitCode, 0);
        std::string stuff = readFile(out / "stuff.txt");
        // A line is name, tab, ID, tab, first parameter, tab and so on. In "Box\t12\t500\t" the
        // inner find gives 3 and the outer 6, so idEnd is 6; the next tab is at 10, and the
        // replacement covers 10 - 6 - 1 = 3 characters from 7 on, the "500".
        const size_t idEnd = stuff.find('\t', stuff.find('\t') + 1);
        stuff.replace(idEnd + 1, stuff.find('\t', idEnd + 1) - idEnd - 1, "123456");
        writeFile(out / "stuff.txt", stuff);
        return out.string();
    }
};

TEST_F(Tools, SampleGameHasTheDataFileItsBackupAndTheSettings)
{
    makeSample("--seed 4 --records 40");
    const std::string data = readFile(dataFile());
    // Eight bytes of header and 20 for each record before its variable part: 40 records take more
    // than 808 bytes.
    EXPECT_GT(data.size(), 8u + 40u * 20u);
    // The header is two little-endian 32-bit numbers, version 7 and count 0x28 = 40. The explicit
    // length is needed because the literal holds zero bytes, at the first of which the string
    // would otherwise end.
    EXPECT_EQ(data.substr(0, 8), std::string("\x07\0\0\0\x28\0\0\0", 8));
    EXPECT_TRUE(readFile(dataFile().string() + ".bak") == data);
    for (const char* name : {"weapon.ini", "ammo.ini", "unit.ini", "stuff.ini"})
        EXPECT_NE(readFile(root / name).find("[Parameter1]"), std::string::npos) << name;
    const std::string weapon = readFile(root / "weapon.ini");
    EXPECT_NE(weapon.find("Hex=Yes"), std::string::npos);
    EXPECT_NE(weapon.find("Show=No"), std::string::npos);
    EXPECT_NE(weapon.find("Width="), std::string::npos);

    // The same seed gives the same file, another seed another one.
    makeSample("--force --seed 4 --records 40");
    EXPECT_TRUE(readFile(dataFile()) == data);
    // The folder holds a game by now, so --force is required. It stands last here and first in the
    // call above, and both places must work.
    makeSample("--seed 5 --records 40 --force");
    EXPECT_FALSE(readFile(dataFile()) == data);
}

// A folder that holds a game (its Data.set, or only its backup) is not replaced without --force.
TEST_F(Tools, SampleNeverReplacesAGameWithoutForce)
{
    for (const char* present : {"Data.set", "Data.set.bak"}) {
        SCOPED_TRACE(present);
        const std::filesystem::path file = root / "data" / "GameData" / present;
        writeFile(file, "the game's own");
        const Outcome r = run(std::string(LUMSAMPLE) + " --records 5 '" + root.string() + "'");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "lumsample: " + file.string() + " exists: " + root.string() +
                             " holds a game already; --force replaces it\n");
        EXPECT_EQ(readFile(file), "the game's own");
        // strayFiles leaves out Data.set but counts Data.set.bak. The expected number is thus 0 in
        // the first round and 1 in the second, and a temporary file left behind would raise
        // either.
        EXPECT_EQ(strayFiles().size(), present == std::string("Data.set") ? 0u : 1u);
        // Without this the second round would find Data.set as well and would not show that a
        // backup alone is enough to refuse.
        std::filesystem::remove(file);
    }
}

// The disk fills up while a sample is written (a limit on the size of the files lumsample
// writes stands in for it), once over a sample game and once into a new folder: the reason
// is the system's, the game that was there stays as it was, and the new folder is not left
// behind.
TEST_F(Tools, SampleOnAFullDiskSaysWhyAndLeavesNoFileHalfWritten)
{
    makeSample("--records 40");
    const std::string data = readFile(dataFile());
    const std::filesystem::path fresh = root / "fresh";
    // The programs started below inherit both the limit and the ignored signal, so their writes
    // fail with EFBIG instead of ending them. The sample is made before the limit is set. 5000
    // records take at least 8 + 5000 * 20 = 100,008 bytes, well beyond the 65,636 allowed.
    FileSizeLimit limit;
    limit.set(0x10000 + 100); // the second write-out of a stream's buffer fails
    // GTEST_SKIP inside set returns from set alone, so the test has to leave by itself.
    if (IsSkipped())
        return;
    const Outcome over = run(std::string(LUMSAMPLE) + " --force --records 5000 '" + root.string() + "'");
    const Outcome into = run(std::string(LUMSAMPLE) + " --records 5000 '" + fresh.string() + "'");
    limit.lift();

    for (const auto& [outcome, folder] : {std::pair{over, root}, std::pair{into, fresh}}) {
        EXPECT_EQ(outcome.exitCode, 1) << folder;
        EXPECT_EQ(outcome.err, "lumsample: " + (folder / "data" / "GameData" / "Data.set").string() +
                                   ": cannot write the new content: " + std::strerror(EFBIG) + "\n");
    }
    EXPECT_TRUE(readFile(dataFile()) == data);
    EXPECT_TRUE(readFile(dataFile().string() + ".bak") == data);
    // The backup is the one other name allowed: a temporary file of the failed write would show up
    // here.
    EXPECT_EQ(strayFiles(), std::vector<std::string>{"Data.set.bak"});
    EXPECT_FALSE(std::filesystem::exists(fresh));
}

TEST_F(Tools, InfoPrintsThePathVersionAndCounts)
{
    // 100 grouped records divide evenly, 25 of each kind, which gives the four counts their known
    // values.
    makeSample("--records 100 --grouped");
    const Outcome r = lumdata("info " + game());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Data file: " + dataFile().string() +
                         "\nVersion: 7\nWeapon: 25\nAmmo: 25\nUnit: 25\nStuff: 25\n");
    EXPECT_EQ(r.err, "");
}

// Bytes after the counted records (more records than the header counts, or anything else)
// load, with a warning on standard error of how many are not part of the data set; the
// summary on standard output stays as it is.
TEST_F(Tools, InfoWarnsOfBytesAfterTheCountedRecords)
{
    makeSample("--records 1234 --grouped");
    const std::string data = readFile(dataFile());
    struct Case {
        const char* what;
        std::string bytes;
        const char* warning;
    };
    // The first two cases append bytes to the file and check the thousands separators and the
    // singular "byte". The third puts a header with count 1 before the unchanged records, so 1,233
    // of them become trailing bytes. Their size depends on the sample, so the expected text starts
    // after the number.
    const Case cases[] = {
        {"junk", data + std::string(1500, '\0'),
         "lumdata: warning: 1,500 bytes after the 1,234 counted records are not part of the data set and will not be saved\n"},
        {"one byte", data + "x",
         "lumdata: warning: 1 byte after the 1,234 counted records are not part of the data set and will not be saved\n"},
        {"records beyond the count", std::string("\x07\0\0\0\x01\0\0\0", 8) + data.substr(8),
         "after the 1 counted record are not part of the data set and will not be saved\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(dataFile(), c.bytes);
        const Outcome r = lumdata("info " + game());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find(c.warning), std::string::npos) << r.err;
        // One line of warning, and on standard output the usual six: the path, the version and the
        // four counts.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 6) << r.out;
        EXPECT_EQ(r.out.find("warning"), std::string::npos) << r.out;
    }
    // With the original bytes back the warning must go, which shows that the added bytes caused it
    // and not the sample.
    writeFile(dataFile(), data);
    EXPECT_EQ(lumdata("info " + game()).err, "");
}

TEST_F(Tools, ExportWritesTheFourFilesIntoTheCurrentDirectory)
{
    makeSample("--records 100 --grouped");
    std::filesystem::create_directory(root / "out");
    const Outcome r = run("cd '" + (root / "out").string() + "' && " + LUMDATA + " export " + game());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const char* name : {"weapon.txt", "ammo.txt", "unit.txt", "stuff.txt"}) {
        const std::string text = readFile(root / "out" / name);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25) << name;
    }
}

// The export for spreadsheets of a sample game (with hex columns) reads back with no change.
TEST_F(Tools, ExportForSpreadsheetsReadsBackUnchanged)
{
    makeSample("--records 40");
    const std::string out = (root / "out").string();
    std::filesystem::create_directory(out);
    const Outcome r = run("cd '" + out + "' && " + LUMDATA + " export --spreadsheet " + game());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // rfind with position 0 looks at the start alone, so a result of 0 means "begins with". The
    // first three bytes are the UTF-8 byte order mark.
    EXPECT_EQ(readFile(root / "out" / "weapon.tsv").rfind("\xEF\xBB\xBFName\tID\t", 0), 0u);
    // A cell that starts with 0x shows that the sample has a hex column; the import below then has
    // to read that notation back to the same value.
    EXPECT_NE(readFile(root / "out" / "weapon.tsv").find("\t0x"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(root / "out" / "weapon.txt"));
    const Outcome back = lumdata("import --dry-run '" + out + "' " + game());
    EXPECT_EQ(back.exitCode, 0) << back.err;
    EXPECT_NE(back.out.find("weapon: 0 cells in 0 records would change\n"), std::string::npos) << back.out;
}

TEST_F(Tools, ExportNamesTheFileItCannotWrite)
{
    makeSample("--records 10");
    // A folder with the name of an output file cannot be replaced by a file, even by root. The
    // files are written in the order weapon, ammo, unit, stuff, so two are new when the third
    // fails.
    std::filesystem::create_directories(root / "out" / "unit.txt");
    const Outcome r = run("cd '" + (root / "out").string() + "' && " + LUMDATA + " export " + game());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "lumdata: " + (root / "out" / "unit.txt").string() +
                         ": cannot be replaced with the new content: Is a directory; new: weapon.txt and "
                         "ammo.txt; as before: unit.txt and stuff.txt\n");
    EXPECT_TRUE(std::filesystem::exists(root / "out" / "ammo.txt"));
    // The export stops at the first failure, so the file after unit.txt is not made.
    EXPECT_FALSE(std::filesystem::exists(root / "out" / "stuff.txt"));
}

TEST_F(Tools, FileThatDoesNotLoadGivesOneLineAndExitOne)
{
    struct Case {
        std::string bytes;
        std::string reason;
    };
    // The byte positions follow from the 8-byte header and 20 bytes for a record with nothing
    // variable in it. In the third case record 1 takes bytes 8 to 27 and record 2 begins at 28;
    // its 20 bytes end at 48, where the reader still needs more. In the last, 13 bytes less the
    // header leave 5, too few for two records, so the count itself is refused.
    const Case cases[] = {
        {std::string("\x08\0\0\0\0\0\0\0", 8), "version 8 where 7 is expected"},
        {std::string("\x07\0\0\0\x01\0\0\0\x04\0\0\0", 12) + std::string(16, '\0'),
         "unknown kind tag 4 in record 1 of 1, at byte 8"},
        {std::string("\x07\0\0\0\x02\0\0\0", 8) + std::string(20, '\0') + std::string("\x02", 1) +
             std::string(19, '\0'),
         "the file ends inside record 2 of 2, at byte 48"},
        {std::string("\x07\0\0\0\x02\0\0\0\0\0\0\0\x01", 13), "the header's record count 2 does not fit in the 5 bytes left"},
    };
    for (const Case& c : cases) {
        writeFile(dataFile(), c.bytes);
        for (const char* command : {"info ", "export "}) {
            const Outcome r = lumdata(command + game());
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.err, "lumdata: " + dataFile().string() + ": " + c.reason + "\n");
            EXPECT_EQ(r.out, "");
        }
    }
    // A missing file is reported in the same form, with the system's reason in place of the
    // reader's.
    std::filesystem::remove(dataFile());
    const Outcome missing = lumdata("info " + game());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err,
              "lumdata: " + dataFile().string() + ": cannot be opened: No such file or directory\n");
}

TEST_F(Tools, DefaultGameFolderIsTheProgramsOwn)
{
    // A copy of lumdata inside the game folder finds the game without an argument.
    makeSample("--records 8 --grouped");
    // The copy is what makes the test work: started from its build location, the program would
    // look for a game beside itself there.
    std::filesystem::copy_file(LUMDATA, root / "lumdata");
    const Outcome r = run("'" + (root / "lumdata").string() + "' info");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Data file: " + dataFile().string() + "\n", 0), 0u) << r.out;
}

TEST_F(Tools, OutputThatCannotBeWrittenFailsWithOneLine)
{
    // Linux's /dev/full accepts being opened but fails writes with ENOSPC, which stands in for a
    // full disk behind standard output.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "this system has no /dev/full to write to";
    makeSample("--records 8");
    for (const std::string& arguments : {"info " + game(), std::string("--help")}) {
        SCOPED_TRACE(arguments);
        const Outcome r = lumdata(arguments + " >/dev/full");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, std::string("lumdata: standard output: cannot be written: ") +
                             std::strerror(ENOSPC) + "\n");
    }
}

// The export changed in one cell, read back: a dry run prints it and writes nothing, the
// import saves it, and diff then finds it against the backup.
TEST_F(Tools, ImportAndDiffRoundTrip)
{
    makeSample("--records 40 --grouped");
    const std::string out = (root / "out").string();
    std::filesystem::create_directory(out);
    ASSERT_EQ(run("cd '" + out + "' && " + LUMDATA + " export " + game()).exitCode, 0);
    std::string stuff = readFile(root / "out" / "stuff.txt");
    const size_t idEnd = stuff.find('\t', stuff.find('\t') + 1);
    const size_t valueEnd = stuff.find('\t', idEnd + 1);
    // The old value is kept because both the dry run and diff print it before the arrow.
    const std::string oldValue = stuff.substr(idEnd + 1, valueEnd - idEnd - 1);
    stuff.replace(idEnd + 1, valueEnd - idEnd - 1, "123456");
    writeFile(root / "out" / "stuff.txt", stuff);
    const std::string before = readFile(dataFile());
    const std::string backup = "'" + dataFile().string() + ".bak'";

    // A new sample's backup equals its data file, so diff finds nothing and exits with 0. diff
    // takes a data file as well as a game folder.
    EXPECT_EQ(lumdata("diff " + backup + " " + game()).exitCode, 0);

    const Outcome dry = lumdata("import --dry-run '" + out + "' " + game());
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_NE(dry.out.find("\"): Price " + oldValue + " -> 123456\n"), std::string::npos) << dry.out;
    EXPECT_NE(dry.out.find("stuff: 1 cells in 1 records would change\n"), std::string::npos) << dry.out;
    EXPECT_TRUE(readFile(dataFile()) == before);

    const Outcome done = lumdata("import '" + out + "' " + game());
    EXPECT_EQ(done.exitCode, 0) << done.err;
    EXPECT_NE(done.out.find("stuff: 1 cells in 1 records changed\n"), std::string::npos) << done.out;
    EXPECT_FALSE(readFile(dataFile()) == before);

    // The backup is the first argument, so its value stands left of the arrow. diff exits with 1
    // for differences, which is no failure; 2 is kept for trouble such as a missing game.
    const Outcome diff = lumdata("diff " + backup + " " + game());
    EXPECT_EQ(diff.exitCode, 1) << diff.err;
    EXPECT_EQ(std::count(diff.out.begin(), diff.out.end(), '\n'), 1) << diff.out;
    // Records are numbered from 1 within their kind, so the changed first line of stuff.txt is
    // "stuff 1".
    EXPECT_EQ(diff.out.rfind("stuff 1 (ID ", 0), 0u) << diff.out;
    EXPECT_NE(diff.out.find(": Price " + oldValue + " -> 123456\n"), std::string::npos) << diff.out;
}

// Captions come out in UTF-8 whatever the settings files hold; a settings file that is there
// but refused is told once on standard error, and the import goes on without it.
TEST_F(Tools, CaptionsInUtf8AndRefusedSettingsToldOnce)
{
    const std::string out = exportWithOneChange();
    // "Цена" in code page 1251.
    writeFile(root / "stuff.ini", "[Parameter1]\nName=\xD6\xE5\xED\xE0\n");
    // A folder in place of weapon.ini is there but cannot be read as settings, unlike a file that
    // is simply missing.
    std::filesystem::remove(root / "weapon.ini");
    std::filesystem::create_directory(root / "weapon.ini");

    const Outcome dry = lumdata("import --dry-run '" + out + "' " + game());
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    // The same four letters in UTF-8, two bytes each, where the settings file holds one byte each.
    EXPECT_NE(dry.out.find("\"): \xD0\xA6\xD0\xB5\xD0\xBD\xD0\xB0 "), std::string::npos) << dry.out;
    // The comparison is exact, so a second copy of the warning would fail the test.
    EXPECT_EQ(dry.err, "lumdata: warning: " + (root / "weapon.ini").string() + ": is not a regular file\n");
}

TEST_F(Tools, RefusedImportWritesNothing)
{
    makeSample("--records 40 --grouped");
    const std::string out = (root / "out").string();
    std::filesystem::create_directory(out);
    ASSERT_EQ(run("cd '" + out + "' && " + LUMDATA + " export " + game()).exitCode, 0);
    std::string ammo = readFile(root / "out" / "ammo.txt");
    // Cuts the first line with its line break, which leaves 9 lines for 10 records. Lines carry no
    // record number to match by, so the count has to agree.
    ammo.erase(0, ammo.find('\n') + 1);
    writeFile(root / "out" / "ammo.txt", ammo);
    const std::string before = readFile(dataFile());
    const Outcome r = lumdata("import '" + out + "' " + game());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("lumdata: ammo.txt: 9 lines for 10 ammo records\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("lumdata: nothing was imported\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(readFile(dataFile()) == before);
}

// Names whose letters became question marks, as a save in a code page without them leaves
// them, refuse the import unless --force; a dry run only warns; an honest rename is no accident.
TEST_F(Tools, ImportOfNamesSavedInAnotherEncodingNeedsForce)
{
    makeSample("--records 40 --grouped");
    const std::filesystem::path out = root / "out";
    std::filesystem::create_directory(out);
    ASSERT_EQ(run("cd '" + out.string() + "' && " + LUMDATA + " export " + game()).exitCode, 0);
    const std::string exported = readFile(out / "weapon.txt");
    // Replaces the first record's name, everything up to the first tab, and leaves the rest of the
    // file alone.
    writeFile(out / "weapon.txt", "Renamed" + exported.substr(exported.find('\t')));
    const Outcome honest = lumdata("import --dry-run '" + out.string() + "' " + game());
    EXPECT_EQ(honest.exitCode, 0) << honest.err;
    EXPECT_EQ(honest.err, "");

    std::string garbled = exported;
    size_t names = 0;
    // Steps from line start to line start. The text must end with a line break: the last find then
    // gives the final position, and adding 1 gives the size, which ends the loop. Without that
    // break npos + 1 would be 0 and the loop would start over.
    for (size_t line = 0; line < garbled.size(); line = garbled.find('\n', line) + 1) {
        bool cyrillic = false;
        for (size_t i = line; garbled[i] != '\t'; ++i) {
            // In code page 1251 the letters А to я are the bytes 0xC0 to 0xFF. The cast matters
            // where char is signed, since such bytes would compare as negative numbers.
            if (static_cast<unsigned char>(garbled[i]) >= 0xC0) {
                garbled[i] = '?';
                cyrillic = true;
            }
        }
        // Adds 1 for a line with at least one replaced letter, however many there were: names are
        // counted, not letters.
        names += cyrillic;
    }
    // With no such name the garbled file would equal the export and nothing below would be tested.
    ASSERT_GT(names, 0u);
    writeFile(out / "weapon.txt", garbled);
    const std::string warning = std::to_string(names) + (names == 1 ? " name changes" : " names change") +
                                " \xE2\x80\x94 the file may have been saved in another encoding\n";
    const std::string before = readFile(dataFile());

    const Outcome refused = lumdata("import '" + out.string() + "' " + game());
    EXPECT_EQ(refused.exitCode, 1);
    // The same sentence comes without "warning: " when it refuses the import, and with it when the
    // dry run or --force goes on.
    EXPECT_EQ(refused.err, "lumdata: " + warning +
                               "lumdata: nothing was imported; --dry-run lists the changes, --force imports them\n");
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(readFile(dataFile()) == before);

    const Outcome dry = lumdata("import --dry-run '" + out.string() + "' " + game());
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_EQ(dry.err, "lumdata: warning: " + warning);
    EXPECT_NE(dry.out.find("\"): Name \""), std::string::npos) << dry.out;
    EXPECT_TRUE(readFile(dataFile()) == before);

    const Outcome forced = lumdata("import --force '" + out.string() + "' " + game());
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(forced.err, "lumdata: warning: " + warning);
    // One cell in each affected record, its name, so both numbers are the same.
    EXPECT_NE(forced.out.find("weapon: " + std::to_string(names) + " cells in " + std::to_string(names) +
                              " records changed\n"),
              std::string::npos)
        << forced.out;
    EXPECT_FALSE(readFile(dataFile()) == before);
}

// Two imports of one game at once, each from an export changed in a cell of its own: the second
// waits for the first and reads what it saved, so it reports the first one's cell as changed
// back as well, and the file ends as its export says. Neither reads the file the other replaces.
TEST_F(Tools, ImportsAtOnceTakeTurns)
{
    makeSample("--records 40 --grouped");
    const std::string original = readFile(dataFile());
    std::string exported[2];
    for (int i = 0; i < 2; ++i) {
        const std::filesystem::path out = root / ("out" + std::to_string(i));
        std::filesystem::create_directory(out);
        ASSERT_EQ(run("cd '" + out.string() + "' && " + LUMDATA + " export " + game()).exitCode, 0);
        // Line i of stuff.txt gets a new first parameter.
        std::string stuff = readFile(out / "stuff.txt");
        // Finds the start of line i: 0 for the first export, the place after the first line break
        // for the second. The two exports thus differ from the original in different records.
        size_t line = 0;
        for (int n = 0; n < i; ++n)
            line = stuff.find('\n', line) + 1;
        const size_t idEnd = stuff.find('\t', stuff.find('\t', line) + 1);
        const size_t valueEnd = stuff.find('\t', idEnd + 1);
        stuff.replace(idEnd + 1, valueEnd - idEnd - 1, std::to_string(900000 + i));
        writeFile(out / "stuff.txt", stuff);
        exported[i] = stuff;
    }
    // The opening quote is left open on purpose; the "0'" or "1'" added below completes the
    // folder's name and closes it.
    const std::string import = std::string(LUMDATA) + " import '" + root.string() + "/out";
    // Which import comes first is up to the system, so the race is run 20 times, starting from the
    // original file each time.
    for (int turn = 0; turn < 20; ++turn) {
        SCOPED_TRACE(turn);
        writeFile(dataFile(), original);
        // The imports run in background subshells that print their own exit status, because wait
        // without arguments does not report it. wait keeps the shell alive until both have ended.
        const Outcome r = run("(" + import + "0' " + game() + "; echo status $?) & (" + import + "1' " + game() +
                              "; echo status $?) & wait");
        EXPECT_EQ(r.err, "");
        // Five lines from each import: one for each of the four kinds, and its status.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 10) << r.out;
        const auto count = [&r](const std::string& text) {
            size_t n = 0;
            for (size_t at = r.out.find(text); at != std::string::npos; at = r.out.find(text, at + 1))
                ++n;
            return n;
        };
        EXPECT_EQ(count("status 0\n"), 2u) << r.out;
        EXPECT_EQ(count("stuff: 1 cells in 1 records changed\n"), 1u) << r.out;
        // If out0 goes first, it changes record 1 to 900000. The import of out1 then sets record 1
        // back and record 2 to 900001, which makes 2 cells in 2 records. Had both read the
        // original file, each would report 1 cell.
        EXPECT_EQ(count("stuff: 2 cells in 2 records changed\n"), 1u) << r.out;
        const std::filesystem::path check = root / "check";
        std::filesystem::create_directories(check);
        ASSERT_EQ(run("cd '" + check.string() + "' && " + LUMDATA + " export " + game()).exitCode, 0);
        const std::string last = readFile(check / "stuff.txt");
        // The whole text must equal one export; a mixture of the two changes is an error.
        EXPECT_TRUE(last == exported[0] || last == exported[1]);
    }
}

// While another program writes the game, an import waits a moment, then refuses.
TEST_F(Tools, ImportRefusesWhileAnotherProgramWrites)
{
    const std::string out = exportWithOneChange();
    const std::string before = readFile(dataFile());
    // The lock is held by the test's own process, which is the "other program" from the point of
    // view of lumdata.
    WriterLock other;
    ASSERT_TRUE(other.acquire(dataFile().string().c_str())) << other.reason();
    const Outcome r = lumdata("import '" + out + "' " + game());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "lumdata: " + dataFile().string() + " is being written by another program\n");
    EXPECT_TRUE(readFile(dataFile()) == before);
    // The same command succeeds once the lock is gone, so the lock was the reason for the refusal.
    other.release();
    EXPECT_EQ(lumdata("import '" + out + "' " + game()).exitCode, 0);
}

// A save drops the bytes after the counted records: the import saves only when told to.
TEST_F(Tools, ImportKeepsTrailingDataUnlessTold)
{
    const std::string out = exportWithOneChange();
    // The export was made before the tail is added, so the refusal comes from the four extra bytes
    // and not from the exported files.
    const std::string before = readFile(dataFile()) + "tail";
    writeFile(dataFile(), before);

    const Outcome refused = lumdata("import '" + out + "' " + game());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "lumdata: Warning: " + dataFile().string() +
                               ": 4 bytes after the 40 counted records are not part of the data set and will not be "
                               "saved\nlumdata: nothing was saved; --drop-trailing-data saves without them\n");
    EXPECT_TRUE(readFile(dataFile()) == before);

    const Outcome dropped = lumdata("import --drop-trailing-data '" + out + "' " + game());
    EXPECT_EQ(dropped.exitCode, 0) << dropped.err;
    EXPECT_NE(dropped.out.find("stuff: 1 cells in 1 records changed\n"), std::string::npos) << dropped.out;
    EXPECT_EQ(lumdata("info " + game()).out.find("Warning"), std::string::npos);
}

TEST_F(Tools, DiffCountsRecordsAndReportsTrouble)
{
    makeSample("--records 40 --grouped --seed 3");
    const std::string other = (root / "other").string();
    // The same seed but four more records, so the two games differ in their counts and not just in
    // cells.
    ASSERT_EQ(run(std::string(LUMSAMPLE) + " --records 44 --grouped --seed 3 '" + other + "'").exitCode, 0);
    const Outcome counts = lumdata("diff " + game() + " '" + other + "'");
    EXPECT_EQ(counts.exitCode, 1);
    EXPECT_NE(counts.out.find(" records in A, "), std::string::npos) << counts.out;

    const Outcome missing = lumdata("diff " + game() + " '" + (root / "nothing").string() + "'");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err.rfind("lumdata: ", 0), 0u) << missing.err;
}

// The balancing of the issue as a modder would type it: the saved file is byte for byte the old
// one with exactly the Damage of the sniper rifles raised by 10 %, made here in-process.
TEST_F(Tools, SetChangesExactlyTheCellsTheConditionAndTheExpressionGive)
{
    makeSample();
    const std::string before = readFile(dataFile());
    // The expected file is worked out with the data set library directly, without the condition
    // and expression code that lumdata set uses.
    DataSet expected;
    vFileStream in;
    ASSERT_TRUE(in.openRead(dataFile().string().c_str()) && expected.read(in));
    in.close();
    uint32_t snipers = 0;
    for (uint32_t i = 0; i < expected.weapons.count(); ++i) {
        GameRecord& weapon = *expected.weapons.item(i);
        std::string name = weapon.name.text();
        // Lower case on this side, since the condition "Name ~ sniper" is expected to find the
        // word whatever its case.
        std::transform(name.begin(), name.end(), name.begin(), [](char c) { return char(std::tolower(c)); });
        if (name.find("sniper") == std::string::npos)
            continue;
        ++snipers;
        // Parameter 0 is the Damage column. The rounding must be that of the expression: 24 gives
        // 26.4 and so 26, 25 gives 27.5 and so 28.
        weapon.setParameter(0, uint32_t(std::round(weapon.getParameter(0) * 1.1)));
    }
    ASSERT_GT(snipers, 1u);
    const std::string expectedFile = (root / "expected.set").string();
    vFileStream out;
    // close is part of the condition because the file is compared below and has to be written out
    // completely first.
    ASSERT_TRUE(out.openWrite(expectedFile.c_str()) && expected.write(out) && out.close());
    // Takes it that the Damage of every sniper rifle really changes, as it does from 5 up: 5 gives
    // 5.5 and so 6, but 4 gives 4.4 and would stay 4.
    const std::string counts = "weapon: " + std::to_string(snipers) + " cells in " + std::to_string(snipers) + " records ";

    const std::string set = "set --where 'Name ~ sniper' weapon 'Damage=round(x * 1.1)' " + game();
    const Outcome dry = lumdata("set --dry-run --where 'Name ~ sniper' weapon 'Damage=round(x * 1.1)' " + game());
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    // A dry run lists one line per cell and then the summary; the real run below prints the
    // summary alone.
    EXPECT_EQ(std::count(dry.out.begin(), dry.out.end(), '\n'), std::ptrdiff_t(snipers) + 1) << dry.out;
    EXPECT_EQ(dry.out.rfind("weapon ", 0), 0u) << dry.out;
    EXPECT_NE(dry.out.find("\"): Damage "), std::string::npos) << dry.out;
    EXPECT_NE(dry.out.find(counts + "would change\n"), std::string::npos) << dry.out;
    EXPECT_TRUE(readFile(dataFile()) == before);

    const Outcome done = lumdata(set);
    EXPECT_EQ(done.exitCode, 0) << done.err;
    EXPECT_EQ(done.out, counts + "changed\n");
    EXPECT_TRUE(readFile(dataFile()) == readFile(expectedFile));
}

TEST_F(Tools, RefusedOrWrongSetWritesNothing)
{
    makeSample();
    const std::string before = readFile(dataFile());
    // Exit code 1 is for a value the data refuses, 2 for a command line that is wrong in itself.
    // The halved cell is always even when read, so x + 1 is always odd. A Damage of 5 or more
    // times 1,000,000,000 exceeds 4,294,967,295. Position 4 is the place just after the three
    // characters of "x +".
    const struct {
        const char* arguments;
        int exitCode;
        const char* err;
    } cases[] = {
        // Rate of fire is weapon parameter 2, which the file holds halved.
        {"weapon '[Rate of fire]=x + 1'", 1, " is odd: the cell holds even numbers only\nlumdata: nothing was changed\n"},
        {"weapon 'Damage=x / 0'", 1, "): division by zero\nlumdata: nothing was changed\n"},
        {"weapon 'Damage=x * 1000000000'", 1, " is out of range (0 to 4294967295)\nlumdata: nothing was changed\n"},
        {"weapon 'Dmage=x'", 2, "lumdata: no column is named \"Dmage\"\n"},
        {"weapon 'Name=1'", 2, "lumdata: Name is not changed by set: only the parameter columns are\n"},
        {"weapon 'Damage=x' 'Damage=1'", 2, "lumdata: Damage is set twice\n"},
        {"weapon 'Damage=x +'", 2, "lumdata: Damage=x +: Unexpected end of expression at position 4\n"},
        {"--where 'Damage >' weapon 'Damage=1'", 2, "lumdata: --where Damage >: a value is missing after Damage >\n"},
        {"tank 'Damage=1'", 2, "Usage: "},
        {"weapon", 2, "Usage: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome r = lumdata(std::string("set ") + c.arguments + " " + game());
        EXPECT_EQ(r.exitCode, c.exitCode);
        // A search, not a comparison: the messages about a value begin with the record concerned,
        // which depends on the sample.
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(readFile(dataFile()) == before);
    }
}

TEST_F(Tools, HelpAndUsage)
{
    const Outcome help = lumdata("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("lumdata info [GAMEDIR]"), std::string::npos);
    EXPECT_NE(help.out.find("lumdata export [--spreadsheet] [GAMEDIR]"), std::string::npos);
    EXPECT_NE(help.out.find("lumdata import [--dry-run] [--force] [--drop-trailing-data] FOLDER [GAMEDIR]"), std::string::npos);
    EXPECT_NE(help.out.find("lumdata diff A B"), std::string::npos);
    EXPECT_NE(help.out.find("lumdata set [--dry-run] [--drop-trailing-data] [--where CONDITION] KIND\n"
                            "                   CAPTION=EXPRESSION... [GAMEDIR]"),
              std::string::npos);
    // Wrong usage exits with 2: an unknown command, a missing folder, an unknown option, one
    // operand where diff needs two, no command, and a count that is not a number.
    EXPECT_EQ(lumdata("frobnicate").exitCode, 2);
    EXPECT_EQ(lumdata("import").exitCode, 2);
    EXPECT_EQ(lumdata("import --drop-all x").exitCode, 2);
    EXPECT_EQ(lumdata("diff a").exitCode, 2);
    EXPECT_EQ(lumdata("").exitCode, 2);
    EXPECT_EQ(run(std::string(LUMSAMPLE) + " --records many x").exitCode, 2);
}

} // namespace
