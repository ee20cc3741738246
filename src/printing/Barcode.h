#pragma once

#include "printing/Canvas.h"

#include <QString>
#include <QVector>

// The bar-code fonts the documents name, drawn as bars: "IDAutomationHC39M" (Code 39, with its
// human-readable line under the bars) and "BARS12" (POSTNET, bars only).
enum class BarcodeFont { None, Code39, Postnet };
BarcodeFont barcodeFontOf(const QString& fontName);

// A bar code laid out at (0, 0), the top-left corner of its line, in twips.
struct BarcodeDrawing
{
    QVector<QRectF> bars;
    QString readable;  // human-readable line, centred under the bars; empty for none
    CanvasFont readableFont;
    double readableTop = 0;
    double width = 0;   // the advance of the printed text
    double height = 0;  // one line of the bar-code font
};

// What the Code 39 bars of a printed text carry: the start and stop "*" around the characters
// Code 39 has, upper-cased. The receipt texts "*(40..." and "*(41..." print a "(" that no
// scanner may send, as the scan window takes "40"/"41" and the receipt number alone, so
// characters outside Code 39 are left out.
QString code39Data(const QString& printed);
BarcodeDrawing code39Drawing(const QString& printed, double sizePoints);

// POSTNET: "/" is a frame bar, each digit its group of five bars; other characters are skipped.
BarcodeDrawing postnetDrawing(const QString& printed, double sizePoints);

BarcodeDrawing barcodeDrawing(BarcodeFont kind, const QString& printed, double sizePoints);

// The POSTNET correction digit of a ZIP code's digits (mode 2, the only mode in use): the digit
// that brings the sum of the digits to a multiple of 10. Characters other than digits are
// skipped; a text without digits gives 0.
int AccountBarcodeText(const QString& text, int mode = 2);
