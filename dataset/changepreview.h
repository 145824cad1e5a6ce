// ChangePreview: what a set of cell changes (an import, a paste of several rows) is about to do,
// for the user to see before it is done: the cells and records of each kind, the order to list
// the changes in (names first), and whether the names' change looks like a text a spreadsheet
// saved in another code page than the one it read.
#pragma once

#include "dataset/cellchange.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct KindChangeCount {
    RecordKind kind = RecordKind::Stuff;
    uint32_t cells = 0;
    uint32_t records = 0;
};

// Whether the name after (code page 1251) is what a save in the wrong code page makes of the
// name before, read in code page 1252 as its bytes or as their UTF-8 form: each character
// beyond ASCII turned into a question mark or the Latin look-alike a converter writes for that
// byte ("Ienoieao" for "Пистолет": П is the byte of Ï there, written without its accent), or
// into one of those for each of its UTF-8 bytes; a sign both code pages hold may stay as it is.
// False when before holds no Cyrillic letter: a rename of Latin letters is never such a text.
bool looksGarbled(std::string_view before, std::string_view after);

class ChangePreview {
public:
    // More names than this changing at once look like an accident too.
    static constexpr uint32_t fewNames = 5;

    explicit ChangePreview(const std::vector<CellChange>& changes);

    // The kinds the changes change, in the kinds' order, with their counts.
    const std::vector<KindChangeCount>& kinds() const { return kinds_; }
    // Positions in the changes, in the order to list them: the names first, then the other
    // cells, each in the order of the changes.
    const std::vector<std::size_t>& order() const { return order_; }
    uint32_t namesChanged() const { return namesChanged_; }
    // A name looks garbled (looksGarbled), or more than fewNames names change: the file or the
    // clipboard may have been saved in another encoding than the one it was read in.
    bool suspectsEncoding() const { return garbled_ || namesChanged_ > fewNames; }

private:
    std::vector<KindChangeCount> kinds_;
    std::vector<std::size_t> order_;
    uint32_t namesChanged_ = 0;
    bool garbled_ = false;
};

// "37 names change — the file may have been saved in another encoding" (UTF-8), as lumdata
// says it.
std::string encodingWarning(uint32_t names);
