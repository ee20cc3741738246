#pragma once

// The code page of the files the program exchanges with the county, the taxing bodies and the
// mortgage companies (distribution files, the returns file, the mortgage-company import).

#include <QByteArray>
#include <QString>

// Each character as its one Windows-1252 byte; a character the code page lacks becomes "?".
QByteArray ToWindows1252(const QString& text);

// The bytes read as Windows-1252. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) come back as the control characters of the same number, as Windows reads them.
QString FromWindows1252(const QByteArray& bytes);
