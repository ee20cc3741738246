#pragma once

#include <QCheckBox>

// A check box whose caption wraps onto further lines beside its box, as the original's check
// boxes wrap a caption too long for one line. Give it the height its lines need.
class WrappingCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit WrappingCheckBox(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
    // The whole control takes the click, the lines of its caption too.
    bool hitButton(const QPoint& pos) const override;
};
