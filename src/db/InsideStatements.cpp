#include "db/InsideStatements.h"

#include "db/DatabaseConnection.h"
#include "db/DataFileWait.h"

#include <sqlite3.h>

#include <cstdint>
#include <utility>

namespace {

// Steps of SQLite's machine between two calls: well under a millisecond of work.
constexpr int StepsPerAnswer = 1000;
// Rows taken from the driver between two calls, about as little work.
constexpr unsigned RowsPerAnswer = 256;

// The scope open now, if any (scopes do not nest), and the rows taken under it.
AnswerInsideStatements* openScope = nullptr;
unsigned rowsTaken = 0;

} // namespace

AnswerInsideStatements::AnswerInsideStatements(DatabaseConnection& db, std::function<void()> answer)
    : m_db(db), m_answer(std::move(answer))
{
    if (!m_answer)
        return;
    quint64 handle = 0;
    try {
        // The driver's connection, as the program's extension in it gives it. The driver and the
        // program share the one SQLite library of the process, so its handle is one this program's
        // SQLite calls may take.
        handle = m_db.scalar(QStringLiteral("select lk_connection_handle()")).toString().toULongLong();
    } catch (const WaitStopped&) {
        throw;
    } catch (const DbError&) {
        handle = 0;
    }
    openScope = this;
    rowsTaken = 0;
    if (handle == 0)
        return;
    m_handle = reinterpret_cast<sqlite3*>(static_cast<std::uintptr_t>(handle));
    m_opening = m_db.openings();
    sqlite3_progress_handler(m_handle, StepsPerAnswer, &AnswerInsideStatements::answerNow, this);
}

AnswerInsideStatements::~AnswerInsideStatements()
{
    if (openScope == this)
        openScope = nullptr;
    // A connection closed meanwhile has taken its handle, and its handler, with it.
    if (m_handle && m_db.isOpen() && m_db.openings() == m_opening)
        sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
}

int AnswerInsideStatements::answerNow(void* self)
{
    auto* scope = static_cast<AnswerInsideStatements*>(self);
    if (scope->m_answering)
        return 0;
    scope->m_answering = true;
    // Nothing may leave through SQLite's C code.
    try {
        scope->m_answer();
    } catch (...) {
    }
    scope->m_answering = false;
    return 0;
}

void AnswerInsideStatements::rowTaken()
{
    if (openScope && ++rowsTaken % RowsPerAnswer == 0)
        answerNow(openScope);
}
