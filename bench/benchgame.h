// BenchGame: a sample game in a temporary folder of its own, made the program's folder for
// the benchmark's run and removed with it.
#pragma once

#include "tools/samplegame.h"
#include "vLib/vprogdir.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

struct BenchGame {
    explicit BenchGame(const SampleOptions& options)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumbench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        root = pattern;
        vString error;
        if (!makeSampleGame(root.c_str(), options, error))
            std::abort();
        setProgramDirectory(root.c_str());
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;
    ~BenchGame() { std::filesystem::remove_all(root); }

    std::filesystem::path root;
};
