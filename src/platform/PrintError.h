#pragma once

#include <QString>
#include <stdexcept>

// A printer that cannot start or finish a document. It lives below the printing layer so that the handler
// wrapper can show it under its own title.
class PrintError : public std::runtime_error
{
public:
    explicit PrintError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};
