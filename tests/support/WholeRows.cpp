/*
 * Checks a row against the columns a test expects, first the two sets of names and then value by
 * value, going on after a mismatch so that one run reports several.
 */
#include "WholeRows.h"

#include <QStringList>

#include <gtest/gtest.h>

void expectWholeRow(const QVariantMap& actual, const QVariantMap& expected)
{
    // Ends only this function; the calling test goes on.
    ASSERT_FALSE(actual.isEmpty()) << "no row";
    QStringList actualColumns = actual.keys();
    QStringList expectedColumns = expected.keys();
    for (QString& c : actualColumns)
        c = c.toLower();
    for (QString& c : expectedColumns)
        c = c.toLower();
    actualColumns.sort();
    expectedColumns.sort();
    EXPECT_EQ(actualColumns, expectedColumns);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // Stays invalid when no name matches, which counts as null below; the comparison of names
        // has then already failed.
        QVariant a;
        for (auto at = actual.begin(); at != actual.end(); ++at)
            if (at.key().compare(it.key(), Qt::CaseInsensitive) == 0)
                a = at.value();
        const QVariant& e = it.value();
        if (!e.isValid() || e.isNull()) {
            EXPECT_TRUE(a.isNull()) << a.toString().toStdString();
        } else if (e.typeId() == QMetaType::Double || e.typeId() == QMetaType::Int) {
            EXPECT_FALSE(a.isNull());
            EXPECT_DOUBLE_EQ(a.toDouble(), e.toDouble());
        } else {
            // A null would turn into empty text and pass for an expected "".
            EXPECT_FALSE(a.isNull());
            EXPECT_EQ(a.toString(), e.toString());
        }
    }
}
