#include "db/Refusal.h"

#include <QRegularExpression>

#include <array>

namespace {

// What a key column numbers, as the collector knows it; the last column of a key that is listed
// names it (a distribution row's key ends in its receipt number).
QString keyNoun(const QString& columns)
{
    static const std::array<std::pair<const char*, const char*>, 10> nouns{{
        {"BillNo", "bill number"},
        {"Control", "control number"},
        {"Recnum", "receipt number"},
        {"RecNumID", "receipt number"},
        {"AdjNo", "bill version"},
        {"AddrID", "address change"},
        {"DisbNum", "distribution number"},
        {"TaxKey", "special tax"},
        {"TaxYear", "rate row"},
        {"RecNum", "receipt number"},
    }};
    QString noun;
    for (const QString& column : columns.split(QLatin1Char(','))) {
        const QString name = column.section(QLatin1Char('.'), -1).trimmed();
        for (const auto& [key, said] : nouns) {
            if (name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
                noun = QLatin1String(said);
        }
    }
    return noun.isEmpty() ? QStringLiteral("number") : noun;
}

bool has(const QString& text, const char* words)
{
    return text.contains(QLatin1String(words), Qt::CaseInsensitive);
}

} // namespace

bool isBusyText(const QString& sqliteText)
{
    return has(sqliteText, "database is locked") || has(sqliteText, "database table is locked")
        || has(sqliteText, "database schema is locked") || has(sqliteText, "busy");
}

QString refusalInWords(const QString& sqliteText)
{
    const QString& t = sqliteText;
    if (isBusyText(t))
        return QStringLiteral("Another workstation is using the data file and did not let go of it in time. "
                              "Try again when it has finished.");
    static const QRegularExpression unique(QStringLiteral("(?:UNIQUE|PRIMARY KEY) constraint failed:\\s*(.*)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = unique.match(t); m.hasMatch())
        return QStringLiteral("Another workstation stored the same %1 meanwhile, so the data file already holds it. "
                              "Open the window again and repeat the entry.")
            .arg(keyNoun(m.captured(1)));
    if (has(t, "is not unique") || has(t, "are not unique"))
        return QStringLiteral("Another workstation stored the same number meanwhile, so the data file already holds "
                              "it. Open the window again and repeat the entry.");
    if (has(t, "constraint failed") || has(t, "datatype mismatch"))
        return QStringLiteral("The data file refused a value that does not fit its column. Run Verify Data "
                              "Integrity, then try again.");
    if (has(t, "readonly database") || has(t, "read-only") || has(t, "access permission denied"))
        return QStringLiteral("The data file cannot be written from this workstation: it, or its folder, is "
                              "read-only here. Ask for write access to it, then try again.");
    if (has(t, "disk is full") || has(t, "disk full"))
        return QStringLiteral("The disk that holds the data file is full. Make room on it, then try again.");
    if (has(t, "disk I/O error") || has(t, "I/O error"))
        return QStringLiteral("The data file could not be read or written: its disk or the network failed. "
                              "Check that its drive can be reached, then try again.");
    if (has(t, "malformed") || has(t, "not a database") || has(t, "corrupt"))
        return QStringLiteral("The data file is damaged, or is not a database this program can read. Run Verify "
                              "Data Integrity, or restore the last backup.");
    if (has(t, "unable to open") || has(t, "cannot open") || has(t, "data source name not found")
        || has(t, "connect failed") || has(t, "not connected"))
        return QStringLiteral("The data file could not be opened: it was moved or renamed, or its folder cannot be "
                              "reached. Check that it is where its data source says, then try again.");
    if (has(t, "no such table") || has(t, "no such column") || has(t, "has no column named"))
        return QStringLiteral("The data file lacks a table or column this program needs: it is not a data file of "
                              "this program. Open the data file of this tax year.");
    if (has(t, "out of memory") || has(t, "too big"))
        return QStringLiteral("The computer ran out of memory. Close other programs, then try again.");
    if (has(t, "interrupt") || has(t, "aborted"))
        return QStringLiteral("The work was interrupted before it ended. Try again.");
    if (has(t, "schema has changed"))
        return QStringLiteral("The data file was changed at another workstation while this was read. Try again.");
    return QStringLiteral("The data file refused it for a reason this program does not know. Run Verify Data "
                          "Integrity, then try again.");
}

DbError sqliteRefusal(const QString& sqliteText)
{
    return DbError(refusalInWords(sqliteText), sqliteText);
}
