// The code page 1251 codec: every 8-bit text of the Qt side crosses into QString through here.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Decodes 8-bit code page 1251 text. Every byte maps to one character, so this never fails;
// the one byte the code page leaves unassigned (0x98) decodes to U+0098 and encodes back to it.
QString decodeCp1251(QByteArrayView bytes);

// Encodes text to code page 1251 into bytes (replacing their content). Returns false when the
// text holds a character the code page cannot hold; each such character is given as '?'.
bool encodeCp1251(QStringView text, QByteArray& bytes);
