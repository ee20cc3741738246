#pragma once

#include <QtGlobal>

#include <functional>

class DatabaseConnection;
struct sqlite3;

// For its scope, the statements of the program's connection call answer every so often from inside
// the driver as they run (SQLite's progress handler on the driver's own connection), so that one
// long statement (a walk the driver reads whole before it returns) leaves the window system
// answered. answer must run no statement of its own on that connection and start nothing that does:
// SQLite and the driver are in the middle of one. Without the program's extension in the connection,
// or on a connection that is not open, nothing is called. A driver that runs on another SQLite
// library than the program's is refused with DbError before anything is set: the handle is not one
// this program's SQLite may take. A scope opened inside another answers in its place until it ends,
// and the outer one answers again after; the connection closed and opened again meanwhile is left
// alone.
class AnswerInsideStatements
{
public:
    AnswerInsideStatements(DatabaseConnection& db, std::function<void()> answer);
    ~AnswerInsideStatements();
    AnswerInsideStatements(const AnswerInsideStatements&) = delete;
    AnswerInsideStatements& operator=(const AnswerInsideStatements&) = delete;

    // Called for each row a record set takes from the driver: the rows of a statement the driver
    // has read whole come out with no step of SQLite's machine, so the innermost scope open now
    // answers every few hundred of them as well.
    static void rowTaken();

private:
    static int answerNow(void* self);
    void install();

    DatabaseConnection& m_db;
    std::function<void()> m_answer;
    sqlite3* m_handle = nullptr;
    quint64 m_opening = 0;
    bool m_answering = false;
    // The scope this one was opened inside, which answers again once this one ends.
    AnswerInsideStatements* m_outer = nullptr;
};
