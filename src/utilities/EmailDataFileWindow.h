#pragma once

#include "platform/Zip.h"
#include "db/Recordset.h"

#include <QPushButton>
#include <QWidget>

// The window of both zip-and-mail entries: zips the data file beside it and mails the archive to
// [Mail] DataFileMailRecipient. The connection and the other windows stay open.
class EmailDataFileWindow : public QWidget
{
    Q_OBJECT
public:
    void Form_Load();
    void cmdZipAndEmail_Click();

    QPushButton* cmdZipAndEmail = nullptr;
    cZip* ZipObject = nullptr;

protected:
    EmailDataFileWindow(const QString& caption, QWidget* parent);

private:
    Recordset m_districtRows;
};
