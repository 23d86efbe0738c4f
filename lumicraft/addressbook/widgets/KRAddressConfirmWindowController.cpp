/*
 * Puts a question with two answer buttons on a modal sheet and passes the chosen response to the
 * caller's completion. The two public show methods differ in the localisation keys they hand to
 * showQuestion, which stores the question and opens the sheet. The button captions are set by
 * applyQuestion, either from windowDidLoad or, when the window exists already, straight from
 * showQuestion.
 */
#include "KRAddressConfirmWindowController.h"

#include "KRLocalization.h"

#include "ui_KRAddressConfirmWindowController.h"

KRAddressConfirmWindowController::KRAddressConfirmWindowController(QObject* parent)
    : KRBaseWindowController(parent)
{
}

KRAddressConfirmWindowController::~KRAddressConfirmWindowController() = default;

void KRAddressConfirmWindowController::showNoAddressConfirmWindow(std::function<void(KRModalResponse)> completion)
{
    showQuestion({QStringLiteral("address_confirm_message"), QStringLiteral("address_confirm_new"),
                  QStringLiteral("address_confirm_import")},
                 std::move(completion));
}

void KRAddressConfirmWindowController::showPrintLogRestConfirmWindow(std::function<void(KRModalResponse)> completion)
{
    // The second button goes on, as "import" does for the empty address book.
    showQuestion({QStringLiteral("address_confirm_printlog"), QStringLiteral("cancel"), QStringLiteral("ok")},
                 std::move(completion));
}

void KRAddressConfirmWindowController::showQuestion(const Question& question, std::function<void(KRModalResponse)> completion)
{
    // The question is stored before the sheet begins, because windowDidLoad reads it from the
    // members.
    mQuestion = question;
    mMessage = KRLocalizedString(question.messageKey);
    // mUi is null until setupWindow has run, so a first question waits for windowDidLoad. On a
    // later call the widgets still carry the previous captions and must be replaced here.
    if (mUi)
        applyQuestion();
    // The completion is moved into the sheet's handler, which keeps it alive after this call
    // returns. An empty completion is allowed.
    beginModalSheet([completion = std::move(completion)](KRModalResponse response) {
        if (completion)
            completion(response);
    });
}

void KRAddressConfirmWindowController::setupWindow(QDialog* window)
{
    mUi = std::make_unique<Ui::KRAddressConfirmWindowController>();
    mUi->setupUi(window);
    connect(mUi->newCreateButton, &QPushButton::clicked, this, &KRAddressConfirmWindowController::newCreateButtonDidClick);
    connect(mUi->importButton, &QPushButton::clicked, this, &KRAddressConfirmWindowController::importButtonDidClick);
}

void KRAddressConfirmWindowController::windowDidLoad()
{
    applyQuestion();
}

void KRAddressConfirmWindowController::applyQuestion()
{
    mUi->messageLabel->setText(mMessage);
    mUi->newCreateButton->setText(KRLocalizedString(mQuestion.firstButtonKey));
    mUi->importButton->setText(KRLocalizedString(mQuestion.secondButtonKey));
}
