/*
 * Reads, edits and writes the ini files through which ODBC finds a driver and a data source. An
 * IniFile holds raw lines and has no parsed model: each lookup scans the lines again, so comments,
 * blank lines and unknown keys survive a read and a write. Edits stay in memory until write puts
 * them on disk. writeDataSource ties this together: it checks its input, settles the driver entry
 * in odbcinst.ini, then fills the section in odbc.ini that refers to that entry by the name
 * SQLite3.
 */
#include "makedb/OdbcIni.h"

#include "makedb/DataFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace makedb {

namespace {

QString headerName(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

// Asked apart from headerName because "[]" is a header whose name is empty: it matches no named
// section but still ends the section before it.
bool isHeader(const QString& line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
}

// Gives an empty string for blank lines, comment lines and lines without "=", so a commented-out
// "#Driver=x" never matches Driver.
QString keyOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char('#')) || t.startsWith(QLatin1Char(';')))
        return QString();
    const int eq = t.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : t.left(eq).trimmed();
}

} // namespace

// Only a missing file reads as empty. One that exists but can't be opened throws, since taking it
// as empty would let a later write wipe out its other sections.
IniFile IniFile::read(const QString& path)
{
    IniFile ini;
    QFile file(path);
    if (!file.exists())
        return ini;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw MakeDbError("cannot read " + path.toStdString());
    QTextStream in(&file);
    while (!in.atEnd())
        ini.m_lines << in.readLine();
    return ini;
}

// QSaveFile collects the text in a temporary file and replaces the target at commit, so a failed
// write leaves the old file whole.
void IniFile::write(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw MakeDbError("cannot write " + path.toStdString());
    QTextStream out(&file);
    for (const QString& line : m_lines)
        out << line << '\n';
    // The stream buffers its text; it has to reach the file before commit puts that file in place.
    out.flush();
    if (!file.commit())
        throw MakeDbError("cannot write " + path.toStdString());
}

// Names match without regard to case, and the first match wins: a second section of the same name
// is neither read nor changed.
int IniFile::sectionStart(const QString& section) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        if (isHeader(m_lines[i]) && headerName(m_lines[i]).compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::sectionEnd(int start) const
{
    int end = start + 1;
    while (end < m_lines.size() && !isHeader(m_lines[end]))
        ++end;
    return end;
}

bool IniFile::hasSection(const QString& section) const
{
    return sectionStart(section) >= 0;
}

// A missing section, a missing key and a key with nothing after "=" all come back empty. The line
// is cut at its first "=", so "Opt = a=b" gives "a=b".
QString IniFile::value(const QString& section, const QString& key) const
{
    const int start = sectionStart(section);
    if (start < 0)
        return QString();
    for (int i = start + 1; i < sectionEnd(start); ++i) {
        if (keyOf(m_lines[i]).compare(key, Qt::CaseInsensitive) == 0)
            return m_lines[i].mid(m_lines[i].indexOf(QLatin1Char('=')) + 1).trimmed();
    }
    return QString();
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString line = key + QLatin1Char('=') + value;
    int start = sectionStart(section);
    if (start < 0) {
        // A blank line parts the new section from the text before it, unless the file is empty or
        // already ends in one.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines << QString();
        m_lines << QLatin1Char('[') + section + QLatin1Char(']') << line;
        return;
    }
    int end = sectionEnd(start);
    for (int i = start + 1; i < end; ++i) {
        if (keyOf(m_lines[i]).compare(key, Qt::CaseInsensitive) == 0) {
            // The whole line is replaced, so the key takes the caller's spelling and any spacing
            // around "=" goes.
            m_lines[i] = line;
            return;
        }
    }
    // After the section's last key, before the blank lines that part it from the next one.
    int at = end;
    // With [A], x=1, a blank line and [B] at 0 to 3, end is 3 and at drops to 2, so the key lands
    // right under x=1. The bound start + 1 keeps it below the header when the section holds only
    // blank lines.
    while (at > start + 1 && m_lines[at - 1].trimmed().isEmpty())
        --at;
    m_lines.insert(at, line);
}

QVector<std::pair<QString, QString>> dataSourceOptions()
{
    // A busy wait of 2 seconds inside one statement for a data file another program holds (Timeout,
    // in milliseconds; the driver waits up to about twice it), for other programs on the data
    // source: the program opens it with a wait of its own; real transactions (NoTXN=0); dates kept as 'yyyy-mm-dd' text and
    // typed by the column's DATE declaration (JDConv=0); a missing data file is an error, not a new
    // empty database (NoCreat=1).
    return {{QStringLiteral("Timeout"), QStringLiteral("2000")},
            {QStringLiteral("NoTXN"), QStringLiteral("0")},
            {QStringLiteral("StepAPI"), QStringLiteral("0")},
            {QStringLiteral("JDConv"), QStringLiteral("0")},
            {QStringLiteral("BigInt"), QStringLiteral("0")},
            {QStringLiteral("NoWCHAR"), QStringLiteral("0")},
            {QStringLiteral("NoCreat"), QStringLiteral("1")}};
}

QString findSqliteOdbcDriver()
{
    const QStringList folders = {QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc"), QStringLiteral("/usr/lib/aarch64-linux-gnu/odbc"),
                                 QStringLiteral("/usr/lib64"), QStringLiteral("/usr/lib/odbc"), QStringLiteral("/usr/local/lib"),
                                 QStringLiteral("/usr/lib")};
    // An absolute path counts only if the file is there; a bare name is tried in each folder in
    // the order listed, and the first hit wins.
    auto resolve = [&](const QString& name) -> QString {
        if (name.isEmpty())
            return QString();
        if (QDir::isAbsolutePath(name))
            return QFileInfo(name).isFile() ? name : QString();
        for (const QString& folder : folders) {
            const QString candidate = folder + QLatin1Char('/') + name;
            if (QFileInfo(candidate).isFile())
                return candidate;
        }
        return QString();
    };
    // The system's own SQLite3 entry comes first. With no such file or entry the value is empty,
    // resolve passes it through as empty, and the usual library name is searched instead.
    const IniFile system = IniFile::read(QStringLiteral("/etc/odbcinst.ini"));
    QString found = resolve(system.value(QStringLiteral("SQLite3"), QStringLiteral("Driver")));
    if (found.isEmpty())
        found = resolve(QStringLiteral("libsqlite3odbc.so"));
    return found;
}

QString writeDataSource(const QString& dir, const QString& dsn, const QString& dataFile, const QString& loadExt)
{
    // The name becomes a header line, and a bracket or line break in it would spoil the section
    // structure that later reads depend on.
    if (dsn.trimmed().isEmpty() || dsn.contains(QLatin1Char('[')) || dsn.contains(QLatin1Char(']'))
        || dsn.contains(QLatin1Char('\n')))
        throw MakeDbError("not a data source name: " + dsn.toStdString());
    if (!QDir().mkpath(dir))
        throw MakeDbError("cannot make the folder " + dir.toStdString());
    const QFileInfo data(dataFile);
    if (!data.isFile())
        throw MakeDbError("no data file at " + data.absoluteFilePath().toStdString());

    const QString instPath = dir + QStringLiteral("/odbcinst.ini");
    IniFile inst = IniFile::read(instPath);
    QString driver = inst.value(QStringLiteral("SQLite3"), QStringLiteral("Driver"));
    // A driver entry that already names an existing file by its full path is kept, and
    // odbcinst.ini is not rewritten. A bare library name fails this test and is replaced by the
    // full path found.
    if (!QDir::isAbsolutePath(driver) || !QFileInfo(driver).isFile()) {
        driver = findSqliteOdbcDriver();
        if (driver.isEmpty())
            throw MakeDbError("the SQLite 3 ODBC driver (libsqlite3odbc.so) is not installed");
        // Must come before Driver is set, because setValue would create the section; an existing
        // section keeps its own description.
        if (!inst.hasSection(QStringLiteral("SQLite3")))
            inst.setValue(QStringLiteral("SQLite3"), QStringLiteral("Description"), QStringLiteral("SQLite3 ODBC Driver"));
        inst.setValue(QStringLiteral("SQLite3"), QStringLiteral("Driver"), driver);
        inst.write(instPath);
    }

    const QString iniPath = dir + QStringLiteral("/odbc.ini");
    IniFile ini = IniFile::read(iniPath);
    ini.setValue(dsn, QStringLiteral("Driver"), QStringLiteral("SQLite3"));
    // Absolute paths, because the program that opens the data source may run in another working
    // folder.
    ini.setValue(dsn, QStringLiteral("Database"), data.absoluteFilePath());
    ini.setValue(dsn, QStringLiteral("LoadExt"), QFileInfo(loadExt).absoluteFilePath());
    // Runs again on each call, so these options go back to their listed values while other keys in
    // the section stay.
    for (const auto& [key, value] : dataSourceOptions())
        ini.setValue(dsn, key, value);
    ini.write(iniPath);
    return driver;
}

} // namespace makedb
