#include "PageOverlaps.h"

namespace {

QString corners(const QRectF& r)
{
    return QStringLiteral("(%1, %2)-(%3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

} // namespace

QStringList textsOnRules(const RecordingCanvas& c)
{
    // A stroke as thick as it is drawn (its width in device pixels, centred on its path).
    const auto stroke = [&c](const QPointF& from, const QPointF& to, int width) {
        const double half = width * c.twipsPerPixelX() / 2;
        return QRectF(from, to).normalized().adjusted(-half, -half, half, half);
    };
    struct Edge
    {
        int document;
        int page;
        QRectF strip;
        QString what;
    };
    QVector<Edge> edges;
    for (const auto& l : c.lines())
        edges.append({l.document, l.page, stroke(l.from, l.to, l.width), QStringLiteral("rule ") + corners(QRectF(l.from, l.to))});
    for (const auto& b : c.boxes()) {
        if (b.bar)
            continue;
        const QRectF r = b.rect.normalized();
        const QString what = QStringLiteral("box ") + corners(r);
        // A filled box is met at its edges too: a text printed on it in white (a banner's title) is its own.
        for (const auto& [from, to] : {std::pair{r.topLeft(), r.topRight()}, std::pair{r.bottomLeft(), r.bottomRight()},
                                       std::pair{r.topLeft(), r.bottomLeft()}, std::pair{r.topRight(), r.bottomRight()}})
            edges.append({b.document, b.page, stroke(from, to, b.width), what});
    }
    QStringList found;
    for (const auto& t : c.texts()) {
        if (t.barcode)
            continue;
        const QRectF ink = c.inkOf(t);
        if (ink.isEmpty())
            continue;
        for (const Edge& e : edges) {
            if (e.document != t.document || e.page != t.page)
                continue;
            const QRectF both = ink & e.strip;
            if (both.width() > 0 && both.height() > 0)
                found.append(QStringLiteral("page %1: '%2' on %3").arg(t.page).arg(t.text, e.what));
        }
    }
    found.removeDuplicates();
    return found;
}

QStringList pageOverlaps(const RecordingCanvas& c)
{
    return c.overprinted() + textsOnRules(c) + c.pastPrintableEdge();
}
