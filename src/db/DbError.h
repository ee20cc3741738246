#pragma once

#include <QString>
#include <stdexcept>

// A statement the database refused, with the driver's text.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// A row the program needs (a rate, district or municipality row) is not in the data file.
class MissingRowError : public DbError
{
public:
    using DbError::DbError;
};
