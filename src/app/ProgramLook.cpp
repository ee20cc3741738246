#include "app/ProgramLook.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

namespace {

// The grey of disabled text on the button face; about 5:1 on the style's light grey boxes.
const QColor DisabledTextGrey(0x66, 0x66, 0x66);
constexpr double ReadableContrast = 4.5;

double relativeLuminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

} // namespace

QIcon programIcon()
{
    // Resources of a static library are registered by hand.
    Q_INIT_RESOURCE(levykeep_app);
    return QIcon(QStringLiteral(":/levykeep/levykeep.png"));
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette withReadableDisabledText(QPalette palette)
{
    const QColor boxes = palette.color(QPalette::Disabled, QPalette::Base);
    const QColor window = palette.color(QPalette::Disabled, QPalette::Window);
    const auto worst = [&](const QColor& text) { return std::min(contrastRatio(text, boxes), contrastRatio(text, window)); };
    QColor text = DisabledTextGrey;
    // A desktop theme with dark backgrounds: black or white, whichever reads better there.
    if (worst(text) < ReadableContrast)
        text = worst(Qt::black) >= worst(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, text);
    return palette;
}

void useProgramLook()
{
    QApplication::setPalette(withReadableDisabledText(QApplication::palette()));
    QApplication::setWindowIcon(programIcon());
}
