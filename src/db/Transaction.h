#pragma once

#include "db/DatabaseConnection.h"

// One user action, one transaction: a guard that rolls back unless committed. Guards nest; an
// inner guard joins the outer one, and a rollback inside marks the whole action to roll back.
class Transaction
{
public:
    explicit Transaction(DatabaseConnection& db) : m_db(db) { m_db.beginTransaction(); }
    ~Transaction()
    {
        if (!m_done) {
            try {
                m_db.rollbackTransaction();
            } catch (...) {
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit()
    {
        m_done = true;
        m_db.commitTransaction();
    }

private:
    DatabaseConnection& m_db;
    bool m_done = false;
};

// Runs work(db) inside one transaction; commits when it returns, rolls back when it throws.
template <class Work>
auto inTransaction(DatabaseConnection& db, Work&& work) -> decltype(work(db))
{
    Transaction t(db);
    if constexpr (std::is_void_v<decltype(work(db))>) {
        work(db);
        t.commit();
    } else {
        auto result = work(db);
        t.commit();
        return result;
    }
}
