#include "utilities/EmailDataFile.h"

#include "platform/Zip.h"
#include "utilities/FieldDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

DataFileArchive DataFileArchiveOf(const QString& dataFile)
{
    const QFileInfo info(dataFile);
    QString name = info.completeBaseName() + QStringLiteral(".zip");
    // A data file whose own name ends in ".zip" is never the archive written over it, on a file
    // system that tells case apart or not.
    if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
        name = info.fileName() + QStringLiteral(".zip");
    return {dataFile, info.dir().filePath(name), name};
}

QString DataFileMailText(const QString& district, const QString& ward)
{
    return QStringLiteral("Ostrey County Levykeep Data File - District ") + district + QLatin1Char('-') + ward;
}

bool ZipDataFile(cZip& zip, const DataFileArchive& archive, QString* error)
{
    // The connection holds the file open: the archive gets a consistent copy, not the bytes on disk
    // in the middle of a write.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        if (error)
            *error = QStringLiteral("No temporary folder can be made.");
        return false;
    }
    const QString copy = folder.filePath(QFileInfo(archive.dataFile).fileName());
    if (!vacuumInto(archive.dataFile, copy, error))
        return false;
    zip.ZipFile(archive.zipFilePath);
    zip.StoreFolderNames(false);
    zip.RecurseSubDirs(false);
    zip.ClearFileSpecs();
    zip.AddFileSpec(copy);
    if (!zip.Zip()) {
        if (error)
            *error = zip.lastError();
        return false;
    }
    return true;
}
