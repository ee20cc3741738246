#include "DemoMainWindow.h"

#include "app/MenuTable.h"
#include "utilities/frmScanData.h"

#include <QPointer>
#include <QRadioButton>
#include <QSet>

namespace {

// The option buttons of a window by their container: the window itself or one frame.
QList<QList<QRadioButton*>> optionSets(QWidget& window)
{
    QList<QWidget*> containers;
    QList<QList<QRadioButton*>> sets;
    for (QRadioButton* o : window.findChildren<QRadioButton*>()) {
        const qsizetype i = containers.indexOf(o->parentWidget());
        if (i >= 0) {
            sets[i].append(o);
        } else {
            containers.append(o->parentWidget());
            sets.append({o});
        }
    }
    return sets;
}

QString describe(const QList<QRadioButton*>& set)
{
    QStringList captions;
    for (QRadioButton* o : set)
        captions << (o->isChecked() ? "(*) " : "( ) ") + o->text();
    return captions.join(QStringLiteral(", "));
}

// Presses the chosen option of each set and then each other option in turn; after every press the
// pressed option is the only one chosen in its set and every other set is as it was. Twice over
// the sets: in the second round every set that can have a choice has one.
void pressEveryOption(QWidget& window, QStringList& faults)
{
    const QString name = window.objectName();
    const QList<QList<QRadioButton*>> sets = optionSets(window);
    QList<QRadioButton*> all;
    for (const auto& set : sets)
        all += set;
    QPointer<QWidget> alive(&window);
    auto pressSet = [&](const QList<QRadioButton*>& set) {
        QList<QRadioButton*> order;
        for (QRadioButton* o : set)
            o->isChecked() ? order.prepend(o) : order.append(o);
        for (QRadioButton* pressed : order) {
            if (!alive || !pressed->isEnabled() || !pressed->isVisibleTo(&window))
                continue;
            QHash<QRadioButton*, bool> before;
            for (QRadioButton* o : all)
                before.insert(o, o->isChecked());
            QTest::mouseClick(pressed, Qt::LeftButton);
            if (!alive)
                return;
            for (QRadioButton* o : set) {
                if (o->isChecked() != (o == pressed)) {
                    faults << name + ": after a press on \"" + pressed->text() + "\": " + describe(set);
                    break;
                }
            }
            for (QRadioButton* o : all)
                if (!set.contains(o) && o->isChecked() != before.value(o))
                    faults << name + ": a press on \"" + pressed->text() + "\" changed \"" + o->text() + "\"";
        }
    };
    for (int round = 0; round < 2; ++round)
        for (const auto& set : sets)
            pressSet(set);
}

} // namespace

using OptionSets = DemoMainWindow;

// Every window the menu opens (and the scan window, which the payment window opens) is swept.
TEST_F(OptionSets, APressKeepsExactlyThePressedOptionOfItsSetAndNoOtherSetChanges)
{
    QStringList faults;
    QSet<QString> swept;
    int optionsPressed = 0;
    auto sweep = [&](QWidget& w) {
        if (swept.contains(w.objectName()))
            return;
        swept.insert(w.objectName());
        optionsPressed += int(w.findChildren<QRadioButton*>().size());
        pressEveryOption(w, faults);
    };
    windows().setModalRunner([&](QWidget& w) {
        w.show();
        sweep(w);
        windows().unload(&w);
    });
    auto sweepLoaded = [&] {
        for (QWidget* w : windows().loadedWindows())
            sweep(*w);
        windows().closeAllExcept();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (const MenuEntry& e : menuTable()) {
        if (!e.click)
            continue;
        SCOPED_TRACE(e.name);
        e.click();
        sweepLoaded();
    }
    windows().showModal<frmScanData>();
    sweepLoaded();

    EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "");
    // The sweep reached the windows with options, the second notices among them.
    EXPECT_TRUE(swept.contains(QStringLiteral("frmREPrintSecondNotices")));
    EXPECT_TRUE(swept.contains(QStringLiteral("frmPCPrintSecondNotices")));
    EXPECT_GT(optionsPressed, 40);
}
