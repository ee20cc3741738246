/*
 * Starts the program on a demo district, has visitEveryWindow bring up the windows one after
 * another, and writes each window's object tree as text to the file that an environment variable
 * names. For each window, dumpWindow writes a heading and hands over to dumpObject, which goes
 * down through the children and has shown turn property values into text. The fixture pins the
 * district's size, the printers and the date, so these inputs are the same in each run. The main
 * window comes first, and the boxes recorded on the way are written last.
 */
#include "app/MenuTable.h"
#include "platform/Handlers.h"
#include "platform/Version.h"
#include "platform/WindowRegistry.h"
#include "payments/frmPCRefund.h"
#include "payments/frmRERefund.h"
#include "platform/frmMessage.h"
#include "printing/frmPrintPreview.h"

#include "DemoMainWindow.h"
#include "EveryWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPalette>
#include <QPushButton>
#include <QSizePolicy>
#include <QTextStream>
#include <gtest/gtest.h>
#include <functional>

// A dump of every window's controls, as each window opens from the menus: for each widget its
// class, name, place in the window's tree, every property Qt reports and the helper objects
// beneath it. Two builds whose dumps are the same build the same windows. Not part of the suite;
// run it as one command line:
//     LEVYKEEP_CONTROL_DUMP=/tmp/controls.txt build/bin/test_app
//         --gtest_also_run_disabled_tests --gtest_filter='ControlDump.*'

namespace {

QString shown(const QVariant& v)
{
    switch (v.typeId()) {
    // These types get a spelling of their own so that their values can be compared as text: a
    // rectangle at 10,20 that is 300 wide and 40 high becomes "10,20 300x40".
    case QMetaType::QRect: {
        const QRect r = v.toRect();
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    case QMetaType::QSize: return QStringLiteral("%1x%2").arg(v.toSize().width()).arg(v.toSize().height());
    case QMetaType::QPoint: return QStringLiteral("%1,%2").arg(v.toPoint().x()).arg(v.toPoint().y());
    case QMetaType::QFont: return v.value<QFont>().toString();
    case QMetaType::QSizePolicy: {
        const auto p = v.value<QSizePolicy>();
        // The policies are written as Qt's enum numbers: Preferred across and Fixed down gives
        // "5/0".
        return QStringLiteral("%1/%2").arg(int(p.horizontalPolicy())).arg(int(p.verticalPolicy()));
    }
    case QMetaType::QPalette: {
        const auto p = v.value<QPalette>();
        QStringList colours;
        // Three colours for each role, in the order active, disabled, inactive. The position in
        // the line tells which colour it is, so a change to this order changes every palette line.
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            for (auto group : {QPalette::Active, QPalette::Disabled, QPalette::Inactive})
                colours << p.color(group, QPalette::ColorRole(role)).name();
        return colours.join(QLatin1Char(' '));
    }
    // Tells only whether there is an icon; a different picture gives the same text.
    case QMetaType::QIcon: return v.value<QIcon>().isNull() ? QStringLiteral("none") : QStringLiteral("icon");
    case QMetaType::QCursor: return QString::number(v.value<QCursor>().shape());
    case QMetaType::QKeySequence: return v.value<QKeySequence>().toString();
    default: break;
    }
    if (v.canConvert<QString>())
        return v.toString();
    // A type with no text form still leaves its name in the dump, so a change of type shows,
    // though a change of value does not.
    return QStringLiteral("<%1>").arg(QString::fromLatin1(v.typeName()));
}

// What changes with the desktop's state, not with the window as built.
bool volatileProperty(const char* name)
{
    static const QStringList names = {QStringLiteral("isActiveWindow"), QStringLiteral("focus"),
                                      QStringLiteral("cursorPosition"), QStringLiteral("windowFilePath")};
    return names.contains(QString::fromLatin1(name));
}

// Writes the object before its children and numbers the children from 0 in Qt's child order: the
// window is "0", its third child "0/2", and that one's first child "0/2/0". A child added in the
// middle therefore shifts the paths of the siblings after it.
void dumpObject(QTextStream& out, QObject* o, const QString& path)
{
    const QMetaObject* meta = o->metaObject();
    out << path << ' ' << meta->className() << " \"" << o->objectName() << "\"\n";
    if (o->isWidgetType()) {
        // Counting from 0 takes in the properties inherited from the base classes too.
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            if (!p.isReadable() || volatileProperty(p.name()))
                continue;
            out << "    " << p.name() << '=' << shown(p.read(o)) << '\n';
        }
        auto* w = static_cast<QWidget*>(o);
        // Asks whether the widget would show if its window did, so the answer does not depend on
        // the window being on screen.
        out << "    visibleToWindow=" << w->isVisibleTo(w->window()) << '\n';
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            out << "    items=" << items.join(QLatin1Char('|')) << '\n';
            out << "    validator=" << (combo->validator() ? "yes" : "no") << '\n';
        }
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            out << "    validator=" << (edit->validator() ? "yes" : "no") << '\n';
        // The next widget in the chain records the tab order, which is no property of the widget.
        if (QWidget* next = w->nextInFocusChain())
            out << "    nextInFocusChain=" << next->metaObject()->className() << " \"" << next->objectName() << "\"\n";
    }
    // Properties set by name at run time are not in the meta object, so the loop above misses
    // them. This one runs for objects that are not widgets as well.
    for (const char* name : o->dynamicPropertyNames()) {
        out << "    dynamic " << name << '=' << shown(o->property(name)) << '\n';
    }
    int n = 0;
    for (QObject* child : o->children())
        dumpObject(out, child, path + QLatin1Char('/') + QString::number(n++));
}

class ControlDump : public DemoMainWindow
{
protected:
    ControlDump()
        : DemoMainWindow({.demo = {.parcels = 40, .taxpayers = 30},
                          .printers = {QStringLiteral("Office Laser"), QStringLiteral("Receipt Printer")},
                          .currentPrinter = QStringLiteral("Office Laser"),
                          .today = QDate(Edition::TaxYear, 11, 20)})
    {
    }
};

} // namespace

TEST_F(ControlDump, DISABLED_EveryWindowOfTheMenus)
{
    const QString path = qEnvironmentVariable("LEVYKEEP_CONTROL_DUMP");
    // Stops the test before anything is opened or visited; once there is a name, an earlier dump
    // in that file is overwritten.
    ASSERT_FALSE(path.isEmpty()) << "LEVYKEEP_CONTROL_DUMP names the file to write";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    QTextStream out(&file);
    auto dumpWindow = [&](const std::string& opener, QWidget& w) {
        out << "=== " << QString::fromStdString(opener) << ": " << w.metaObject()->className() << " \""
            << w.objectName() << "\"\n";
        dumpObject(out, &w, QStringLiteral("0"));
    };
    dumpWindow("main", *main);
    visitEveryWindow(*main, true, dumpWindow);
    out << "=== boxes shown\n";
    for (const auto& box : dialogs.shown())
        out << box.title << ": " << box.text << '\n';
    dialogs.clear();
}
