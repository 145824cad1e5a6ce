// vArguments: the program's arguments in the encoding of the library's paths (UTF-8 on Windows,
// where the runtime library's argv holds them in the ANSI code page), as an argc and argv.
#pragma once

#include <string>
#include <vector>

class vArguments {
public:
    vArguments(int argc, char** argv);
    vArguments(const vArguments&) = delete;
    vArguments& operator=(const vArguments&) = delete;

    // False when an argument cannot be represented (it holds an unpaired surrogate).
    bool valid() const { return valid_; }
    int count() const { return int(texts_.size()); }
    // The arguments, the program's name first, followed by a null pointer.
    char** values() { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
    bool valid_ = false;
};
