#pragma once

// The controls both kinds of report window are made of, placed in twips.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

QLabel* reportLabel(QWidget* parent, const QString& text, int left, int top, int width,
                    Qt::Alignment alignment = Qt::AlignRight);
// A box that takes at most limit typed characters.
QLineEdit* reportBox(QWidget* parent, int left, int top, int width, int limit);
QPushButton* reportButton(QWidget* parent, const QString& caption, int left, int top, int width);
// The row display's boxes: MS Sans Serif 8.25 bold, display only.
void makeDisplayBoxes(std::initializer_list<QLineEdit*> boxes);
// Esc presses the window's cancel button.
void cancelOnEscape(QWidget* window, std::function<void()> handler);

class BillRecord;

// The progress display of a report run: the control number, map parts and name of the bill
// being read, in display-only boxes. The labels and the control and name boxes stay hidden
// until the first run. A report window holds it as a base, so the controls are its members.
struct BillProgressControls
{
    QLabel* lblControl = nullptr;
    QLineEdit* txtControl = nullptr;
    QLabel* lblMap = nullptr;
    QLineEdit* txtMap3 = nullptr;
    QLabel* lblMapDash1 = nullptr;
    QLineEdit* txtMap4 = nullptr;
    QLabel* lblMapDash2 = nullptr;
    QLineEdit* txtMap5 = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;

    // left, top: where the "Control #:" label stands (twips); the rows below keep their places
    // from it. map3Limit, map4Limit: what the first two map boxes hold; mapsBold: the map boxes
    // in the bold face of the control and name boxes.
    void createProgressControls(QWidget* parent, int left, int top, int map3Limit, int map4Limit, bool mapsBold);
    // Every control of the display visible, and the window repainted.
    void showProgressControls(QWidget* window);
    // The bill being read, from its master row; each box repainted at once.
    void showProgressBill(const BillRecord& master);
};
