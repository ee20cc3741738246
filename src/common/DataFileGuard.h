#pragma once

#include <QString>
#include <QStringList>

// Whether a file the program is about to write or replace is the data file or one of its working
// files. The data file is known by what it is (the same file, reached by any name or link, on a
// file system that ignores case or not); its working files by their names, compared without regard
// to case, since a journal that does not exist yet has nothing to compare but its name.

// The names the data file goes by: the path its data source names (which may be a link) and the
// file that path leads to. The connection gives them each time it opens; they are kept after it
// closes, since the file work that closes it (a backup) must still spare the file.
void rememberDataFile(const QStringList& paths);
QStringList rememberedDataFile();

enum class DataFilePart {
    None,
    DataFile,       // the data file itself, under its own name or another (a hard link, other case)
    LinkToDataFile, // a symbolic link that leads to the data file
    WorkingFile,    // the data file's journal, write-ahead log or shared memory
    UsersFile,      // the file by which the programs that have the data file open see each other
};

// What target would replace or take the name of: the remembered data file's, and that of each of
// dataFiles (a data file the caller works on, such as the file a snapshot is taken from). Each data
// file's working names count in its own folder and in the folder of the file it leads to, each
// folder known by what it is.
DataFilePart dataFilePartAt(const QString& target, const QStringList& dataFiles = {});

// Whether writing or replacing target leaves the data file and its working files alone; when not,
// false with a reason that names target in *reason.
bool sparesDataFile(const QString& target, QString* reason = nullptr, const QStringList& dataFiles = {});
