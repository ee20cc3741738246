#pragma once

// Another program posting on the data file while a utility works on it: each posting takes the
// next real estate receipt number and writes its receipt in one transaction, as the payment
// windows do. A posting that reports success must be in the data file afterwards, and the
// receipt number must only ever go up.

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

#include <algorithm>

namespace second_writer {

inline const char* const NextNumber = "Update LKReceiptNum set ReceiptNum = ReceiptNum + 1";
inline const char* const ReadNumber = "Select ReceiptNum from LKReceiptNum";
inline const char* const InsertReceipt = "Insert into LKReceipt (Recnum, BillNo, RDate) values (?, '    1', '2014-05-01')";

inline QString recnum(qint64 number)
{
    return QStringLiteral("%1").arg(number, 12, 10, QLatin1Char('0'));
}

// The rest a writer takes between two postings: three times as long as the posting took, and at
// least 2 ms. It holds the file at most a quarter of the time then, on a loaded machine as on an
// idle one, as a collector's second copy does, so the waits of the program under test (which ask
// again every 100 ms at most) find it free; a rest of fixed length left them a share of the time
// that shrank with the machine's speed.
class Pace
{
public:
    void postingStarts() { m_posting.start(); }
    void rest() const
    {
        const auto postingMicros = static_cast<unsigned long>(m_posting.nsecsElapsed() / 1000);
        QThread::usleep(std::max(2000UL, 3 * postingMicros));
    }

private:
    QElapsedTimer m_posting;
};

// What the writer saw: the numbers of the postings that committed, in order, and the failures.
struct Log
{
    QList<qint64> committed;
    QStringList failures;
    bool wentBack = false;

    void add(qint64 number)
    {
        if (!committed.isEmpty() && number <= committed.last())
            wentBack = true;
        committed << number;
    }
    // The form the writer process reports in, one line per posting.
    static QString line(qint64 number) { return QStringLiteral("ok %1").arg(number); }
    static QString failureLine(const QString& text) { return QStringLiteral("fail ") + text; }
    void read(const QString& output)
    {
        for (const QString& l : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (l.startsWith(QLatin1String("ok ")))
                add(l.mid(3).toLongLong());
            else if (l.startsWith(QLatin1String("fail ")))
                failures << l.mid(5);
        }
    }
};

// One posting straight through SQLite on handle (busy timeout set by the caller). False with the
// reason in *error when it did not commit.
inline bool post(sqlite3* handle, qint64* number, QString* error)
{
    auto fail = [&] {
        *error = QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail();
    if (sqlite3_exec(handle, NextNumber, nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail();
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(handle, ReadNumber, -1, &read, nullptr) != SQLITE_OK)
        return fail();
    const bool got = sqlite3_step(read) == SQLITE_ROW;
    *number = got ? sqlite3_column_int64(read, 0) : 0;
    sqlite3_finalize(read);
    if (!got)
        return fail();
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(handle, InsertReceipt, -1, &insert, nullptr) != SQLITE_OK)
        return fail();
    const QByteArray key = recnum(*number).toLatin1();
    sqlite3_bind_text(insert, 1, key.constData(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(insert);
    sqlite3_finalize(insert);
    if (rc != SQLITE_DONE)
        return fail();
    if (sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail();
    return true;
}

} // namespace second_writer
