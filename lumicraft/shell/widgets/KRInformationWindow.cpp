/*
 * Runs a notice page in a sheet and decides where each navigation out of it goes. Showing the
 * sheet first builds its window and web pane, then begins the sheet, then loads the page. From
 * then on the pane asks decidePolicyForNavigation, which notes the link followed in mRedirectURL;
 * the closing block reads it once the sheet has ended.
 */
#include "KRInformationWindow.h"

#include "KRApplicationManager.h"
#include "KRScheme.h"
#include "KRUtil.h"
#include "network/KRNetworkUtils.h"
#include "network/KRWebLinks.h"
#include "ui_KRInformationWindow.h"

#include <QDialog>

namespace {

// As a link from anywhere else: an edited design is asked about before the link replaces it. Other
// operations only close the sheet.
void openWithApplicationManager(const KRScheme& scheme)
{
    KRApplicationManager::sharedManager().followLink(scheme);
}

KRInformationWindow::SchemeHandler& schemeHandler()
{
    // Shared by all the sheets and made on first use, so it is ready whenever a handler is set or
    // called.
    static KRInformationWindow::SchemeHandler handler = openWithApplicationManager;
    return handler;
}

}  // namespace

KRInformationWindow::KRInformationWindow(QObject* parent)
    : KRBaseWindowController(parent)
{
    setWindowTitle(QStringLiteral("information_title"));
}

KRInformationWindow::~KRInformationWindow() = default;

void KRInformationWindow::setSchemeHandler(SchemeHandler handler)
{
    // An empty handler brings the default back, so the stored one can be called without a check.
    schemeHandler() = handler ? std::move(handler) : SchemeHandler(openWithApplicationManager);
}

bool KRInformationWindow::present(const QUrl& page, std::function<void(const std::optional<QString>& redirectURL)> closed)
{
    auto* sheet = new KRInformationWindow;
    // The sheet is deleted later, not at once, because this runs from within its own ending.
    // `closed` must be callable, as it is not checked here.
    const bool shown = sheet->showInformationWindow(page, [sheet, closed](const std::optional<QString>& redirectURL) {
        closed(redirectURL);
        sheet->deleteLater();
    });
    // The sheet never began, so its closing block will not run and cannot delete it.
    if (!shown)
        delete sheet;
    return shown;
}

void KRInformationWindow::setupWindow(QDialog* window)
{
    mUi = std::make_unique<Ui::KRInformationWindow>();
    mUi->setupUi(window);
    connect(mUi->closeButton, &QPushButton::clicked, this, &KRInformationWindow::closeDidClick);
}

void KRInformationWindow::windowDidLoad()
{
    // Without a pane the member stays null, which showInformationWindow takes as its sign to give
    // up.
    mInformationWebView = KRWebPaneFactory::shared().create(mUi->webArea);
    if (!mInformationWebView)
        return;
    mUi->webLayout->addWidget(mInformationWebView);
    mInformationWebView->setNavigationPolicy(
        [this](const QUrl& url, KRWebPane::Navigation navigation) { return decidePolicyForNavigation(url, navigation); });
}

bool KRInformationWindow::showInformationWindow(const QUrl& url,
                                                std::function<void(const std::optional<QString>& redirectURL)> block)
{
    mInformationURL = url;
    // A link followed in an earlier showing must not be reported for this one.
    mRedirectURL.reset();
    window();
    if (!mInformationWebView)
        return false;
    // mRedirectURL is read when the sheet ends, not now, so the block gets the last link followed,
    // or none.
    beginModalSheet([this, block](KRModalResponse) {
        if (block)
            block(mRedirectURL);
    });
    initInfomationHTML();
    return true;
}

void KRInformationWindow::initInfomationHTML()
{
    mInformationWebView->load(mInformationURL);
}

bool KRInformationWindow::decidePolicyForNavigation(const QUrl& url, KRWebPane::Navigation navigation)
{
    // The program's own scheme is tried first: as it is no web address, the checks below would
    // drop it. The link is noted before the sheet ends, since the closing block reads it.
    if (const auto scheme = KRScheme::initWithURL(url)) {
        mRedirectURL = scheme->url();
        executeURLScheme(*scheme);
        return false;
    }
    // Navigation that is neither a link click nor another kind handled below stays in the pane, if
    // it is a web address.
    if (navigation == KRWebPane::Navigation::Other)
        return KRWebLinks::isWebAddress(url);
    if (!KRWebLinks::isWebAddress(url))
        return false;
    // Other kinds that reach this point open the browser too, but only a clicked link is reported.
    if (navigation == KRWebPane::Navigation::LinkClick)
        mRedirectURL = url.toString(QUrl::FullyEncoded);
    KRNetworkUtils::openInBrowserWithURL(url);
    return false;
}

void KRInformationWindow::executeURLScheme(const KRScheme& scheme)
{
    // The queued step holds its own copy of the scheme, because the reference points to a local of
    // decidePolicyForNavigation that is gone by then. The handler is looked up only when the step
    // runs.
    endModalSheet(KRModalResponse::ok);
    // Carried out on the next turn of the main loop, once the web pane's navigation call has
    // returned: the save question may turn the loop while the ended sheet and its pane are deleted.
    KRUtil::executeOnNextMainTurn(nullptr, [scheme] { schemeHandler()(scheme); });
}

void KRInformationWindow::closeDidClick()
{
    endModalSheet(KRModalResponse::ok);
}
