#include "dataset/changepreview.h"

#include "vLib/vcodepage.h"

#include <algorithm>

namespace {
// What a converter writes for the code page 1252 character of bytes 0x80 to 0xFF when the code
// page it writes lacks it: the letter without its accent (Ï -> I, ñ -> n), a ligature's letters
// (Æ -> AE), a sign's ASCII form (« -> <<); null where it writes only '?'.
constexpr const char* latinLookalikes[128] = {
    // 0x80
    "E", nullptr, ",", "f", "\"", nullptr, "+", nullptr, "^", nullptr, "S", "<", "OE", nullptr, "Z", nullptr,
    // 0x90
    nullptr, "'", "'", "\"", "\"", "o", "-", "-", "~", nullptr, "s", ">", "oe", nullptr, "z", "Y",
    // 0xA0
    " ", "!", "c", nullptr, nullptr, "Y", "|", nullptr, "\"", "(C)", "a", "<<", "!", "-", "(R)", "-",
    // 0xB0
    nullptr, "+-", "2", "3", "'", "u", nullptr, ".", ",", "1", "o", ">>", nullptr, nullptr, nullptr, "?",
    // 0xC0
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    // 0xD0
    "D", "N", "O", "O", "O", "O", "O", "x", "O", "U", "U", "U", "U", "Y", "TH", "ss",
    // 0xE0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    // 0xF0
    "d", "n", "o", "o", "o", "o", "o", "/", "o", "u", "u", "u", "u", "y", "th", "y",
};

// The characters of code page 1252 at bytes 0x80 to 0x9F (0 where it has none); from 0xA0 on
// it is Latin-1.
constexpr char16_t cp1252Controls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

bool isCyrillicLetter(unsigned char byte)
{
    const char16_t c = decodeCp1251Byte(byte);
    return c >= 0x400 && c <= 0x4FF;
}

// The texts a byte above ASCII read in code page 1252 may be written as in code page 1251:
// '?', its look-alike and, where that is longer, its first character; the byte itself
// where both code pages have the same character there.
std::vector<std::string> byteForms(unsigned char byte)
{
    std::vector<std::string> forms{"?"};
    if (const char* lookalike = latinLookalikes[byte - 0x80]) {
        forms.emplace_back(lookalike);
        if (forms.back().size() > 1)
            forms.emplace_back(1, lookalike[0]);
    }
    const char16_t cp1252 = byte < 0xA0 ? cp1252Controls[byte - 0x80] : char16_t(byte);
    if (cp1252 == decodeCp1251Byte(byte))
        forms.emplace_back(1, char(byte));
    return forms;
}

// The texts a character of a name (a code page 1251 byte) may come back as from a save in the
// wrong code page, for each byte.
std::vector<std::vector<std::string>> makeGarbledForms()
{
    std::vector<std::vector<std::string>> table(256);
    for (unsigned byte = 0; byte < 0x80; ++byte)
        table[byte] = {std::string(1, char(byte))};
    for (unsigned byte = 0x80; byte < 0x100; ++byte) {
        std::vector<std::string>& forms = table[byte] = byteForms(static_cast<unsigned char>(byte));
        // The character was UTF-8 when the spreadsheet read it in code page 1252: each of its
        // bytes became a character of its own.
        std::string utf8;
        appendUtf8Char(utf8, decodeCp1251Byte(static_cast<unsigned char>(byte)));
        std::vector<std::string> read{std::string()};
        for (const char b : utf8) {
            std::vector<std::string> longer;
            for (const std::string& start : read)
                for (const std::string& form : byteForms(static_cast<unsigned char>(b)))
                    longer.push_back(start + form);
            read = std::move(longer);
        }
        forms.insert(forms.end(), read.begin(), read.end());
    }
    return table;
}

const std::vector<std::string>& garbledForms(unsigned char byte)
{
    static const std::vector<std::vector<std::string>> table = makeGarbledForms();
    return table[byte];
}
}

bool looksGarbled(std::string_view before, std::string_view after)
{
    before = before.substr(0, before.find('\0'));
    if (std::none_of(before.begin(), before.end(), [](char c) { return isCyrillicLetter(static_cast<unsigned char>(c)); }))
        return false;
    // matches[i * (m + 1) + j]: before's characters from i on come back as after's from j on.
    const std::size_t n = before.size();
    const std::size_t m = after.size();
    std::vector<char> matches((n + 1) * (m + 1), 0);
    matches[n * (m + 1) + m] = 1;
    for (std::size_t i = n; i-- > 0;) {
        const std::vector<std::string>& forms = garbledForms(static_cast<unsigned char>(before[i]));
        for (std::size_t j = 0; j <= m; ++j) {
            for (const std::string& form : forms) {
                if (after.substr(j, form.size()) == form && matches[(i + 1) * (m + 1) + j + form.size()]) {
                    matches[i * (m + 1) + j] = 1;
                    break;
                }
            }
        }
    }
    return matches[0] != 0;
}

ChangePreview::ChangePreview(const std::vector<CellChange>& changes)
{
    std::vector<uint32_t> records[kindCount];
    uint32_t cells[kindCount] = {};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const CellChange& change = changes[i];
        const auto kind = uint32_t(change.kind);
        ++cells[kind];
        records[kind].push_back(change.record);
        if (change.cell.isName())
            order_.push_back(i);
    }
    namesChanged_ = uint32_t(order_.size());
    // More names than a few are suspect anyway: only a few are looked at letter by letter.
    if (namesChanged_ <= fewNames)
        for (const std::size_t i : order_)
            garbled_ = garbled_ || looksGarbled(changes[i].nameBefore, changes[i].nameAfter);
    for (std::size_t i = 0; i < changes.size(); ++i)
        if (!changes[i].cell.isName())
            order_.push_back(i);
    for (const RecordKindFacts& facts : recordKinds) {
        const auto kind = uint32_t(facts.kind);
        std::vector<uint32_t>& changed = records[kind];
        std::sort(changed.begin(), changed.end());
        changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
        if (cells[kind] > 0)
            kinds_.push_back({facts.kind, cells[kind], uint32_t(changed.size())});
    }
}

std::string encodingWarning(uint32_t names)
{
    return std::to_string(names) + (names == 1 ? " name changes" : " names change") +
           " \xE2\x80\x94 the file may have been saved in another encoding";
}
