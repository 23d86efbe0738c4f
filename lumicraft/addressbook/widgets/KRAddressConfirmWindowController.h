#pragma once

#include "KRBaseWindowController.h"

#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class KRAddressConfirmWindowController;
}

// A sheet asking one question with two answers: what to do with an empty address book (create an
// address: cancel, import: OK), or whether to go on to resetting the print logs (same responses).
class KRAddressConfirmWindowController : public KRBaseWindowController
{
    Q_OBJECT

public:
    explicit KRAddressConfirmWindowController(QObject* parent = nullptr);
    ~KRAddressConfirmWindowController() override;

    void showNoAddressConfirmWindow(std::function<void(KRModalResponse response)> completion);
    void showPrintLogRestConfirmWindow(std::function<void(KRModalResponse response)> completion);

    const QString& message() const { return mMessage; }

    void newCreateButtonDidClick() { endModalSheet(KRModalResponse::cancel); }
    void importButtonDidClick() { endModalSheet(KRModalResponse::ok); }

protected:
    void setupWindow(QDialog* window) override;
    void windowDidLoad() override;

private:
    // The question and the captions of its two buttons (cancel and OK), as localisation keys.
    struct Question
    {
        QString messageKey;
        QString firstButtonKey;
        QString secondButtonKey;
    };
    void showQuestion(const Question& question, std::function<void(KRModalResponse)> completion);
    void applyQuestion();

    std::unique_ptr<Ui::KRAddressConfirmWindowController> mUi;
    Question mQuestion;
    QString mMessage;
};
