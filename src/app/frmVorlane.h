#pragma once

#include <QPixmap>
#include <QWidget>

class QMdiArea;

// A picture stretched to the box's size, drawn alike whether or not its window is enabled.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setPixmap(const QPixmap& picture);
    const QPixmap& pixmap() const { return m_picture; }
    void setBorder(bool border);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap m_picture;
    bool m_border = false;
};

// The splash window: the maker's picture, stretched over the main window's work area behind
// every task window. It is never enabled, so it can never be activated or come to the front.
class frmVorlane : public QWidget
{
    Q_OBJECT
public:
    explicit frmVorlane(QMdiArea* area);
    void Form_Load();

    PictureBox* imgVorlaneLarge = nullptr;
    PictureBox* imgVorlane = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fitToWorkArea();
    QMdiArea* m_area;
};
