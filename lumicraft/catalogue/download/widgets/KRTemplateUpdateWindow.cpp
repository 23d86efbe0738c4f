/*
 * Builds the update offer from a message, a read-only list of template names and two buttons. The
 * mode given to the constructor decides which message appears and whether the list is visible.
 * Both texts are read from the manager while setupWindow creates the controls, so a later change
 * to the update list does not alter an open sheet.
 */
#include "KRTemplateUpdateWindow.h"

#include "KRLocalization.h"
#include "download/KRTemplateDownloadManager.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr double bytesPerMegabyte = 1024.0 * 1024.0;
}

KRTemplateUpdateWindow::KRTemplateUpdateWindow(KRTemplateUpdateMode updateMode, const KRTemplateDownloadManager& manager,
                                               QObject* parent)
    : KRBaseWindowController(parent)
    , mUpdateMode(updateMode)
    , mManager(manager)
{
    setWindowTitle(QStringLiteral("app_full_name"));
}

void KRTemplateUpdateWindow::setupWindow(QDialog* window)
{
    window->setMinimumWidth(460);
    auto* layout = new QVBoxLayout(window);
    mUpdateMessageTextField = new QLabel(updateMessageText(), window);
    mUpdateMessageTextField->setWordWrap(true);
    layout->addWidget(mUpdateMessageTextField);
    mUpdateTemplatesTextView = new QPlainTextEdit(updateTemplatesText(), window);
    mUpdateTemplatesTextView->setReadOnly(true);
    mUpdateTemplatesTextView->setMaximumHeight(140);
    // The list is created in both modes, so the pointer is valid either way; for an application
    // update it is empty and hidden.
    mUpdateTemplatesTextView->setVisible(mUpdateMode == KRTemplateUpdateMode::templates);
    layout->addWidget(mUpdateTemplatesTextView);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    mRemindLaterButton = new QPushButton(KRLocalizedString(QStringLiteral("title_template_later")), window);
    mUpdateNowButton = new QPushButton(KRLocalizedString(QStringLiteral("button_template_update_now")), window);
    // Return then accepts the update without the button having to be clicked.
    mUpdateNowButton->setDefault(true);
    buttons->addWidget(mRemindLaterButton);
    buttons->addWidget(mUpdateNowButton);
    layout->addLayout(buttons);
    connect(mUpdateNowButton, &QPushButton::clicked, this, &KRTemplateUpdateWindow::updateNowButtonDidClicked);
    connect(mRemindLaterButton, &QPushButton::clicked, this, &KRTemplateUpdateWindow::remindLaterButtonDidClicked);
}

QString KRTemplateUpdateWindow::updateMessageText() const
{
    if (mUpdateMode != KRTemplateUpdateMode::templates)
        return KRLocalizedString(QStringLiteral("title_application_update"));
    // Rounded up, so a small download is not announced as 0: 2,621,440 bytes are 2.5 megabytes and
    // show as 3, and a single byte shows as 1.
    const auto megabytes = qint64(std::ceil(mManager.updateListDownloadSize() / bytesPerMegabyte));
    // The localized text marks the number with "%@", which QString::arg does not recognise, hence
    // the plain replacement.
    return KRLocalizedString(QStringLiteral("title_template_download")).replace(QStringLiteral("%@"), QString::number(megabytes));
}

QString KRTemplateUpdateWindow::updateTemplatesText() const
{
    if (mUpdateMode != KRTemplateUpdateMode::templates)
        return {};
    QString text;
    // An entry without a display name still gets its line, with the bullet alone, so the number of
    // lines matches the number of entries.
    for (const auto& entry : mManager.updateList())
        text += QStringLiteral("・%1\n").arg(entry->displayTemplateName().value_or(QString()));
    return text;
}
