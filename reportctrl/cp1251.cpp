#include "cp1251.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Characters of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order.
constexpr std::array<char16_t, 64> upperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char16_t decodeByte(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return char16_t(0x0410 + (byte - 0xC0));
    return upperHalf[byte - 0x80];
}

using Pair = std::pair<char16_t, unsigned char>;

// The 64 characters of upperHalf with their bytes, ordered by character for a binary search.
const std::array<Pair, 64>& encodeTable()
{
    static const std::array<Pair, 64> table = [] {
        std::array<Pair, 64> pairs;
        for (int i = 0; i < 64; ++i)
            pairs[i] = {upperHalf[i], static_cast<unsigned char>(0x80 + i)};
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }();
    return table;
}

// Returns the byte of a character, or -1 when code page 1251 cannot hold it.
int encodeChar(char16_t c)
{
    if (c < 0x80)
        return c;
    if (c >= 0x0410 && c <= 0x044F)
        return 0xC0 + (c - 0x0410);
    const auto& table = encodeTable();
    const auto it = std::lower_bound(table.begin(), table.end(), Pair{c, 0});
    return it != table.end() && it->first == c ? it->second : -1;
}

} // namespace

QString decodeCp1251(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(decodeByte(static_cast<unsigned char>(bytes[i])));
    return text;
}

bool encodeCp1251(QStringView text, QByteArray& bytes)
{
    bytes.resize(0);
    bytes.reserve(text.size());
    bool complete = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        int byte = encodeChar(c.unicode());
        if (byte < 0) {
            complete = false;
            byte = '?';
            // A surrogate pair is one character: one '?' for both halves.
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
        }
        bytes.append(static_cast<char>(byte));
    }
    return complete;
}
