#pragma once

#include <QString>
#include <QVariant>

// The installation's settings: $LEVYKEEP_HOME/levykeep.ini (default ~/.local/share/levykeep).
// Read afresh on every call, so a test that points LEVYKEEP_HOME elsewhere sees its own file.
namespace Settings {

QVariant value(const QString& key, const QVariant& defaultValue = {});
QString text(const QString& key, const QString& defaultText = {});
void setValue(const QString& key, const QVariant& value);

} // namespace Settings

// The folders the program writes to or reads from. Each can be set in levykeep.ini under
// [Paths]; the defaults lie under the home folder except the desktop, which is the user's own.
namespace Paths {

// $LEVYKEEP_HOME, or ~/.local/share/levykeep.
QString homeFolder();
// The settings file in the home folder.
QString settingsFile();
// Where the "Distributions" folder lives (Paths/ProgramFolder; default the home folder).
QString programFolder();
// The user's desktop (Paths/DesktopFolder; default the desktop the system reports).
QString desktopFolder();
// The copy folder of the returns file for mailing (Paths/ReturnsFolder; default home/RETURNS).
QString returnsFolder();
// Where the PDF pseudo-printer writes its files (Paths/OutputFolder; default home/output).
QString outputFolder();
// Where the mortgage companies' payment file is read from (Paths/MortgageFolder; default home/mortgage).
QString mortgageFolder();

} // namespace Paths
