#pragma once

#include "platform/FocusEvents.h"
#include "platform/WindowRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// What the stand-in windows did, in order.
inline QStringList& windowLog()
{
    static QStringList log;
    return log;
}

// A task window as the real ones are built: a load and an unload handler, a box with its own
// entry check, and buttons whose mouse-down sets the window's skip flag.
class frmStandInTask : public QWidget
{
    Q_OBJECT
public:
    explicit frmStandInTask(QWidget* parent = nullptr) : QWidget(parent)
    {
        txtBillNo = new QLineEdit(this);
        txtBillNo->setGeometry(10, 10, 100, 24);
        txtPayor = new QLineEdit(this);
        txtPayor->setGeometry(10, 40, 100, 24);
        cmdAccept = new QPushButton(QStringLiteral("&Accept"), this);
        cmdAccept->setGeometry(10, 70, 100, 24);
        onLostFocus(txtBillNo, [this] { txtBillNo_LostFocus(); });
        onMouseDown(cmdAccept, [this] { windowLog() << QStringLiteral("cmdAccept_MouseDown"); SkipLostFocus = true; });
        connect(cmdAccept, &QPushButton::clicked, this, [this] {
            windowLog() << QStringLiteral("cmdAccept_Click");
            SkipLostFocus = false;
        });
    }
    void Form_Load()
    {
        ++loads;
        windowLog() << QStringLiteral("Form_Load");
        resize(300, 200);
    }
    void Form_Unload() { windowLog() << QStringLiteral("Form_Unload"); }
    void txtBillNo_LostFocus()
    {
        windowLog() << (SkipLostFocus ? QStringLiteral("txtBillNo_LostFocus skipped") : QStringLiteral("txtBillNo_LostFocus"));
    }

    QLineEdit* txtBillNo = nullptr;
    QLineEdit* txtPayor = nullptr;
    QPushButton* cmdAccept = nullptr;
    bool SkipLostFocus = false;
    int loads = 0;
};

class frmOtherStandIn : public QWidget
{
    Q_OBJECT
public:
    explicit frmOtherStandIn(QWidget* parent = nullptr) : QWidget(parent) { new QLineEdit(this); }
    void Form_Load() { resize(200, 100); }
};

// A window of its own that closes itself while it loads, as a window does on a failed check.
class frmClosesOnLoad : public QWidget
{
    Q_OBJECT
public:
    static constexpr WindowPlacement placement = WindowPlacement::Separate;
    void Form_Load() { close(); }
};
