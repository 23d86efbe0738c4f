#include "KRWebEngineViewWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWindow>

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

QWindow* KRWebEngineViewWindow::frame()
{
    if (mFrame)
        return mFrame;
    mFrame = new QWindow;
    // A size given here makes this window's size one set by its owner, which the toolkit keeps
    // when the window shows again; else each show would shrink it to its preferred size.
    resize(mPane->size());
    winId();
    windowHandle()->setParent(mFrame);
    const auto followSize = [this] { resize(mFrame->size()); };
    connect(mFrame, &QWindow::widthChanged, this, followSize);
    connect(mFrame, &QWindow::heightChanged, this, followSize);
    connect(mFrame, &QWindow::visibleChanged, this, &QWidget::setVisible);
    return mFrame;
}

void KRWebEngineViewWindow::keyPressEvent(QKeyEvent* event)
{
    QCoreApplication::sendEvent(mPane, event);
}

void KRWebEngineViewWindow::keyReleaseEvent(QKeyEvent* event)
{
    QCoreApplication::sendEvent(mPane, event);
}
