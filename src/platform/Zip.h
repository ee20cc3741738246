#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

// A ZIP archive writer over libzip. A caller sets the archive file, the options and a list of file
// patterns (a file, a folder, or a file name with * and ? in its last part), and calls Zip
// (or Delete). Zip replaces the archive unless AllowAppend is set; StoreFolderNames keeps each
// file's folder in its entry name (relative to BasePath when set); RecurseSubDirs enters folders;
// Encrypt asks for a password through PasswordRequest and encrypts every entry added (AES-256).
// The other options are kept and read back but change nothing.
class cZip : public QObject
{
    Q_OBJECT
public:
    explicit cZip(QObject* parent = nullptr);

    QString ZipFile() const { return m_zipFile; }
    void ZipFile(const QString& sFileName) { m_zipFile = sFileName; }
    QString BasePath() const { return m_basePath; }
    void BasePath(const QString& sBasePath) { m_basePath = sBasePath; }
    bool Encrpyt() const { return m_encrypt; }
    void Encrypt(bool bState) { m_encrypt = bState; }
    bool IncludeSystemAndHiddenFiles() const { return m_includeHidden; }
    void IncludeSystemAndHiddenFiles(bool bState) { m_includeHidden = bState; }
    bool StoreVolumeLabel() const { return m_storeVolumeLabel; }
    void StoreVolumeLabel(bool bState) { m_storeVolumeLabel = bState; }
    bool StoreDirectories() const { return m_storeDirectories; }
    void StoreDirectories(bool bState) { m_storeDirectories = bState; }
    bool StoreFolderNames() const { return m_storeFolderNames; }
    void StoreFolderNames(bool bState) { m_storeFolderNames = bState; }
    bool RecurseSubDirs() const { return m_recurse; }
    void RecurseSubDirs(bool bState) { m_recurse = bState; }
    bool UpdateOnlyIfNewer() const { return m_updateOnlyIfNewer; }
    void UpdateOnlyIfNewer(bool bState) { m_updateOnlyIfNewer = bState; }
    bool FreshenFiles() const { return m_freshen; }
    void FreshenFiles(bool bState) { m_freshen = bState; }
    // 0, 1 or 2 (the default); any other value changes nothing.
    int MessageLevel() const { return m_messageLevel; }
    void MessageLevel(int eLevel);
    bool ConvertCRLFToLF() const { return m_crlfToLf; }
    void ConvertCRLFToLF(bool bState) { m_crlfToLf = bState; }
    bool ConvertLFToCRLF() const { return m_lfToCrlf; }
    void ConvertLFToCRLF(bool bState) { m_lfToCrlf = bState; }

    void ClearFileSpecs() { m_specs.clear(); }
    void AddFileSpec(const QString& sSpec) { m_specs << sSpec; }
    int FileSpecCount() const { return int(m_specs.size()); }

    bool AllowAppend() const { return m_allowAppend; }
    void AllowAppend(bool bState) { m_allowAppend = bState; }

    // Each returns false, with the reason in lastError(), when the archive was not written: nothing
    // matched, a file could not be read, the password was refused, the run was cancelled, libzip
    // failed. A failed Zip leaves an earlier archive as it was.
    bool Zip();
    const QString& lastError() const { return m_error; }

signals:
    // Before each file: setting bCancel stops the run.
    void Cancel(const QString& sMsg, bool& bCancel);
    // When an encrypted run needs its password: an empty password or bCancel refuses.
    void PasswordRequest(QString& sPassword, bool& bCancel);
    // After each file added.
    void Progress(int lCount, const QString& sMsg);

private:
    struct Entry
    {
        QString path;  // the file on disk
        QString name;  // its name in the archive
    };
    bool collect(QList<Entry>& entries);
    QString entryName(const QString& path) const;
    bool fail(const QString& why);

    QString m_zipFile;
    QString m_basePath;
    QStringList m_specs;
    QString m_error;
    int m_messageLevel = 2;
    bool m_encrypt = false;
    bool m_includeHidden = false;
    bool m_storeVolumeLabel = false;
    bool m_storeDirectories = false;
    bool m_storeFolderNames = false;
    bool m_recurse = false;
    bool m_updateOnlyIfNewer = false;
    bool m_freshen = false;
    bool m_crlfToLf = false;
    bool m_lfToCrlf = false;
    bool m_allowAppend = false;
};
