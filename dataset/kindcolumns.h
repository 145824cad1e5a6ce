// The parameter columns of a kind as its settings file in the program's folder describes them:
// each one's caption, width, number base and whether it is shown.
#pragma once

#include "dataset/recordkind.h"

#include <cstdint>
#include <string>
#include <vector>

struct ParameterColumn {
    std::string caption; // code page 1251; "Parameter<p + 1>" unless the file names it
    int32_t width = -1;  // in pixels; -1 to fit the caption
    bool hex = false;    // shown and typed in hexadecimal
    bool shown = true;
};

// "Parameter<p + 1>": parameter p's section in the settings file and its default caption.
std::string parameterSection(int32_t p);

// The most bytes of a caption, as of a name.
constexpr std::size_t longestCaption = 255;

// The columns of kind's parameters 0 and up, read from kind's settings file now; a file or a
// key that is missing keeps the default, and a file that is there but refused keeps the
// defaults. A caption longer than longestCaption is cut there (every byte of the code page
// is a character: the cut is at a boundary). Where warnings is given, each refused file and
// each cut caption adds a line to it.
std::vector<ParameterColumn> readKindColumns(RecordKind kind, std::vector<std::string>* warnings = nullptr);
