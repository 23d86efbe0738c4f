/*
 * Puts the usage-reporting question to the user and turns a click on Yes or No into a stored
 * consent setting. The explanation is assembled as plain text, then converted line by line to HTML
 * so that the two policy addresses become links. Each button stores its answer before it ends the
 * modal run, because a failed store leaves its message in mAnswerNotStored, which is read once
 * that run is over.
 */
#include "KRUsageSituationSurveyWindow.h"

#include "KRAlertController.h"
#include "KRConfig.h"
#include "KRLocalization.h"
#include "KRUtil.h"
#include "WNError.h"
#include "network/KRNetworkUtils.h"
#include "ui_KRUsageSituationSurveyWindow.h"

#include <QTextBrowser>
#include <QUrl>

namespace {

// The analytics service's own privacy policy: one address for every language (a build setting).
const QString analyticsPrivacyPolicyUrl = QStringLiteral(LUMICRAFT_ANALYTICS_PRIVACY_URL);

// One line of the explanation as HTML: an http or https address becomes a link, anything else text.
QString htmlLine(const QString& line)
{
    // Strict parsing takes the line as a whole, so an address in the middle of a sentence stays
    // plain text.
    const QUrl url(line, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), line.toHtmlEscaped());
    return line.toHtmlEscaped();
}

}  // namespace

KRUsageSituationSurveyWindow::KRUsageSituationSurveyWindow(QObject* parent)
    : KRBaseWindowController(parent)
{
}

// Defined here, where the generated Ui class is complete, because unique_ptr has to delete it.
KRUsageSituationSurveyWindow::~KRUsageSituationSurveyWindow() = default;

QString KRUsageSituationSurveyWindow::explanationText()
{
    // The nine-argument arg() fills all placeholders in one pass, so a sequence such as %20 in an
    // address is not taken for a placeholder. Each address gets a line to itself, which htmlLine()
    // needs to make it a link.
    return QStringLiteral("%1\n%2\n\n%3\n%4\n\n%5\n%6\n\n%7\n%8\n\n%9")
        .arg(KRLocalizedString(QStringLiteral("usage_situation_survey_1")),
             KRLocalizedString(QStringLiteral("usage_situation_survey_2")),
             KRLocalizedString(QStringLiteral("usage_situation_survey_3")), analyticsPrivacyPolicyUrl,
             KRLocalizedString(QStringLiteral("usage_situation_survey_4")),
             KRLocalizedString(QStringLiteral("usage_situation_survey_5")),
             KRLocalizedString(QStringLiteral("usage_situation_survey_6")),
             KRLocalizedString(QStringLiteral("varnel_policy_url")),
             KRLocalizedString(QStringLiteral("usage_situation_survey_7")));
}

void KRUsageSituationSurveyWindow::setupWindow(QDialog* window)
{
    mUi = std::make_unique<Ui::KRUsageSituationSurveyWindow>();
    mUi->setupUi(window);
    connect(mUi->buttonYes, &QPushButton::clicked, this, &KRUsageSituationSurveyWindow::buttonYesAction);
    connect(mUi->buttonNo, &QPushButton::clicked, this, &KRUsageSituationSurveyWindow::buttonNoAction);
    connect(mUi->textView, &QTextBrowser::anchorClicked, this,
            [](const QUrl& url) { KRNetworkUtils::openInBrowserWithURL(url); });
}

void KRUsageSituationSurveyWindow::windowDidLoad()
{
    const QString text = explanationText();
    if (text.isEmpty())
        return;
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.append(htmlLine(line));
    mUi->textView->setHtml(lines.join(QStringLiteral("<br>")));
}

void KRUsageSituationSurveyWindow::showUsageSituationSurveyWindow(std::function<void()> didClose)
{
    showModalWindow();
    // Reached however the window was closed, so a survey dismissed without an answer also counts
    // as shown.
    KRConfig::setDisplayedUsageSituationSurveyVersion(KRUtil::currentKRV());
    if (mAnswerNotStored)
        KRAlertController::alertInMainThred(KRLocalizedString(QStringLiteral("alert_consent_not_saved")), *mAnswerNotStored);
    if (didClose)
        didClose();
}

void KRUsageSituationSurveyWindow::storeAnswer(bool consent)
{
    WNError error;
    // Holding a value at all marks the failure, so even an empty message still raises the alert.
    if (!KRConfig::usageSituationSurveyEnabled(consent, &error))
        mAnswerNotStored = error.message;
}

void KRUsageSituationSurveyWindow::buttonYesAction()
{
    storeAnswer(true);
    stopModal(KRModalResponse::ok);
}

void KRUsageSituationSurveyWindow::buttonNoAction()
{
    storeAnswer(false);
    stopModal(KRModalResponse::cancel);
}
