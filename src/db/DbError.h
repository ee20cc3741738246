#pragma once

#include <QString>
#include <stdexcept>

// A statement the database refused. text() is what the collector reads, always in the program's
// words (db/Refusal.h turns SQLite's and the driver's texts into them); sqliteText() keeps SQLite's
// own words, for the code that tells one refusal from another, and is empty for the program's own.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& text, const QString& sqliteText = {})
        : std::runtime_error(text.toStdString()), m_text(text), m_sqliteText(sqliteText)
    {
    }
    const QString& text() const { return m_text; }
    const QString& sqliteText() const { return m_sqliteText; }

private:
    QString m_text;
    QString m_sqliteText;
};

// A row the program needs (a rate, district or municipality row) is not in the data file.
class MissingRowError : public DbError
{
public:
    using DbError::DbError;
};
