#include "Captions.h"

#include "app/platform/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

QString shownText(QString text)
{
    // A single "&" marks the access key and takes no room; "&&" shows one ampersand.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

QString tooSmall(const QString& caption, int needs, int has)
{
    return QStringLiteral("%1: needs %2 px, has %3").arg(caption).arg(needs).arg(has);
}

} // namespace

QStringList cutOffCaptions(QWidget& window)
{
    QStringList cut;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const QFontMetrics fm(w->font());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QString text = shownText(label->text());
            if (text.isEmpty() || label->textFormat() == Qt::RichText)
                continue;
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                const QRect needed = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text);
                if (needed.height() > room.height() || needed.width() > room.width())
                    cut << tooSmall(text, needed.height(), room.height());
            } else if (const int needs = fm.horizontalAdvance(text); needs > room.width()) {
                cut << tooSmall(text, needs, room.width());
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            const QString text = shownText(button->text());
            if (text.isEmpty())
                continue;
            int needs = 0;
            for (const QString& line : text.split(QLatin1Char('\n')))
                needs = std::max(needs, fm.horizontalAdvance(line));
            const QStyle* style = button->style();
            if (qobject_cast<QPushButton*>(button))
                needs += 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) / 2
                              + style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
            else if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
                needs += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button)
                         + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
            if (needs > button->width())
                cut << tooSmall(text, needs, button->width());
        }
    }
    return cut;
}

ProgramFonts::ProgramFonts() : m_before(QApplication::font())
{
    useProgramFonts();
}

ProgramFonts::~ProgramFonts()
{
    QApplication::setFont(m_before);
}
