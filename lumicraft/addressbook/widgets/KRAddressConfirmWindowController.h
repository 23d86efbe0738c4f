#pragma once

#include "KRBaseWindowController.h"

#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class KRAddressConfirmWindowController;
}

// A sheet asking one question with two answers: what to do with an empty address book (create an
// address: 0, import: 1), or whether to go on to resetting the print logs (same codes).
class KRAddressConfirmWindowController : public KRBaseWindowController
{
    Q_OBJECT

public:
    explicit KRAddressConfirmWindowController(QObject* parent = nullptr);
    ~KRAddressConfirmWindowController() override;

    void showNoAddressConfirmWindow(std::function<void(int returnCode)> completion);
    void showPrintLogRestConfirmWindow(std::function<void(int returnCode)> completion);

    const QString& message() const { return mMessage; }

    void newCreateButtonDidClick() { endModalSheet(0); }
    void importButtonDidClick() { endModalSheet(1); }

protected:
    void setupWindow(QDialog* window) override;
    void windowDidLoad() override;

private:
    // The question and the captions of its two buttons (codes 0 and 1), as localisation keys.
    struct Question
    {
        QString messageKey;
        QString firstButtonKey;
        QString secondButtonKey;
    };
    void showQuestion(const Question& question, std::function<void(int)> completion);
    void applyQuestion();

    std::unique_ptr<Ui::KRAddressConfirmWindowController> mUi;
    Question mQuestion;
    QString mMessage;
};
