#pragma once

#include <QString>
#include <QVariant>

// The text with every apostrophe doubled, to stand between the apostrophes of an SQL literal.
QString SqlQuote(const QString& text);
// The text as a whole SQL literal: quoted by SqlQuote and between apostrophes.
QString SqlLiteral(const QString& text);

// A database null becomes the empty text; any other value comes back as it was, its type kept.
QVariant NullToText(const QVariant& value);

// Trailing blanks dropped; the first character and every character right after a blank upper-cased,
// all others lower-cased. Only the blank separates words (O'brien-smith). Leading blanks are kept
// and the first character after them is upper-cased.
QString ProperCase(const QString& text);

// The text on one line, for a field or header value another program reads: a line break (CR LF,
// CR or LF) and every other control character (TAB, NUL, ESC, DEL, ...) become one blank each.
QString oneLine(const QString& text);
