/*
 * Converts between QString and code page 1251 one UTF-16 unit at a time, leaving the mapping
 * itself to the vLib byte functions.
 */
#include "reportctrl/cp1251.h"

#include "vLib/vcodepage.h"



QString decodeCp1251(QByteArrayView bytes)
{
    // One byte gives exactly one QChar, so the length is known beforehand and the loop overwrites
    // every uninitialized character.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(decodeCp1251Byte(static_cast<unsigned char>(bytes[i])));
    return text;
}

bool encodeCp1251(QStringView text, QByteArray& bytes)
{
    bytes.resize(0);
    // Enough for all cases, since a unit of text yields one byte at most.
    bytes.reserve(text.size());
    bool complete = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        int byte = encodeCp1251Char(c.unicode());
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
