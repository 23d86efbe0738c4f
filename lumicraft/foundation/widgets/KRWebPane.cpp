#include "KRWebPane.h"

#include "KRInstalledService.h"
#include "network/KRWebLinks.h"

bool KRWebPane::acceptNavigation(const QUrl& url, Navigation navigation) const
{
    // What the pane would load itself is https (or this computer's own http) whatever the policy;
    // the program's own links still go to the policy.
    if (navigation == Navigation::Other && KRWebLinks::isWebAddress(url) && !KRWebLinks::isSecureWebAddress(url))
        return false;
    if (mPolicy)
        return mPolicy(url, navigation);
    return navigation == Navigation::Other && KRWebLinks::isWebAddress(url);
}

namespace {
class NoWebPanes : public KRWebPaneFactory
{
public:
    KRWebPane* create(QWidget*) override { return nullptr; }
    bool isAvailable() const override { return false; }
};
}  // namespace

KRWebPaneFactory& KRWebPaneFactory::shared()
{
    static NoWebPanes none;
    const auto installed = KRInstalledService<KRWebPaneFactory>::installed();
    return installed ? *installed : none;
}

void KRWebPaneFactory::install(std::shared_ptr<KRWebPaneFactory> factory)
{
    KRInstalledService<KRWebPaneFactory>::install(std::move(factory));
}
