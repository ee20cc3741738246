#pragma once

// Whether the window system is answered from inside one of the driver's statements, seen as
// events: a statement of the program's connection that waits, at its first row, until the next
// letting-through of the window system is due, and then steps on for a few thousand rows; a probe
// counts the deliveries made while the driver is in the middle of it.

#include "AnsweredProbe.h"

#include "db/DatabaseConnection.h"
#include "platform/KeepAnswering.h"

#include <QThread>
#include <sqlite3.h>

#include <cstdint>

class AnsweredInsideDriver
{
public:
    explicit AnsweredInsideDriver(DatabaseConnection& db)
        : m_driver(reinterpret_cast<sqlite3*>(static_cast<std::uintptr_t>(
              db.scalar(QStringLiteral("select lk_connection_handle()")).toString().toULongLong()))),
          m_probe([this] {
              if (insideStatement())
                  ++m_inside;
          })
    {
        sqlite3_create_function(m_driver, "lk_test_until_answer_due", 1, SQLITE_UTF8, nullptr, &untilDue, nullptr,
                                nullptr);
    }

    // The statement, to be run on the connection where the run would run its own.
    static QString statement()
    {
        return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                              "SELECT count(*) FROM n WHERE lk_test_until_answer_due(i)");
    }

    // Deliveries made while the driver was in the middle of a statement.
    int inside() const { return m_inside; }

private:
    static void untilDue(sqlite3_context* ctx, int, sqlite3_value** argv)
    {
        if (sqlite3_value_int(argv[0]) == 1)
            while (!answerIsDue())
                QThread::msleep(5);
        sqlite3_result_int(ctx, 1);
    }
    bool insideStatement() const
    {
        for (sqlite3_stmt* s = sqlite3_next_stmt(m_driver, nullptr); s; s = sqlite3_next_stmt(m_driver, s))
            if (sqlite3_stmt_busy(s))
                return true;
        return false;
    }

    sqlite3* m_driver;
    AnsweredProbe m_probe;
    int m_inside = 0;
};
