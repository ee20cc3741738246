/*
 * Finds captions in a window that cannot be read in full. For each child control, cutOffCaptions
 * asks placesOf where the text is drawn and what room it has, then tests in turn whether it fits
 * that room, whether the surrounding frames show it, and whether a sibling stands on it. The
 * places are worked out from font metrics and the widget's style, without painting, so the results
 * depend on the fonts and style in force. ProgramFonts holds the program's fonts in place for its
 * lifetime.
 */
#include "Captions.h"

#include "platform/Twips.h"
#include "platform/WrappingCheckBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextDocument>
#include <optional>

namespace {

// Where a control draws one caption, in the control's coordinates: the text's own rectangle and
// the room the control gives it.
struct Place {
    // As the user reads it, with the access key marks taken out; the messages quote it.
    QString text;
    QRect drawn;
    QRect room;
};

// The doubled ampersands are parked as \x01 first, or the removal of single ones would take them
// too: "Save && E&xit" becomes "Save & Exit".
QString withoutAccessKey(QString text)
{
    // A single "&" marks the access key and takes no room; "&&" shows one ampersand.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The size is not clipped to the room, so a caption that is too large sticks out and fails the
// later containment test: 120 px centred in 100 px starts 10 px to the left. Left and right swap
// in a right-to-left layout.
QRect placed(const QWidget* w, Qt::Alignment alignment, QSize size, const QRect& room)
{
    return QStyle::alignedRect(w->layoutDirection(), alignment, size, room);
}

std::optional<Place> labelPlace(const QLabel* label)
{
    if (label->text().isEmpty())
        return std::nullopt;
    // Plain font metrics would count the markup as text, so rich text is left unmeasured.
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        return std::nullopt;
    // A label shows its "&" as an access key only when it has a partner to give the focus to.
    const int mnemonic = label->buddy() ? int(Qt::TextShowMnemonic) : 0;
    const QString text = label->buddy() ? withoutAccessKey(label->text()) : label->text();
    const QFontMetrics fm(label->font());
    const int m = label->margin();
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    QSize size;
    if (label->wordWrap()) {
        const int horizontal = int(label->alignment() & Qt::AlignHorizontal_Mask);
        // The box is as wide as the room and practically without a bottom, so wrapped lines show
        // up as height. A single word wider than the room still gives a larger width.
        size = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap | horizontal | mnemonic,
                               label->text())
                   .size();
    } else {
        size = fm.size(mnemonic, label->text());
    }
    return Place{text, placed(label, label->alignment(), size, room), room};
}

std::optional<Place> buttonPlace(const QAbstractButton* button)
{
    const QString text = withoutAccessKey(button->text());
    if (text.isEmpty())
        return std::nullopt;
    const QFontMetrics fm(button->font());
    const QSize size = fm.size(Qt::TextShowMnemonic, button->text());
    const QStyle* style = button->style();
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
        // The indicator, the spacing after it, then the text, as the style lays them out.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool radio = qobject_cast<const QRadioButton*>(button);
        // The style is asked for the contents rectangle because the indicator's size and spacing
        // differ from style to style.
        const QRect room = style->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                                 &option, button);
        // A wrapping caption takes its lines times the line height.
        const QSize lines = qobject_cast<const WrappingCheckBox*>(button)
                                ? fm.boundingRect(QRect(0, 0, room.width(), 100000),
                                                  Qt::TextWordWrap | Qt::TextShowMnemonic, button->text())
                                      .size()
                                : size;
        return Place{text, placed(button, Qt::AlignLeft | Qt::AlignVCenter, lines, room), room};
    }
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    // The style's button margin counts both sides together, hence the half. With a margin of 6 and
    // a frame of 2, each side loses 5 px, so a button 80 px wide has 70 px for its text; top and
    // bottom lose only the frame.
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) / 2 + frame;
    const QRect room = button->rect().adjusted(margin, frame, -margin, -frame);
    return Place{text, placed(button, Qt::AlignCenter, size, room), room};
}

std::optional<Place> frameTitlePlace(const QGroupBox* box)
{
    const QString text = withoutAccessKey(box->title());
    if (text.isEmpty())
        return std::nullopt;
    // QGroupBox keeps its own initStyleOption protected, so the option is filled in by hand. It
    // has to match the box, since the style works out the title's place from these values.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    // The check box stands before the title and shifts it.
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    return Place{text, title, box->rect()};
}

QList<Place> tabPlaces(const QTabBar* bar)
{
    QList<Place> places;
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar) / 2;
    const QFontMetrics fm(bar->font());
    for (int i = 0; i < bar->count(); ++i) {
        const QString text = withoutAccessKey(bar->tabText(i));
        if (text.isEmpty())
            continue;
        QRect room = bar->tabRect(i).adjusted(space, 0, -space, 0);
        // A tab that runs past the end of the bar keeps only the part inside it. In a bar 200 px
        // wide, a tab at 150 that is 80 px wide, with 12 px of space each side, has 38 px of room
        // instead of 56.
        room &= bar->rect();
        places << Place{text, placed(bar, Qt::AlignCenter, fm.size(Qt::TextShowMnemonic, bar->tabText(i)), room),
                        room};
    }
    return places;
}

// An empty list means a control of another kind, or one with no caption that can be measured.
// coveredBy uses this for siblings as well, so both sides of an overlap are measured alike.
QList<Place> placesOf(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (auto p = labelPlace(label))
            return {*p};
    } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (auto p = buttonPlace(button))
            return {*p};
    } else if (auto* box = qobject_cast<const QGroupBox*>(w)) {
        if (auto p = frameTitlePlace(box))
            return {*p};
    } else if (auto* bar = qobject_cast<const QTabBar*>(w)) {
        return tabPlaces(bar);
    }
    return {};
}

// Width is reported before height: a text of 130 by 16 in a room of 100 by 12 reads "needs 130 px,
// has 100".
QString tooSmall(const Place& p)
{
    const bool wide = p.drawn.width() > p.room.width();
    const int needs = wide ? p.drawn.width() : p.drawn.height();
    const int has = wide ? p.room.width() : p.room.height();
    return QStringLiteral("%1: needs %2 px, has %3").arg(p.text).arg(needs).arg(has);
}

QString nameOf(const QWidget* w)
{
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    else if (auto* box = qobject_cast<const QGroupBox*>(w))
        text = box->title();
    const QString kind = QString::fromLatin1(w->metaObject()->className());
    if (!text.isEmpty())
        return QStringLiteral("%1 \"%2\"").arg(kind, withoutAccessKey(text));
    return w->objectName().isEmpty() ? kind : QStringLiteral("%1 %2").arg(kind, w->objectName());
}

// The part of the window where w can be seen: its own rectangle as far as every frame around it
// and the window itself let it show, in the window's coordinates.
QRect visiblePart(const QWidget* w, const QWidget* window)
{
    // Every rectangle is moved into the window's coordinates before it is intersected. A label at
    // 90 that is 60 px wide, inside a frame covering 0 to 99, is left with 90 to 99.
    QRect r = w->rect().translated(w->mapTo(window, QPoint(0, 0)));
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        r &= p->rect().translated(p->mapTo(window, QPoint(0, 0)));
        if (p == window)
            break;
    }
    return r;
}

// A control beside the caption's own that stands on its text. A frame that holds nothing of its
// own there (a frame, a plain label) only counts where its own caption meets this one.
std::optional<QString> coveredBy(const QWidget* control, const QRect& text, const QWidget* window)
{
    const QWidget* parent = control->parentWidget();
    if (!parent)
        return std::nullopt;
    // Sibling geometry is in the parent's coordinates, so the text is moved there from the
    // control's own.
    const QRect inParent = text.translated(control->pos());
    for (const QObject* o : parent->children()) {
        auto* sibling = qobject_cast<const QWidget*>(o);
        if (!sibling || sibling == control || sibling->isWindow() || !sibling->isVisibleTo(window))
            continue;
        if (!sibling->geometry().intersects(inParent))
            continue;
        const QMetaObject* kind = sibling->metaObject();
        // The casts take in subclasses of QLabel and QGroupBox, while the metaobject comparisons
        // match only a bare QFrame or QWidget; a class derived from those counts as covering with
        // its whole rectangle. A bare frame has no places, so it is always passed over.
        const bool transparent = qobject_cast<const QLabel*>(sibling) || qobject_cast<const QGroupBox*>(sibling)
                                 || kind == &QFrame::staticMetaObject || kind == &QWidget::staticMetaObject;
        if (transparent) {
            bool meets = false;
            for (const Place& p : placesOf(sibling))
                meets = meets || p.drawn.translated(sibling->pos()).intersects(inParent);
            if (!meets)
                continue;
        }
        return nameOf(sibling);
    }
    return std::nullopt;
}

} // namespace

QStringList cutOffCaptions(QWidget& window)
{
    QStringList cut;
    // The search goes through all levels but leaves out the window itself, so each control found
    // has a parent to name.
    for (QWidget* w : window.findChildren<QWidget*>()) {
        for (const Place& p : placesOf(w)) {
            // Runs for hidden controls too, so a caption on a page not showing is still measured.
            // Each caption gets at most one message, from the first test it fails.
            if (!p.room.contains(p.drawn)) {
                cut << tooSmall(p);
                continue;
            }
            // The rest is about what shows: a hidden control shows nothing.
            if (!w->isVisibleTo(&window))
                continue;
            const QRect text = p.drawn.translated(w->mapTo(&window, QPoint(0, 0)));
            if (!visiblePart(w, &window).contains(text)) {
                cut << QStringLiteral("%1: cut off by the edge of %2").arg(p.text, nameOf(w->parentWidget()));
                continue;
            }
            if (auto under = coveredBy(w, p.drawn, &window))
                cut << QStringLiteral("%1: covered by %2").arg(p.text, *under);
        }
    }
    return cut;
}

// The old font is read in the initializer, before useProgramFonts() runs, so that the destructor
// can put it back. The application font is shared by the whole process, so lifetimes that overlap
// must nest.
ProgramFonts::ProgramFonts() : m_before(QApplication::font())
{
    useProgramFonts();
}

ProgramFonts::~ProgramFonts()
{
    QApplication::setFont(m_before);
}
