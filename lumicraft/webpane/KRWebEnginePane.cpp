#include "KRWebEnginePane.h"

#include "KRLocalization.h"
#include "KRWebEngineViewWindow.h"
#include "KRWebEngineViews.h"
#include "network/KRWebLinks.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

KRWebEnginePane::KRWebEnginePane(KRWebEngineViews& views, QWidget* parent)
    : KRWebPane(parent)
    , mViews(views)
    , mLayout(new QStackedLayout(this))
    , mMessage(new QLabel(KRLocalizedString(QStringLiteral("webpane_cannot_show_page")), this))
    , mProgress(new QWidget(this))
    , mProgressBar(new QProgressBar(mProgress))
{
    mLayout->setContentsMargins(0, 0, 0, 0);
    layOutProgress();
    mMessage->setObjectName(QStringLiteral("webPaneMessage"));
    mMessage->setAlignment(Qt::AlignCenter);
    mMessage->setWordWrap(true);
    mLayout->addWidget(mMessage);
    mLayout->addWidget(mProgress);
    mLayout->setCurrentWidget(mProgress);
    // The engine ends with the application object: a page still alive then outlives the profile it
    // belongs to.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &KRWebEnginePane::endView);
}

KRWebEnginePane::~KRWebEnginePane()
{
    endView();
}

// What the pane shows while its own load is under way: a line that says so over a bar of how far
// the load has come.
void KRWebEnginePane::layOutProgress()
{
    mProgress->setObjectName(QStringLiteral("webPaneProgress"));
    auto* label = new QLabel(KRLocalizedString(QStringLiteral("webpane_loading_page")), mProgress);
    label->setAlignment(Qt::AlignCenter);
    mProgressBar->setTextVisible(false);
    mProgressBar->setFixedWidth(320);
    auto* column = new QVBoxLayout(mProgress);
    column->addStretch();
    column->addWidget(label);
    column->addWidget(mProgressBar, 0, Qt::AlignHCenter);
    column->addStretch();
}

QWidget* KRWebEnginePane::engineView()
{
    // The engine's view, and with it the engine, starts with the first load, not with the pane: a
    // pane that loads nothing (no network) starts no page processes and sets up no drawing for them.
    if (!mView && !mEnded) {
        mViewWindow = new KRWebEngineViewWindow(this);
        mView = mViews.createView(
            mViewWindow, this, [this](const QUrl& url, Navigation navigation) { return acceptNavigation(url, navigation); },
            [this](int percent) { loadDidProgress(percent); }, [this](bool ok) { loadDidEnd(ok); });
        mViewWindow->setView(mView);
    }
    return mView;
}

QWidget* KRWebEnginePane::viewArea()
{
    // Made where the page first shows: the view's first load has begun, so its window is made with
    // the surface the engine draws through.
    if (!mViewArea) {
        mViewArea = QWidget::createWindowContainer(mViewWindow->frame(), this);
        mViewArea->setObjectName(QStringLiteral("webPaneViewArea"));
        mLayout->addWidget(mViewArea);
    }
    return mViewArea;
}

void KRWebEnginePane::endView()
{
    mEnded = true;
    // The view goes first: its page asks this pane until it ends. Its window goes with it, and then
    // the area that held that window, with the frame around it.
    delete mViewWindow;
    mViewWindow = nullptr;
    mView = nullptr;
    delete mViewArea;
    mViewArea = nullptr;
}

void KRWebEnginePane::load(const QUrl& url)
{
    // The pane's own loads are https (or this computer's own http) only.
    if (!KRWebLinks::isSecureWebAddress(url) || !engineView()) {
        QTimer::singleShot(0, this, [this] { loadDidEnd(false); });
        return;
    }
    // Busy until the engine tells how far the load has come.
    mProgressBar->setRange(0, 0);
    mLayout->setCurrentWidget(mProgress);
    mViews.load(mView, url);
}

void KRWebEnginePane::loadDidProgress(int percent)
{
    if (percent <= 0)
        return;
    mProgressBar->setRange(0, 100);
    mProgressBar->setValue(percent);
}

bool KRWebEnginePane::isShowingMessage() const
{
    return mLayout->currentWidget() == mMessage;
}

bool KRWebEnginePane::isShowingProgress() const
{
    return mLayout->currentWidget() == mProgress;
}

void KRWebEnginePane::loadDidEnd(bool ok)
{
    mLayout->setCurrentWidget(ok && mView ? viewArea() : static_cast<QWidget*>(mMessage));
    emit loadFinished(ok);
}
