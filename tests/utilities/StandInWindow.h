#pragma once

#include <QLineEdit>
#include <QWidget>

// A task window that another utility closes; it counts its unloads.
class frmStandInPayment : public QWidget
{
    Q_OBJECT
public:
    explicit frmStandInPayment(QWidget* parent = nullptr) : QWidget(parent) { new QLineEdit(this); }
    void Form_Load() { resize(200, 100); }
    void Form_Unload() { ++unloads(); }
    static int& unloads()
    {
        static int count = 0;
        return count;
    }
};

class frmStandInQuery : public frmStandInPayment
{
    Q_OBJECT
public:
    using frmStandInPayment::frmStandInPayment;
};
