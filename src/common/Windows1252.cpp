/*
 * Converts text to Windows-1252 bytes and back, using one table for 0x80-0x9F and equal numbers
 * elsewhere. Characters without a byte become "?", so that direction can lose text.
 */
#include "common/Windows1252.h"

namespace {

// 0x80-0x9F; 0 where the code page defines no character.
constexpr char16_t High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Searches the table backwards: a match at index i is the byte 0x80 + i.
char byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i) {
        if (High[i] != 0 && High[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

QByteArray ToWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;   // one character outside the code page, one "?"
        // A surrogate without its partner gives a "?" too.
        out.append(c.isSurrogate() ? '?' : byteOf(c.unicode()));
    }
    return out;
}

QString FromWindows1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        // char may be signed; made unsigned, byte 0x80 reads High[0]. A byte with no table entry
        // keeps its own number as the character.
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u < 0xA0 && High[u - 0x80] != 0)
            out.append(QChar(High[u - 0x80]));
        else
            out.append(QChar(u));
    }
    return out;
}
