#include "KRWebEnginePane.h"

#include "KRLocalization.h"
#include "KRWebEngineViews.h"
#include "network/KRWebLinks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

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
    // pane that loads nothing (no network) starts no page processes.
    if (!mView && !mEnded) {
        mView = mViews.createView(
            this, [this](const QUrl& url, Navigation navigation) { return acceptNavigation(url, navigation); },
            [this](int percent) { loadDidProgress(percent); }, [this](bool ok) { loadDidEnd(ok); });
        mLayout->addWidget(mView);
    }
    return mView;
}

void KRWebEnginePane::endView()
{
    mEnded = true;
    // The view goes first: its page asks this pane until it ends.
    delete mView;
    mView = nullptr;
}

void KRWebEnginePane::load(const QUrl& url)
{
    // The pane's own loads are https (or this computer's own http) only.
    if (!KRWebLinks::isSecureWebAddress(url) || mEnded) {
        QTimer::singleShot(0, this, [this] { loadDidEnd(false); });
        return;
    }
    // Busy until the engine tells how far the load has come.
    mProgressBar->setRange(0, 0);
    mLayout->setCurrentWidget(mProgress);
    mPending = url;
    if (mView) {
        loadPending();
        return;
    }
    QWindow* undrawn = undrawnWindow();
    if (!undrawn) {
        loadPending();
        return;
    }
    if (mAwaitedWindow != undrawn) {
        if (mAwaitedWindow)
            mAwaitedWindow->removeEventFilter(this);
        mAwaitedWindow = undrawn;
        undrawn->installEventFilter(this);
    }
}

QWindow* KRWebEnginePane::undrawnWindow() const
{
    QWindow* shownIn = isWindow() ? nullptr : window()->windowHandle();
    return shownIn && shownIn->isVisible() && !shownIn->isExposed() ? shownIn : nullptr;
}

bool KRWebEnginePane::eventFilter(QObject* watched, QEvent* event)
{
    // The window draws itself as it handles its exposure: the engine starts on the turn after.
    if (watched == mAwaitedWindow && event->type() == QEvent::Expose && mAwaitedWindow->isExposed()) {
        mAwaitedWindow->removeEventFilter(this);
        mAwaitedWindow = nullptr;
        QTimer::singleShot(0, this, &KRWebEnginePane::loadPending);
    }
    return KRWebPane::eventFilter(watched, event);
}

void KRWebEnginePane::loadPending()
{
    if (mPending.isEmpty() || !engineView())
        return;
    mViews.load(mView, std::exchange(mPending, QUrl()));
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
    mLayout->setCurrentWidget(ok && mView ? mView : mMessage);
    emit loadFinished(ok);
}
