/*
 * Turns error texts of SQLite and the operating system into sentences the user can act on.
 * refusalInWords() tests in a fixed order: a hold by another program, a doubled key, a missing
 * table or column, the words for a file other than the data file, then a list of phrases, and last
 * a general sentence. sqliteRefusal() pairs the sentence with SQLite's own text in a DbError.
 * systemRefusalInWords() maps errno values to SQLite's phrases so that both sources share their
 * sentences, and refusalToRead() asks the system whether a file may be read.
 */
#include "db/Refusal.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <vector>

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
    // Later matches overwrite earlier ones. For "T.BillNo, T.AdjNo" the table prefix is cut off,
    // BillNo sets "bill number", AdjNo replaces it, and "bill version" is returned.
    for (const QString& column : columns.split(QLatin1Char(','))) {
        const QString name = column.section(QLatin1Char('.'), -1).trimmed();
        for (const auto& [key, said] : nouns) {
            if (name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
                noun = QLatin1String(said);
        }
    }
    // A key with no listed column still gives a readable sentence: "the same number".
    return noun.isEmpty() ? QStringLiteral("number") : noun;
}

bool has(const QString& text, const char* words)
{
    return text.contains(QLatin1String(words), Qt::CaseInsensitive);
}

QString nounOf(RefusedFile file)
{
    switch (file) {
    case RefusedFile::DataFile:
        return QStringLiteral("data file");
    case RefusedFile::Backup:
        return QStringLiteral("backup");
    case RefusedFile::SafetyCopy:
        // Leaves the switch for the return below it, so the function returns a noun on every path.
        break;
    }
    return QStringLiteral("safety copy");
}

// The words of a file other than the data file: its disk, its reads and writes, its opening.
std::optional<QString> otherFileWords(const QString& t, RefusedFile file)
{
    const QString noun = nounOf(file);
    if (has(t, "disk is full") || has(t, "disk full"))
        return QStringLiteral("The disk that holds the %1 is full. Make room on it, then try again.").arg(noun);
    if (has(t, "I/O error"))
        return QStringLiteral("The %1 could not be read or written: its disk or the network failed. Check that its "
                              "drive can be reached, then try again.")
            .arg(noun);
    if (has(t, "readonly database") || has(t, "read-only") || has(t, "access permission denied"))
        return QStringLiteral("The %1 cannot be written from this workstation: it, or its folder, is read-only here. "
                              "Ask for write access to it, then try again.")
            .arg(noun);
    if (has(t, "unable to open") || has(t, "cannot open"))
        return QStringLiteral("The %1 could not be opened: it, or its folder, cannot be reached from this "
                              "workstation. Check that its drive can be reached, then try again.")
            .arg(noun);
    // No words of its own for this text: refusalInWords() goes on to its general phrases, and
    // systemRefusalInWords() falls back to the system's message.
    return std::nullopt;
}

} // namespace

bool isBusyText(const QString& sqliteText)
{
    return has(sqliteText, "database is locked") || has(sqliteText, "database table is locked")
        || has(sqliteText, "database schema is locked") || has(sqliteText, "busy");
}

QString refusalInWords(const QString& sqliteText, RefusedFile file)
{
    const QString& t = sqliteText;
    // Tested before everything else and whichever file is meant, since a hold passes and the
    // advice is simply to try again.
    if (isBusyText(t))
        return QStringLiteral("Another workstation is using the data file and did not let go of it in time. "
                              "Try again when it has finished.");
    static const QRegularExpression unique(QStringLiteral("(?:UNIQUE|PRIMARY KEY) constraint failed:\\s*(.*)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Must come before the phrase list, where "constraint failed" would match the same text and
    // tell the user of a value that does not fit its column. The captured part is the list of key
    // columns that keyNoun() names.
    if (const QRegularExpressionMatch m = unique.match(t); m.hasMatch())
        return QStringLiteral("Another workstation stored the same %1 meanwhile, so the data file already holds it. "
                              "Open the window again and repeat the entry.")
            .arg(keyNoun(m.captured(1)));
    // What the data file lacks, named: a data file of another program or another year.
    static const QRegularExpression missing(
        QStringLiteral("no such (table|column): ([^\\s]+)|table ([^\\s]+) has no column named ([^\\s]+)"),
        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = missing.match(t); m.hasMatch()) {
        // The pattern has two forms, and group 4 is filled only by the second. "no such table: T"
        // gives "table T" from groups 1 and 2; "table T has no column named C" gives "column C in
        // its table T" from groups 4 and 3.
        const QString what = m.hasCaptured(4)
                                 ? QStringLiteral("column %1 in its table %2").arg(m.captured(4), m.captured(3))
                                 : QStringLiteral("%1 %2").arg(m.captured(1).toLower(), m.captured(2));
        return QStringLiteral("The data file has no %1, which this program needs: it is not a data file of this "
                              "program's tax year. Open the data file of this tax year.")
            .arg(what);
    }
    // The phrases below speak of the data file, so a backup or safety copy gets its own words
    // first where there are some.
    if (file != RefusedFile::DataFile)
        if (std::optional<QString> words = otherFileWords(t, file))
            return *words;
    // SQLite's texts by what they say, first match wins.
    static const struct
    {
        // Parts of SQLite's text, compared without regard to case. The sentence beside them is
        // read with fromLatin1, so a new one should keep to plain ASCII.
        std::vector<const char*> says;
        const char* words;
    } kinds[] = {
        {{"is not unique", "are not unique"},
         "Another workstation stored the same number meanwhile, so the data file already holds it. Open the window "
         "again and repeat the entry."},
        {{"constraint failed", "datatype mismatch"},
         "The data file refused a value that does not fit its column. Run Verify Data Integrity, then try again."},
        {{"readonly database", "read-only", "access permission denied"},
         "The data file cannot be written from this workstation: it, or its folder, is read-only here. Ask for "
         "write access to it, then try again."},
        {{"disk is full", "disk full"}, "The disk that holds the data file is full. Make room on it, then try again."},
        {{"I/O error"},
         "The data file could not be read or written: its disk or the network failed. Check that its drive can be "
         "reached, then try again."},
        {{"malformed", "not a database", "corrupt"},
         "The data file is damaged, or is not a database this program can read. Run Verify Data Integrity, or "
         "restore the last backup."},
        {{"unable to open", "cannot open", "data source name not found", "connect failed", "not connected"},
         "The data file could not be opened: it was moved or renamed, or its folder cannot be reached. Check that "
         "it is where its data source says, then try again."},
        {{"out of memory", "too big"}, "The computer ran out of memory. Close other programs, then try again."},
        {{"interrupt", "aborted"}, "The work was interrupted before it ended. Try again."},
        {{"schema has changed"}, "The data file was changed at another workstation while this was read. Try again."},
    };
    // Phrases have to be long enough not to catch another kind's text. "database disk image is
    // malformed" passes by "disk is full" and "disk full" and stops at "malformed"; a bare "disk"
    // would have taken it for a full disk.
    for (const auto& kind : kinds) {
        for (const char* says : kind.says) {
            if (has(t, says))
                return QString::fromLatin1(kind.words);
        }
    }
    return QStringLiteral("The data file refused it for a reason this program does not know. Run Verify Data "
                          "Integrity, then try again.");
}

DbError sqliteRefusal(const QString& sqliteText, RefusedFile file)
{
    return DbError(refusalInWords(sqliteText, file), sqliteText);
}

namespace {

bool writingRefusedBy(const QByteArray& path)
{
    // access() also fails for other reasons, such as a path that does not exist. Those are not a
    // refusal to write, so errno must be one of the three that mean missing rights or a read-only
    // file system.
    return ::access(path.constData(), W_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS);
}

// Whether the operating system refuses this program the writing of path, or of the folder it is
// in (where the journal goes), asked without writing anything. Asked with access(), never by
// opening the file: closing any descriptor of it would let go of this process's locks on it.
bool writingRefusedAt(const QString& path)
{
    return writingRefusedBy(QFile::encodeName(path)) ||
           writingRefusedBy(QFile::encodeName(QFileInfo(path).absolutePath()));
}

} // namespace

QString systemRefusalInWords(int error, const QString& path, RefusedFile file)
{
    // What SQLite would say of the same, so that each kind has one set of words.
    const char* says = nullptr;
    // Each phrase has to be one that both refusalInWords() and otherFileWords() look for. If
    // either stopped matching it, that error would lose its particular sentence. ENOSPC, for
    // example, becomes "disk is full" and so the advice to make room.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        says = "disk is full";
        break;
    case EROFS:
    case EACCES:
    case EPERM:
        says = "read-only";
        break;
    case EIO:
        says = "I/O error";
        break;
    default:
        break;
    }
    std::optional<QString> words;
    if (says)
        words = file == RefusedFile::DataFile ? refusalInWords(QLatin1String(says)) : otherFileWords(QLatin1String(says), file);
    // An error without a phrase, such as ENOENT, leaves words empty, and the system's own message
    // follows the path instead.
    return path + QStringLiteral(": ") + (words ? *words : QString::fromLocal8Bit(std::strerror(error)));
}

// Nothing is returned when the file may be read, and also when the check fails for a reason other
// than rights, such as a missing file: that is left for the opening itself to report. errno is
// looked at only after faccessat() has failed, as it means nothing otherwise.
std::optional<QString> refusalToRead(const QString& path, RefusedFile file)
{
    // Asked of the file with this program's own rights (effective, as an open uses them).
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK, AT_EACCESS) == 0
        || (errno != EACCES && errno != EPERM))
        return std::nullopt;
    return QStringLiteral("The %1 %2 could not be opened: this workstation may not read it. Ask for read access to "
                          "it, then try again.")
        .arg(nounOf(file), path);
}

DbError sqliteRefusal(const QString& sqliteText, const QString& path)
{
    // An I/O error on a file or folder that may not be written is told as read-only, since advice
    // to check the drive would not help there. The readonly text passed in only selects the
    // sentence; the DbError still carries what SQLite said. With an empty path there is nothing to
    // ask about, and the text is judged by itself.
    if (!path.isEmpty() && has(sqliteText, "I/O error") && writingRefusedAt(path))
        return DbError(refusalInWords(QStringLiteral("attempt to write a readonly database")), sqliteText);
    return sqliteRefusal(sqliteText);
}
