#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

// The program's home folder in a temporary place, with its own desktop.
class TempHome
{
public:
    TempHome() : m_kept(qgetenv("LEVYKEEP_HOME"))
    {
        qputenv("LEVYKEEP_HOME", QFile::encodeName(m_dir.path()));
        QDir(m_dir.path()).mkpath(QStringLiteral("Desktop"));
        QSettings ini(m_dir.filePath(QStringLiteral("levykeep.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Paths/DesktopFolder"), desktop());
    }
    ~TempHome()
    {
        if (m_kept.isNull())
            qunsetenv("LEVYKEEP_HOME");
        else
            qputenv("LEVYKEEP_HOME", m_kept);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return m_dir.path(); }
    QString desktop() const { return m_dir.filePath(QStringLiteral("Desktop")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_kept;
};
