/*
 * Gives the shared email data file window its fixed title.
 */
#include "utilities/frmEmailDataFile.h"

frmEmailDataFile::frmEmailDataFile(QWidget* parent)
    : EmailDataFileWindow(QStringLiteral("Zip And Email Data File"), parent)
{
}
