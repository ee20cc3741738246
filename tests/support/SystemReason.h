#pragma once

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstring>

// The place of the system's reason for a failure in an expected text.
inline const QString Reason = QStringLiteral("%REASON%");

// The text as the program says it: its own words, framed, around the system's reason for error in
// the words the program passes on as they stand, which are the machine's language: the C library's
// (strerror) or Qt's own English for a few. A test judges the program by the words it adds.
inline ::testing::AssertionResult saysWithReason(const QString& actual, const QString& framed, int error)
{
    const QString reasons[] = {QString::fromLocal8Bit(std::strerror(error)), qt_error_string(error)};
    for (const QString& reason : reasons) {
        if (actual == QString(framed).replace(Reason, reason))
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the text\n  " << actual.toStdString() << "\nis not\n  "
                                         << framed.toStdString() << "\nwith " << Reason.toStdString() << " \""
                                         << reasons[0].toStdString() << "\" or \"" << reasons[1].toStdString() << "\"";
}
