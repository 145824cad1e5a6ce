// ColumnSet: the columns of one kind's table by their captions (as its .ini file names them) and
// number bases, for expressions and conditions that name columns.
#pragma once

#include "dataset/gamerecord.h"
#include "dataset/recordcell.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ParameterColumn;

struct ColumnSet {
    // Why a caption names no column.
    enum class Lookup {
        Found,
        Unknown,   // no column has the caption
        Ambiguous, // two or more columns have it
    };

    RecordKind kind = RecordKind::Stuff;
    std::vector<std::string> captions; // of parameter p (code page 1251)
    std::vector<bool> hex;             // parameter p shown in hexadecimal; decimal beyond it

    // The columns of kind as its settings file describes them (readKindColumns).
    static ColumnSet of(RecordKind kind, const std::vector<ParameterColumn>& parameters);

    // The cell whose caption is caption:
    // "Name", "ID" or a parameter's, its letters in either case; a caption written exactly as
    // the .ini file has it wins over one that differs only in case.
    Lookup find(std::string_view caption, RecordCell& cell) const;
    // The caption of cell as written in messages (UTF-8).
    std::string captionText(RecordCell cell) const;
    bool isHex(RecordCell cell) const
    {
        return cell.isParameter() && size_t(cell.number()) < hex.size() && hex[size_t(cell.number())];
    }
};
