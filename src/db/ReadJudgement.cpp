#include "db/ReadJudgement.h"

#include "db/DatabaseConnection.h"

WholeFileRun::WholeFileRun(DatabaseConnection& db) : m_db(db) {}

WholeFileRun::~WholeFileRun() = default;

ReadsUnjudged::ReadsUnjudged(DatabaseConnection& db) : m_db(db) {}

ReadsUnjudged::~ReadsUnjudged() = default;
