#pragma once

#include "KRBaseWindowController.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class KRUsageSituationSurveyWindow;
}

// Asks whether usage may be reported: a title, the explanation with the two privacy-policy links,
// and Yes and No. Yes switches analytics consent on, No switches it off (which also forgets every
// queued record); closing the window otherwise leaves consent as it was. An answer the settings file
// does not take is told once the window has closed, naming the file and why. The links go to the
// desktop's browser (http and https only). Made by its caller for one showing. Main thread only.
class KRUsageSituationSurveyWindow : public KRBaseWindowController
{
    Q_OBJECT
public:
    explicit KRUsageSituationSurveyWindow(QObject* parent = nullptr);
    ~KRUsageSituationSurveyWindow() override;

    // Runs the window application-modally; once it has closed, stores this version as the one the
    // window was last shown for, tells an answer that could not be stored, then calls didClose (may
    // be empty).
    void showUsageSituationSurveyWindow(std::function<void()> didClose);

    void buttonYesAction();
    void buttonNoAction();

    // The explanation as shown: the seven localised parts and the two policy addresses.
    static QString explanationText();

protected:
    void setupWindow(QDialog* window) override;
    void windowDidLoad() override;

private:
    void storeAnswer(bool consent);

    std::unique_ptr<Ui::KRUsageSituationSurveyWindow> mUi;
    std::optional<QString> mAnswerNotStored;  // why the answer could not be stored
};
