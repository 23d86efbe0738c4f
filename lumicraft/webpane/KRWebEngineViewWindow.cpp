#include "KRWebEngineViewWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

KRWebEngineViewWindow::KRWebEngineViewWindow(QWidget* pane)
    : QWidget(nullptr, Qt::FramelessWindowHint)
    , mPane(pane)
{
    setObjectName(QStringLiteral("webPaneViewWindow"));
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
}

void KRWebEngineViewWindow::setView(QWidget* view)
{
    layout()->addWidget(view);
}

QWindow* KRWebEngineViewWindow::nativeWindow()
{
    // The container sizes the window from now on. A size given here makes it one set by its owner,
    // which the toolkit keeps when the window shows again; else each show would shrink it to its
    // preferred size while the container stays as large as before.
    resize(mPane->size());
    winId();
    return windowHandle();
}

void KRWebEngineViewWindow::keyPressEvent(QKeyEvent* event)
{
    QCoreApplication::sendEvent(mPane, event);
}

void KRWebEngineViewWindow::keyReleaseEvent(QKeyEvent* event)
{
    QCoreApplication::sendEvent(mPane, event);
}
