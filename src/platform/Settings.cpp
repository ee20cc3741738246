/*
 * Reads and writes the program's ini file and works out the folders the program uses. The ini file
 * lies in homeFolder(), and the other folders can be set in that file. homeFolder() must therefore
 * never read a setting itself, or the calls would go round without end. The file is opened anew
 * for each read or write, so no settings object is kept between calls.
 */
#include "platform/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

// A relative setting counts from the home folder, not the working directory: with the home
// /srv/levykeep, "bills" gives /srv/levykeep/bills. An absolute one stands as it is, and a blank
// one counts as not set.
QString folderSetting(const QString& key, const QString& defaultFolder)
{
    const QString configured = Settings::text(QStringLiteral("Paths/") + key).trimmed();
    return QDir::cleanPath(configured.isEmpty() ? defaultFolder : QDir(Paths::homeFolder()).absoluteFilePath(configured));
}

} // namespace

QVariant Settings::value(const QString& key, const QVariant& defaultValue)
{
    const QSettings ini(Paths::settingsFile(), QSettings::IniFormat);
    return ini.value(key, defaultValue);
}

QString Settings::text(const QString& key, const QString& defaultText)
{
    // The ini format reads an unquoted value with commas as a list ("PO BOX 9, OSTREY, PA"):
    // a text setting is the whole line.
    const QVariant v = value(key, defaultText);
    // The parts are joined with a comma and one blank, whatever the file had between them: A,B
    // comes back as "A, B".
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

void Settings::setValue(const QString& key, const QVariant& value)
{
    // The home folder may not exist before the first setting is stored; mkpath() makes it with its
    // parents and leaves an existing one alone.
    QDir().mkpath(Paths::homeFolder());
    QSettings ini(Paths::settingsFile(), QSettings::IniFormat);
    ini.setValue(key, value);
    ini.sync();
}

QString Paths::homeFolder()
{
    const QString home = qEnvironmentVariable("LEVYKEEP_HOME").trimmed();
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share/levykeep"));
}

QString Paths::settingsFile()
{
    return homeFolder() + QStringLiteral("/levykeep.ini");
}

QString Paths::programFolder()
{
    return folderSetting(QStringLiteral("ProgramFolder"), homeFolder());
}

QString Paths::desktopFolder()
{
    QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Qt gives an empty text when it cannot determine the desktop; the user's home directory then
    // stands in, not homeFolder().
    if (desktop.isEmpty())
        desktop = QDir::homePath();
    return folderSetting(QStringLiteral("DesktopFolder"), desktop);
}

QString Paths::returnsFolder()
{
    return folderSetting(QStringLiteral("ReturnsFolder"), homeFolder() + QStringLiteral("/RETURNS"));
}

QString Paths::outputFolder()
{
    return folderSetting(QStringLiteral("OutputFolder"), homeFolder() + QStringLiteral("/output"));
}

QString Paths::mortgageFolder()
{
    return folderSetting(QStringLiteral("MortgageFolder"), homeFolder() + QStringLiteral("/mortgage"));
}
