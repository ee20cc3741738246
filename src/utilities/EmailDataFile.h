#pragma once

// Zipping the data file for the mail: the names the archive and the attachment take, the subject,
// and the archive itself, made from a consistent copy while the connection stays open.

#include <QString>

class cZip;

struct DataFileArchive
{
    QString dataFile;        // the data file itself
    QString zipFilePath;     // beside it, under its base name, ending ".zip" (its whole name and
                             // ".zip" when its own name ends in ".zip")
    QString zipFileName;     // the attachment's name: the archive's name without its folder
};
DataFileArchive DataFileArchiveOf(const QString& dataFile);

// "Ostrey County Levykeep Data File - District " + district + "-" + ward: subject and text.
QString DataFileMailText(const QString& district, const QString& ward);

// Zips a copy of the data file (VACUUM INTO, named as the data file) into the archive, replacing
// an earlier one; the entry is the file's name without a folder. False with the reason in *error;
// an earlier archive then stays as it was.
bool ZipDataFile(cZip& zip, const DataFileArchive& archive, QString* error);
