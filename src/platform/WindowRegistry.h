#pragma once

#include <QHash>
#include <QMdiArea>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QMdiSubWindow;

// Where a task window appears: inside the main window (the rule), or as a window of its own
// (modal windows, the wait window, the print preview). A window class says Separate with
//     static constexpr WindowPlacement placement = WindowPlacement::Separate;
enum class WindowPlacement { Child, Separate };

// One instance of each task window class for the whole run. Naming a window loads it when it is
// not loaded (creates it and runs its Form_Load); closing it runs its Form_Unload, if it has
// one, and deletes it, so the next use loads it afresh. Windows are told apart by their class
// name, which is also their object name.
class WindowRegistry
{
public:
    // The main window and its work area; without them (a window tested alone) child windows
    // are plain top-level windows.
    void setMainWindow(QWidget* mainWindow, QMdiArea* area);
    QWidget* mainWindow() const { return m_main; }
    QMdiArea* mdiArea() const { return m_area; }

    // The loaded instance, loading it first when needed.
    template <class W>
    W& window()
    {
        if (W* w = find<W>())
            return *w;
        W* w = new W();
        adopt(w, W::staticMetaObject.className(), placementOf<W>());
        if constexpr (requires { w->Form_Unload(); })
            setUnloadHandler(w, [w] { w->Form_Unload(); });
        // Load may close the window again (a start-up check failing); the caller still gets it.
        QPointer<W> guard(w);
        try {
            w->Form_Load();
        } catch (...) {
            // A load that failed leaves no half-filled window behind.
            if (guard)
                discard(w);
            throw;
        }
        if (guard && isLoaded(w))
            finishLoad(w);
        return *w;
    }

    // The loaded instance, or nullptr; never loads.
    template <class W>
    W* find() const
    {
        return qobject_cast<W*>(findByName(QString::fromLatin1(W::staticMetaObject.className())));
    }

    template <class W>
    bool isLoaded() const
    {
        return find<W>() != nullptr;
    }

    // Shows a window without blocking: loads it when needed, else brings it forward unchanged;
    // repaints it and gives it the focus.
    template <class W>
    W& show()
    {
        W& w = window<W>();
        if (isLoaded(&w))
            bringForward(&w);
        return w;
    }

    // The same without giving it the focus: the window that had it keeps it.
    template <class W>
    W& showWithoutFocus()
    {
        W& w = window<W>();
        if (isLoaded(&w))
            bringForward(&w, false);
        return w;
    }

    // Shows a window modally: returns when it has closed. Loads it first when needed.
    template <class W>
    void showModal()
    {
        W& w = window<W>();
        if (isLoaded(&w))
            runModal(&w);
    }

    QWidget* findByName(const QString& className) const;

    // Windows that a folder below theirs opens by class name without including them (a task
    // window's Query button opens a list window of the queries folder): the program names each
    // at start-up. Shows the window as show<W>() does; throws when no opener has that name.
    template <class W>
    void nameOpener()
    {
        m_openers.insert(QString::fromLatin1(W::staticMetaObject.className()),
                         [this]() -> QWidget* { return &show<W>(); });
    }
    QWidget* showByName(const QString& className);
    bool isLoaded(const QWidget* w) const;
    void bringForward(QWidget* w, bool giveFocus = true);
    void runModal(QWidget* w);
    // Closes (unloads) one window, as its close box does.
    void unload(QWidget* w);

    // The loaded task windows, oldest first.
    QList<QWidget*> loadedWindows() const;
    // The name of the main window's active child window; empty when there is none.
    QString activeChildName() const;
    // Closes every loaded window except those named; each runs its own unload.
    void closeAllExcept(const QStringList& keep = {});

    // How a modal window is run; tests replace it with a function that drives the window (and
    // leaves it closed), so that no test waits in a modal loop. nullptr puts the default back.
    using ModalRunner = std::function<void(QWidget&)>;
    void setModalRunner(ModalRunner runner) { m_modalRunner = std::move(runner); }

private:
    template <class W>
    static constexpr WindowPlacement placementOf()
    {
        if constexpr (requires { W::placement; })
            return W::placement;
        else
            return WindowPlacement::Child;
    }

    void adopt(QWidget* w, const char* className, WindowPlacement placement);
    void setUnloadHandler(QWidget* w, std::function<void()> handler);
    // Options made at load get their sets too; the frame fits the loaded window.
    void finishLoad(QWidget* w);
    void moveFocusInto(QWidget* w);
    void forget(QWidget* w);
    void discard(QWidget* w);
    QMdiSubWindow* subWindowOf(const QWidget* w) const;
    // The loaded child window that was active last before sub, or nullptr.
    QMdiSubWindow* activeBefore(const QMdiSubWindow* sub) const;
    // Hides a closing window; when it was the active child, the one active before it comes back.
    void hideClosing(QWidget* w);

    friend class WindowUnloadWatcher;
    void windowClosing(QWidget* w);

    QPointer<QWidget> m_main;
    QPointer<QMdiArea> m_area;
    QList<QPointer<QWidget>> m_loaded;
    // The child windows in the order they were last activated, the latest last.
    QList<QPointer<QMdiSubWindow>> m_activated;
    QMetaObject::Connection m_activation;
    QHash<QWidget*, std::function<void()>> m_unload;
    QHash<QWidget*, class QEventLoop*> m_modalLoops;
    ModalRunner m_modalRunner;
    QHash<QString, std::function<QWidget*()>> m_openers;
};

// The program's windows.
WindowRegistry& windows();

// Sizes a child window's frame around the window it holds (windows size themselves in twips).
void fitSubWindowToWidget(QMdiSubWindow* sub);

// Short forms for the common case.
template <class W>
W& Window()
{
    return windows().window<W>();
}

template <class W>
W& ShowWindow()
{
    return windows().show<W>();
}
