#pragma once

// The comma-separated text files the program hands to the taxing bodies and the county (the
// distribution files, the returns file): fields joined by single commas, texts between double
// quotes, each line in Windows-1252 without control characters and ended by CR LF, the last one too.

#include "common/Currency.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class CommaLine
{
public:
    // The value unchanged between double quotes (a comma inside stays). The format has no escape,
    // so a double quote inside would split the field for the receiving reader: it becomes an
    // apostrophe.
    CommaLine& text(const QString& value);
    // A whole number, bare.
    CommaLine& number(qint64 value);
    // An amount, bare, by "######.00" (.00, -.40, 1234.50); no value leaves the field empty.
    CommaLine& amount(std::optional<Currency> value);

    const QString& line() const { return m_line; }

private:
    void field(const QString& f);
    QString m_line;
    bool m_first = true;
};

// The bytes of a file of these lines: each in Windows-1252 ("?" for a character it lacks), its
// control characters as blanks (a CR LF inside as one blank), each followed by CR LF. No lines
// give an empty file.
QByteArray CommaFileBytes(const QStringList& lines);
