#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// "Create Tax Returns File": writes the returns file on the desktop and, when ticked, copies it
// to the returns folder and mails it to the tax claim bureau. Every finished run closes the window;
// a failure to write, copy or mail leaves it open.
class frmRECreateReturnsFile : public QWidget
{
    Q_OBJECT
public:
    explicit frmRECreateReturnsFile(QWidget* parent = nullptr);
    void Form_Load();
    void cmdCreate_Click();

    QLabel* lblCreate = nullptr;
    QCheckBox* chkEmail = nullptr;
    QPushButton* cmdCreate = nullptr;

private:
    bool mail(const QString& path, const QString& name, const QString& subject);
};
