#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <utility>

namespace makedb {

// An ini file kept line by line, so that writing one section leaves the others as they were.
class IniFile
{
public:
    static IniFile read(const QString& path); // a missing file reads as empty
    void write(const QString& path) const;

    bool hasSection(const QString& section) const;
    QString value(const QString& section, const QString& key) const;
    // Sets key in section, adding the section at the end or the key at the section's end.
    void setValue(const QString& section, const QString& key, const QString& value);

private:
    int sectionStart(const QString& section) const; // index of the header line, or -1
    int sectionEnd(int start) const;                // index after the section's last line
    QStringList m_lines;
};

// Options of the SQLite ODBC driver written into every data source we make.
QVector<std::pair<QString, QString>> dataSourceOptions();

// Writes [dsn] into dir/odbc.ini and makes sure dir/odbcinst.ini names the driver SQLite3, so that
// ODBCSYSINI=dir lets "DSN=" + dsn open dataFile. Returns the driver's path.
QString writeDataSource(const QString& dir, const QString& dsn, const QString& dataFile, const QString& loadExt);

// The full path of the SQLite 3 ODBC driver on this machine, or empty when none is found.
QString findSqliteOdbcDriver();

} // namespace makedb
