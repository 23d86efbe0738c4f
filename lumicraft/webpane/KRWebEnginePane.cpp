#include "KRWebEnginePane.h"

#include "KRLocalization.h"
#include "KRWebEngineViews.h"
#include "network/KRWebLinks.h"

#include <QLabel>
#include <QStackedLayout>
#include <QTimer>

KRWebEnginePane::KRWebEnginePane(KRWebEngineViews& views, QWidget* parent)
    : KRWebPane(parent)
    , mViews(views)
    , mLayout(new QStackedLayout(this))
    , mMessage(new QLabel(KRLocalizedString(QStringLiteral("webpane_cannot_show_page")), this))
{
    mLayout->setContentsMargins(0, 0, 0, 0);
    mView = views.createView(
        this, [this](const QUrl& url, Navigation navigation) { return acceptNavigation(url, navigation); },
        [this](bool ok) { loadDidEnd(ok); });
    mMessage->setObjectName(QStringLiteral("webPaneMessage"));
    mMessage->setAlignment(Qt::AlignCenter);
    mMessage->setWordWrap(true);
    mLayout->addWidget(mView);
    mLayout->addWidget(mMessage);
}

KRWebEnginePane::~KRWebEnginePane()
{
    // The view goes first: its page asks this pane until it ends.
    delete mView;
}

void KRWebEnginePane::load(const QUrl& url)
{
    // The pane's own loads are https (or this computer's own http) only.
    if (!KRWebLinks::isSecureWebAddress(url)) {
        QTimer::singleShot(0, this, [this] { loadDidEnd(false); });
        return;
    }
    mLayout->setCurrentWidget(mView);
    mViews.load(mView, url);
}

bool KRWebEnginePane::isShowingMessage() const
{
    return mLayout->currentWidget() == mMessage;
}

void KRWebEnginePane::loadDidEnd(bool ok)
{
    mLayout->setCurrentWidget(ok ? mView : static_cast<QWidget*>(mMessage));
    emit loadFinished(ok);
}
