#pragma once

#include "RecordingCanvas.h"

#include <QStringList>

// What a page's texts meet that they should stand clear of, on every recorded page, one line each:
//  - a text over another text or over a bar code's bars (RecordingCanvas::overprinted);
//  - a text whose ink meets a rule's stroke or a box's edge, as "page N: 'a' on rule (x1, y1)-(x2, y2)"
//    or "page N: 'a' on box (x1, y1)-(x2, y2)", a filled box met at its edges as an outline is (a
//    title printed on a banner is inside it); the bars of a bar code are not boxes here;
//  - whatever leaves the printable area (RecordingCanvas::pastPrintableEdge).
// Empty when every text stands in its own space inside the page.
QStringList pageOverlaps(const RecordingCanvas& c);

// The second kind alone: texts whose ink meets a rule or a box's edge.
QStringList textsOnRules(const RecordingCanvas& c);
