// A folder of its own for one test, under the system's temporary folder, removed with
// everything in it (links are removed, never followed) when the test ends.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "vLib/vsystem.h"

class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<unsigned> serial{0};
        // The name starts with a letter that is no hexadecimal digit, so that no scratch
        // directory sweep takes it for a process's directory.
        path_ = std::filesystem::temp_directory_path() /
                ("lum-test-" + std::to_string(processId()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directory(path_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder()
    {
        std::error_code ignored;
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
            if (it->is_directory() && !it->is_symlink())
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

    // Makes the folder (and its parents) below this one.
    std::string folder(const std::string& name) const
    {
        std::filesystem::create_directories(path_ / name);
        return (path_ / name).string();
    }
    std::string file(const std::string& name) const
    {
        std::ofstream(path_ / name) << name;
        return (path_ / name).string();
    }

private:
    std::filesystem::path path_;
};
