/*
 * Builds the labels, boxes and buttons of the report windows from positions in twips, and runs the
 * display that shows which bill a report is at. For that display createProgressControls() must
 * come first, since the other two members use the pointers it sets. showProgressControls() then
 * reveals what creation hid, and showProgressBill() fills the boxes.
 */
#include "platform/ReportWindowControls.h"

#include "platform/Controls.h"
#include "platform/Handlers.h"
#include "platform/ProgressRepaint.h"
#include "platform/Twips.h"
#include "db/CurrentBill.h"

#include <QShortcut>

QLabel* reportLabel(QWidget* parent, const QString& text, int left, int top, int width, Qt::Alignment alignment)
{
    // The caller chooses the horizontal alignment only; vertical centring is added here.
    return newLabel(parent, text, twips(left, top, width, 255), alignment | Qt::AlignVCenter);
}

QLineEdit* reportBox(QWidget* parent, int left, int top, int width, int limit)
{
    return newBox(parent, twips(left, top, width, 285), MaxTyped{limit});
}

QPushButton* reportButton(QWidget* parent, const QString& caption, int left, int top, int width)
{
    return newButton(parent, caption, twips(left, top, width, 390));
}

void makeDisplayBoxes(std::initializer_list<QLineEdit*> boxes)
{
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    for (QLineEdit* e : boxes) {
        e->setFont(bold);
        // A disabled box takes no focus and no typing, but setText() still changes it, which the
        // progress display relies on.
        e->setEnabled(false);
    }
}

void cancelOnEscape(QWidget* window, std::function<void()> handler)
{
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    // Esc works while the focus is on the window or a widget inside it; with the focus in another
    // window this shortcut stays silent.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(esc, &QShortcut::activated, window, Trapped(std::move(handler)));
}

namespace {

// Disabled from the start, so the map boxes are display only even when they are not passed to
// makeDisplayBoxes().
QLineEdit* progressBox(QWidget* parent, int left, int top, int width, int limit, const QString& tip)
{
    QLineEdit* e = reportBox(parent, left, top, width, limit);
    e->setEnabled(false);
    e->setToolTip(tip);
    return e;
}

} // namespace

void BillProgressControls::createProgressControls(QWidget* parent, int left, int top, int map3Limit, int map4Limit,
                                                  bool mapsBold)
{
    // Offsets from the control label, as every report window lays the display out.
    const int x = left - 1440;
    // x and y are the origin the other places are counted from. With left 2000 and top 1800, x is
    // 560 and y is 0: the control label stands at 560 + 1440 = 2000 again, and the map label at
    // 560 + 480 = 1040, one row lower at 2160.
    const int y = top - 1800;
    lblControl = reportLabel(parent, QStringLiteral("Control #:"), x + 1440, y + 1800, 735, Qt::AlignRight);
    txtControl = progressBox(parent, x + 2280, y + 1800, 735, 6, QStringLiteral("Enter Control #"));
    lblMap = reportLabel(parent, QStringLiteral("Map #:"), x + 480, y + 2160, 615, Qt::AlignLeft);
    txtMap3 = progressBox(parent, x + 1080, y + 2160, 855, map3Limit, QStringLiteral("Enter Map #3"));
    lblMapDash1 = reportLabel(parent, QStringLiteral("-"), x + 1920, y + 2160, 135, Qt::AlignHCenter);
    txtMap4 = progressBox(parent, x + 2040, y + 2160, 735, map4Limit, QStringLiteral("Enter Map #4"));
    lblMapDash2 = reportLabel(parent, QStringLiteral("-"), x + 2760, y + 2160, 135, Qt::AlignHCenter);
    txtMap5 = progressBox(parent, x + 2880, y + 2160, 1095, 9, QStringLiteral("Enter Map #5"));
    lblName = reportLabel(parent, QStringLiteral("Name:"), x + 240, y + 2520, 495, Qt::AlignRight);
    txtName = progressBox(parent, x + 840, y + 2520, 3255, 30, QStringLiteral("Enter Name"));
    makeDisplayBoxes({txtControl, txtName});
    if (mapsBold)
        makeDisplayBoxes({txtMap3, txtMap4, txtMap5});
    // The three map boxes and the two dashes are not in this list, so they are not hidden here.
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblMap, lblName, txtName})
        w->setVisible(false);
}

void BillProgressControls::showProgressControls(QWidget* window)
{
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblMap, lblMapDash1, lblMapDash2,
                                                     txtMap3, txtMap4, txtMap5, lblName, txtName})
        w->setVisible(true);
    // repaint() paints now instead of waiting for the event loop, so the display is seen before
    // the caller goes on to longer work.
    window->repaint();
}

void BillProgressControls::showProgressBill(const BillRecord& master)
{
    txtControl->setText(master.text("Control"));
    txtMap3->setText(master.text("Map3"));
    txtMap4->setText(master.text("Map4"));
    txtMap5->setText(master.text("Map5"));
    txtName->setText(master.text("Name"));
    // The texts change with each call, but the boxes are painted at once only when an answer is
    // due, so on a fast run some bills are never seen. The window system may also be let through
    // before this returns.
    repaintProgress({txtControl, txtMap3, txtMap4, txtMap5, txtName});
}
