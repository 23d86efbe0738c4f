#pragma once

#include <QPointer>
#include <QWidget>

class QWindow;

// The native window of its own that the web engine's view shows in, set into the web pane through
// a window container. The engine draws through a surface of another kind than the program's
// windows have; were the view a plain child of the pane, the first view would make the toolkit make
// the native window of the pane's whole window anew, black until it has drawn. In a window of its
// own only this window has that surface, and the window that holds the pane keeps its own.
// This widget's window sits in a plain window (the frame) that the pane's container holds and that
// it follows in size and in being shown. A widget's window set straight into another widget's
// window would count as part of it: a click on the page would give the keyboard to the window
// around it. In the frame, the page's window takes the keyboard when clicked, and the window that
// holds the pane stays the active window (its shortcuts work over the page).
// It is a window without a parent widget: its owner (the pane) deletes it, before the container.
// Keys the page leaves go on to the pane, as they would from a view inside it. Main thread only.
class KRWebEngineViewWindow : public QWidget
{
public:
    explicit KRWebEngineViewWindow(QWidget* pane);

    // Fills the window with view (a widget without a parent yet, or a child of this window).
    void setView(QWidget* view);
    // The frame to set into the pane's container, which takes it. It is made on the first call:
    // once the view has made its drawing widget (its first load has begun), so that this widget's
    // window is made with the surface the engine needs.
    QWindow* frame();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QWidget* mPane;
    QPointer<QWindow> mFrame;
};
