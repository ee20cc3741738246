#include "db/InsideStatements.h"

#include "db/DatabaseConnection.h"
#include "db/DataFileWait.h"
#include "db/Recordset.h"

#include <sqlite3.h>

#include <cstdint>
#include <utility>

namespace {

// Steps of SQLite's machine between two calls: well under a millisecond of work.
constexpr int StepsPerAnswer = 1000;
// Rows taken from the driver between two calls, about as little work.
constexpr unsigned RowsPerAnswer = 256;

const QString LibraryRefusedText = QStringLiteral(
    "The data file's ODBC driver runs on another SQLite library than the program's, so a long run cannot "
    "answer while the driver works. Install the driver built for this system's SQLite library.");

// The innermost scope open now, if any, and the rows taken under it.
AnswerInsideStatements* openScope = nullptr;
unsigned rowsTaken = 0;

quint64 addressIn(const QVariant& text)
{
    return text.toString().toULongLong();
}

} // namespace

AnswerInsideStatements::AnswerInsideStatements(DatabaseConnection& db, std::function<void()> answer)
    : m_db(db), m_answer(std::move(answer))
{
    if (!m_answer)
        return;
    quint64 handle = 0;
    quint64 library = 0;
    try {
        // The driver's connection, and the SQLite library it runs on, as the program's extension in
        // it gives them.
        Recordset rs = m_db.open(QStringLiteral("select lk_connection_handle(), lk_library_progress_handler()"));
        if (!rs.eof()) {
            handle = addressIn(rs.value(0));
            library = addressIn(rs.value(1));
        }
    } catch (const WaitStopped&) {
        throw;
    } catch (const DbError&) {
        handle = 0;
    }
    // A handle of another library's connection, given to this one's calls, would be taken for a
    // connection of its own: nothing is set.
    if (handle != 0 && library != static_cast<quint64>(reinterpret_cast<std::uintptr_t>(&sqlite3_progress_handler)))
        throw DbError(LibraryRefusedText);
    m_outer = openScope;
    openScope = this;
    rowsTaken = 0;
    if (handle == 0)
        return;
    m_handle = reinterpret_cast<sqlite3*>(static_cast<std::uintptr_t>(handle));
    m_opening = m_db.openings();
    install();
}

AnswerInsideStatements::~AnswerInsideStatements()
{
    Q_ASSERT(openScope == this || !m_answer);
    if (openScope == this)
        openScope = m_outer;
    // A connection closed meanwhile has taken its handle, and its handler, with it.
    if (!m_handle || !m_db.isOpen() || m_db.openings() != m_opening)
        return;
    if (m_outer && m_outer->m_handle == m_handle && m_outer->m_opening == m_opening)
        m_outer->install();
    else
        sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
}

void AnswerInsideStatements::install()
{
    sqlite3_progress_handler(m_handle, StepsPerAnswer, &AnswerInsideStatements::answerNow, this);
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
