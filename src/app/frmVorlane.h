#pragma once

#include <QLabel>
#include <QWidget>

class QMdiArea;

// The splash window: the maker's picture, stretched over the main window's work area behind
// every task window. It is never enabled, so it can never be activated or come to the front.
class frmVorlane : public QWidget
{
    Q_OBJECT
public:
    explicit frmVorlane(QMdiArea* area);
    void Form_Load();

    QLabel* imgVorlaneLarge = nullptr;
    QLabel* imgVorlane = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fitToWorkArea();
    QMdiArea* m_area;
};
