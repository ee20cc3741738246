#pragma once

#include <QRectF>
#include <QString>
#include <QVector>

// Bar codes read back from the bars a canvas drew, the way a scanner reads them.
// Code 39: wide or narrow bars and spaces, nine elements a character, one gap between characters.
QString decodeCode39(const QVector<QRectF>& bars);
// POSTNET: a tall bar is 1; "/" frames, five bars a digit.
QString decodePostnet(const QVector<QRectF>& bars);
