#include "db/ProgramSchema.h"

#include "db/DbError.h"
#include "db/SqlTokens.h"
#include "db/SqliteFile.h"
#include "db/SqliteStatement.h"

#include <QSet>

namespace ProgramSchema {

// Compares the beginning only, so VARCHAR(30) is a text. INT alone does not begin with INTEGER and
// counts as a number, as does an empty type.
Kind kindOfType(const QString& declaredType)
{
    if (declaredType.startsWith(QLatin1String("VARCHAR"), Qt::CaseInsensitive))
        return Kind::Text;
    if (declaredType.startsWith(QLatin1String("INTEGER"), Qt::CaseInsensitive))
        return Kind::Long;
    if (declaredType.startsWith(QLatin1String("DATE"), Qt::CaseInsensitive))
        return Kind::Date;
    return Kind::Double;
}

QStringList Schema::columnsOf(const QString& table) const
{
    // An unknown table gives an empty spelling, which has no columns, so the result is an empty
    // list.
    return columns.value(tableNames.value(table.toLower()));
}

// CHECK is a keyword that no unquoted name can be, so every one outside quotes and comments is a
// check.
QStringList checkedColumns(const QString& sql)
{
    static const QSet<QString> tableConstraints = {QStringLiteral("constraint"), QStringLiteral("primary"),
                                                   QStringLiteral("unique"), QStringLiteral("check"),
                                                   QStringLiteral("foreign")};
    QStringList checked;
    int depth = 0;
    bool definitionStarts = false;  // the next name begins a column's or a table constraint's definition
    QString column;                 // the column being defined; empty in a table constraint
    // For create table T (a INTEGER check (a > 0), check (a < 9)) the result is "a" and then an
    // empty name. A column with two checks is listed twice.
    for (const SqlToken& t : sqlTokens(sql)) {
        const bool symbol = t.type == SqlToken::Symbol;
        if (t.type == SqlToken::Name || t.type == SqlToken::Number) {
            // Passes over the words before the opening parenthesis, such as create, table and the
            // table's name.
            if (depth < 1)
                continue;
            if (definitionStarts) {
                definitionStarts = false;
                // The same token goes on to the test below, so a check that opens a definition
                // empties column first and is recorded as the table's.
                column = tableConstraints.contains(t.text.toLower()) ? QString() : t.text;
            }
            if (!t.quoted && t.text.compare(QLatin1String("check"), Qt::CaseInsensitive) == 0)
                checked << column;
        } else if (symbol && t.text == QLatin1String("(")) {
            // Only the outermost parenthesis opens the definitions. Those of VARCHAR(30) or
            // primary key (a, b) raise depth to 2, where a comma starts no new column.
            if (++depth == 1)
                definitionStarts = true;
        } else if (symbol && t.text == QLatin1String(")")) {
            if (--depth == 0)
                break;  // the definitions end; what follows (STRICT, WITHOUT ROWID) holds no check
        } else if (symbol && t.text == QLatin1String(",") && depth == 1) {
            definitionStarts = true;
        } else if (symbol && t.text == QLatin1String(";") && depth == 0) {
            break;
        }
    }
    return checked;
}

const Schema& programSchema()
{
    static const Schema schema = [] {
        Schema s;
        SqliteFile memory(QStringLiteral(":memory:"), SqliteFile::Mode::Create);
        memory.exec(schemaText());
        // The underscore is escaped because like takes a bare one for any character; the pattern
        // leaves out the tables SQLite makes for itself.
        s.tables = sqliteFirstColumn(memory, QStringLiteral(R"(select name from sqlite_master where type = 'table' )"
                                                            R"(and name not like 'sqlite\_%' escape '\' order by name)"));
        // The xinfo form also lists generated columns, which table_info leaves out; without it the
        // test of hidden below would find none.
        const QString columns =
            QStringLiteral("select name, hidden, dflt_value, type, \"notnull\" from pragma_table_xinfo(?, 'main')");
        const QString tableText = QStringLiteral("select sql from sqlite_master where type = 'table' and name = ?");
        // origin <> 'pk' is 0 for the primary key and 1 for the others, which puts the primary key
        // first and the rest by name.
        const QString indexes = QStringLiteral(
            R"(select name, partial from pragma_index_list(?) where "unique" = 1 order by origin <> 'pk', name)");
        // key = 1 drops the columns SQLite appends to an index to find the row. A part that is an
        // expression has no name, which the test for an empty column name below relies on.
        const QString keyColumns =
            QStringLiteral("select name, coll from pragma_index_xinfo(?) where key = 1 order by seqno");
        for (const QString& t : s.tables) {
            s.tableNames.insert(t.toLower(), t);
            for (const QStringList& c : sqliteRows(memory, columns, {t})) {
                const Kind kind = kindOfType(c[3]);
                s.columns[t] << c[0];
                s.columnKinds[t] << Column{c[0], c[2], c[3], c[4] != QLatin1String("0"), kind};
                // The key for TaxYear of Millfile is "millfile.taxyear"; a look-up in kinds must
                // lower both names too.
                s.kinds.insert(t.toLower() + QLatin1Char('.') + c[0].toLower(), kind);
                if (c[1] != QLatin1String("0"))
                    throw DbError(QStringLiteral("the program's schema has a generated column, which the restore "
                                                 "refuses"));
            }
            if (!checkedColumns(sqliteRows(memory, tableText, {t}).value(0).value(0)).isEmpty())
                throw DbError(QStringLiteral("the program's schema has a check, which the restore refuses"));
            for (const QStringList& index : sqliteRows(memory, indexes, {t})) {
                UniqueKey key;
                for (const QStringList& c : sqliteRows(memory, keyColumns, {index[0]})) {
                    key.columns << c[0];
                    key.collations << c[1];
                }
                // The judgement of a file's keys compares columns, over every row.
                if (index[1] != QLatin1String("0") || key.columns.contains(QString()))
                    throw DbError(QStringLiteral("the program's schema has a unique index of a part of its rows or "
                                                 "of an expression, which the restore does not judge"));
                s.uniqueKeys[t] << key;
            }
        }
        // Rowid order is the order in which the objects were made. Leaving out the sqlite_ names
        // drops the indexes SQLite makes for keys, which have no statement of their own to run
        // again.
        const QString objects = QStringLiteral(
            R"(select name, type, sql from sqlite_master where name not like 'sqlite\_%' escape '\' order by rowid)");
        for (const QStringList& o : sqliteRows(memory, objects)) {
            s.objects.insert(o[0].toLower(), o[1]);
            if (o[1] == QLatin1String("table"))
                s.tableTexts << o[2];
            else if (o[1] == QLatin1String("index"))
                s.indexTexts << o[2];
        }
        // What schemaText() makes besides tables and indexes would not be made again by the restore.
        if (s.tableTexts.size() + s.indexTexts.size() != s.objects.size())
            throw DbError(QStringLiteral("the program's schema holds more than tables and indexes"));
        return s;
    }();
    return schema;
}

} // namespace ProgramSchema
