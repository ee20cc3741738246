/*
 * Runs an action once with nothing failing to learn the file's text before and after it, then
 * repeats it with the first, second, third write failing and so on, comparing the file with one of
 * those two texts. Each try starts from a copy of the file put back by restore(), which also
 * reopens the shared Connection(). DataFileContents() reads through an SQLite handle of its own,
 * so it sees what is in the file and not what the program's connection believes.
 */
#include "EveryWriteFailing.h"

#include "FailingWrites.h"
#include "TestDatabase.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

void reopen(TestDatabase& database)
{
    Connection().close();
    QString error;
    if (!Connection().open(database.dataSourceName(), &error))
        throw std::runtime_error("cannot open the test data source: " + error.toStdString());
}

// The file as it was, the connection opened on it anew.
void restore(TestDatabase& database, const QString& copy)
{
    // The connection must let go of the file before it is replaced. The journal goes too: SQLite
    // would otherwise roll a failed try's journal back into the fresh copy. The data file is
    // removed first because QFile::copy does not overwrite.
    Connection().close();
    for (const QString& f : {database.dataFile(), database.dataFile() + QStringLiteral("-journal")})
        QFile::remove(f);
    if (!QFile::copy(copy, database.dataFile()))
        throw std::runtime_error("cannot restore the data file");
    reopen(database);
}

} // namespace

QString DataFileContents(const QString& dataFile)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(dataFile).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite may hand out a handle even when opening fails, and it has to be closed all the
        // same.
        sqlite3_close(db);
        return QStringLiteral("<cannot open>");
    }
    sqlite3_busy_timeout(db, 5000);
    QString out;
    // Errors are written into the result, so that a read that breaks off does not pass for a table
    // with fewer rows.
    auto each = [&](const QByteArray& sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            out += QStringLiteral("<%1: %2>").arg(QString::fromUtf8(sql), QString::fromUtf8(sqlite3_errmsg(db)));
            return;
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            row(stmt);
        if (rc != SQLITE_DONE)
            out += QStringLiteral("<%1: %2>").arg(QString::fromUtf8(sql), QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_finalize(stmt);
    };
    QStringList tables;
    each("select name from sqlite_master where type = 'table' order by name",
         [&](sqlite3_stmt* s) { tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))); });
    for (const QString& t : tables) {
        out += t + QLatin1Char('\n');
        // Ordering by rowid keeps the text comparable between runs. A row holding 5 and a null
        // becomes "5|NULL|".
        each(QStringLiteral("select * from \"%1\" order by rowid").arg(t).toUtf8(), [&](sqlite3_stmt* s) {
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                out += (text ? QString::fromUtf8(text) : QStringLiteral("NULL")) + QLatin1Char('|');
            }
            out += QLatin1Char('\n');
        });
    }
    sqlite3_close(db);
    return out;
}

void ExpectWholeOrAbsentAtEveryWrite(TestDatabase& database, const std::function<bool()>& action)
{
    Connection().close();
    FailingWrites writes(database.dataFile());
    const QString before = database.dataFile() + QStringLiteral(".before");
    QFile::remove(before);
    ASSERT_TRUE(QFile::copy(database.dataFile(), before));
    const QString absent = DataFileContents(before);

    restore(database, before);
    ASSERT_TRUE(action()) << "the action is not recorded even with nothing failing";
    const QString whole = DataFileContents(database.dataFile());
    ASSERT_NE(whole, absent) << "the action writes nothing";

    const struct { const char* name; FailingWrites::Failure failure; } kinds[] = {
        {"disk full", FailingWrites::Failure::DiskFull},
        {"I/O error", FailingWrites::Failure::IoError},
    };
    for (const auto& k : kinds) {
        // The loop ends at the first nth the action does not reach. With three writes, tries 1 to
        // 3 each meet a failure, and try 4 runs through, must be recorded, and breaks.
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(std::string(k.name) + " at write " + std::to_string(nth));
            restore(database, before);
            writes.failAt(nth, k.failure);
            const bool recorded = action();
            const bool reached = writes.failed();
            // Disarmed before the file is compared, so that the second run of the action below
            // meets no failure.
            writes.disarm();
            // An action may say it was recorded although a write failed; the file must then be
            // whole.
            EXPECT_EQ(DataFileContents(database.dataFile()).toStdString(), (recorded ? whole : absent).toStdString())
                << (recorded ? "said recorded, but is not whole" : "said not recorded, but is not absent");
            if (!recorded) {
                EXPECT_TRUE(action()) << "the try after the failure is not recorded";
                EXPECT_EQ(DataFileContents(database.dataFile()).toStdString(), whole.toStdString()) << "the try after the failure is not whole";
            }
            if (!reached) {
                EXPECT_TRUE(recorded);
                break;
            }
            // Stops an action that keeps meeting the failure from looping forever.
            ASSERT_LT(nth, 500) << "the action never got past its writes";
        }
    }
    restore(database, before);
    EXPECT_TRUE(action());
    QFile::remove(before);
}
