#pragma once

#include "RecordingCanvas.h"

#include <QStringList>

// What a page's texts meet that they should stand clear of, on every recorded page, one line each:
//  - a text over another text or over a bar code's bars (RecordingCanvas::overprinted);
//  - a text whose ink touches or crosses a rule's stroke or a box's edge, as "page N: 'a' against
//    rule (x1, y1)-(x2, y2)" or "page N: 'a' against box (x1, y1)-(x2, y2)" (RecordingCanvas::
//    runTogether with no gap): a filled box is met at its edges too (a title printed on a banner is
//    inside it), and the bars of a bar code are no boxes here;
//  - whatever leaves the printable area (RecordingCanvas::pastPrintableEdge).
// Empty when every text stands in its own space inside the page.
QStringList pageOverlaps(const RecordingCanvas& c);

// The second kind alone: texts whose ink meets a rule or a box's edge.
QStringList textsOnRules(const RecordingCanvas& c);
