#pragma once

#include "db/SqliteFile.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The one judgement of a data file by the table of what the program writes (db/ColumnLimits): the
// restore judges a backup by it, Verify Data Integrity the data file as it stands, Backup Database
// the copy it has made. It reads the file's catalogue, then its tables, never through their
// indexes, and runs nothing of its schema: a value the program itself could not have written in
// its column, a key two rows share, a counter out of its range, a missing county rate row.

// No value or row of the program's comes near this: its texts hold 255 characters, so even its
// widest row (LKMaster's, some hundred columns) holds at most about 110,000 bytes, and in use a
// few hundred. A longer string or row, read from a file or made from one, ends its statement with
// SQLITE_TOOBIG before it takes the memory.
constexpr int LengthLimit = 1000000;

// SQLite's guards for reading a file from outside on file's connection: defensive (no write to its
// schema, to the shadow tables of a virtual table or to its pages), its schema trusted for nothing
// (no function of it that is not harmless runs), no string or row longer than LengthLimit.
// The window system is answered from its statements every AnswerSteps steps of SQLite's machine.
void guardReading(SqliteFile& file);

// Steps of SQLite's machine between two answers to the window system while a file is read.
constexpr int AnswerSteps = 1000;

// One thing the judgement finds beyond the table.
struct FileFinding
{
    QString text;     // in the restore's words: "The table LKMaster holds a City of 40 characters in bill 14; ..."
    QString table;    // empty for what is not of one table (the file's schema)
    QString row;      // as the collector is shown it: "bill 14", "receipt 2014-...", "row 3"; empty when not of one row
    QString column;   // empty when not of one value (a key two rows share, a counter's rows)
    QString shown;    // the value as the text shows it
    // Whether the value is one that a writer carrying it over brings within the table
    // (ColumnLimits::carriedOver: a describing text past its width, one of the codes every reader
    // takes outside its list as a blank), or a null of a text or number column that the field
    // defaults fill with the empty text or 0. Then mended is what it becomes, and rowid its row.
    bool mendable = false;
    QString stored;   // the value as the file holds it, where mendable
    QString mended;
    qint64 rowid = 0;
};

// How far the judgement goes: to the first refusal (the restore's) or through every finding.
enum class JudgementScope { FirstRefusal, EveryFinding };

// Whether the schema named schemaName on file is the program's, as far as its catalogue tells:
// a reason when it is not. Reads no row, and runs nothing the schema holds.
std::optional<QString> judgeSchema(SqliteFile& file, const QString& schemaName);

// The values of the program's tables in the schema named schemaName, each table read as its rows
// stand (a text that reads as a number is one in a column of numbers), no two rows sharing a key,
// each counter table one row in its counter's range, and the county rate row: the findings, in the
// order of the tables and their rows, each row's values in the order of its columns.
std::vector<FileFinding> judgeValues(SqliteFile& file, const QString& schemaName, JudgementScope scope);

// For as long as one lives, each judgement of the program's tables tells it the table it begins
// to read, so that a window shows the collector which step runs; the one made last is told first,
// then those it is nested in.
class JudgementProgress
{
public:
    explicit JudgementProgress(std::function<void(const QString& table)> told);
    ~JudgementProgress();
    JudgementProgress(const JudgementProgress&) = delete;
    JudgementProgress& operator=(const JudgementProgress&) = delete;

    static void tell(const QString& table);

private:
    std::function<void(const QString&)> m_told;
    JudgementProgress* m_before;
};

// Whether a table of the schema named schemaName keeps its rowids.
bool hasRowid(SqliteFile& file, const QString& schemaName, const QString& table);

// The data file at path as it stands, judged whole beside the program's connection: opened
// read-only, in one read, waiting up to busyMs for another program's commit. Its schema first;
// where that is not the program's, its one finding, else every finding of its values. Throws
// DbError when the file cannot be read.
std::vector<FileFinding> judgeDataFile(const QString& path, int busyMs);
