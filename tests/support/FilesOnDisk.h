#pragma once

#include "db/DataFileGuard.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <ostream>

// Texts in a failure's message as themselves.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A file's identity as itself in a failure's message.
inline void PrintTo(const FileIdentity& identity, std::ostream* out)
{
    *out << "device " << identity.device << ", inode " << identity.inode;
}

// Every file of a folder, hidden ones too, by name.
inline QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}
