#include "KRWebEnginePane.h"

#include "KRWebEngineViews.h"

#include <QVBoxLayout>

KRWebEnginePane::KRWebEnginePane(KRWebEngineViews& views, QWidget* parent)
    : KRWebPane(parent)
    , mViews(views)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mView = views.createView(
        this, [this](const QUrl& url, Navigation navigation) { return acceptNavigation(url, navigation); },
        [this](bool ok) { emit loadFinished(ok); });
    layout->addWidget(mView);
}

KRWebEnginePane::~KRWebEnginePane()
{
    // The view goes first: its page asks this pane until it ends.
    delete mView;
}

void KRWebEnginePane::load(const QUrl& url)
{
    mViews.load(mView, url);
}
