/*
 * Titles the shared email data file window with the office name from the settings, handing over a
 * fallback name.
 */
#include "utilities/frmEmailDataFileCounty.h"

#include "platform/Settings.h"

frmEmailDataFileCounty::frmEmailDataFileCounty(QWidget* parent)
    : EmailDataFileWindow(QStringLiteral("Zip And Email Data File To ")
                              + Settings::text(QStringLiteral("Mail/CountyOfficeName"), QStringLiteral("Ostrey ITS")),
                          parent)
{
}
