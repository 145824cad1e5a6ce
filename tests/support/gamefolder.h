// GameFolder: a fixture with an empty game folder in the temporary directory that stands
// for the program's folder; it restores the program folder, the current directory and
// the file modes it changed in its tear-down.
#pragma once

#include "tests/support/fixturefile.h"
#include "tests/support/systemreasons.h"
#include "vLib/vprogdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <stdlib.h>
#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

class GameFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifdef _WIN32
        // The Windows runtime library has no mkdtemp: a name of this process's own.
        static unsigned serial = 0;
        root = std::filesystem::temp_directory_path() /
               ("lumtest-" + std::to_string(_getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(root);
#else
        std::string pattern = (std::filesystem::temp_directory_path() / "lumtest-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
#endif
        std::filesystem::create_directories(root / "data" / "GameData");
        setProgramDirectory(root.string().c_str());
        savedDirectory = std::filesystem::current_path();
    }
    void TearDown() override
    {
        setProgramDirectory("");
        std::filesystem::current_path(savedDirectory);
        // Make everything removable again, whatever a test changed.
        std::error_code code;
        for (auto it = std::filesystem::recursive_directory_iterator(root, code);
             it != std::filesystem::recursive_directory_iterator(); it.increment(code))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, code);
        std::filesystem::remove_all(root, code);
    }

    std::filesystem::path dataFile() const { return root / "data" / "GameData" / "Data.set"; }

    static void writeFile(const std::filesystem::path& path, const std::string& bytes)
    {
        writeFixture(path.string(), bytes);
    }
    static std::string readFile(const std::filesystem::path& path) { return readFixture(path.string()); }
    // The names in the data folder other than Data.set (a temporary file left behind).
    std::vector<std::string> strayFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root / "data" / "GameData"))
            if (entry.path().filename() != "Data.set")
                names.push_back(entry.path().filename().string());
        return names;
    }
#ifdef _WIN32
    static bool runningAsRoot() { return false; }
#else
    static bool runningAsRoot() { return geteuid() == 0; }
#endif

    std::filesystem::path root;
    std::filesystem::path savedDirectory;
};
