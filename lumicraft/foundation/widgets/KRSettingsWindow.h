#pragma once

#include "KRBaseWindowController.h"

#include <QPointer>

#include <memory>

class KRSettings;
class KRUsageSituationSurveyWindow;
struct WNError;
namespace Ui {
class KRSettingsWindow;
}

// What the preferences window tells its owner: a setting was stored, or the analytics consent
// changed. Both do nothing unless overridden.
class KRSettingsWindowDelegate
{
public:
    virtual ~KRSettingsWindowDelegate() = default;
    virtual void settingDidChange() { }
    virtual void usageSituationSurveyDidChange() { }
};

// The preferences window (not modal): shows the user's settings record and stores every change at
// once in the shared settings, each change read into a fresh record, then tells the delegate
// settingDidChange once. The reporting switch works on the analytics consent instead: switching it
// off withdraws consent (and forgets the queued records), switching it on asks in the consent
// window; the delegate hears usageSituationSurveyDidChange only when consent really changed.
// A change the settings file refuses (a folder or a pipe stands there, it cannot be written), consent
// withdrawn there among them, is told once per window, naming the file and why, and the controls then
// show what is stored.
// Main thread only.
class KRSettingsWindow : public KRBaseWindowController
{
    Q_OBJECT
public:
    explicit KRSettingsWindow(QObject* parent = nullptr);
    ~KRSettingsWindow() override;

    void setDelegate(KRSettingsWindowDelegate* delegate) { mDelegate = delegate; }
    // Builds the window from the current settings and shows it.
    void showWindow();
    void close();

    // Stores the record, then tells the delegate. When it cannot be stored, the first time in this
    // window says so, and the controls go back to what is stored.
    void saveSetting(const std::shared_ptr<KRSettings>& settings);

    // ---- Control actions
    void buttonActionPhotoAutoPlacement();
    void fontPopupAction();
    void sizePopupAction();
    void textColorAction();
    void textEdgeColorAction();
    void buttonActionShowTime();
    void buttonActionShowRuler();
    void stepperChangeValue(double value);
    void buttonActionTemplateUpdate();
    void photoSaveFormatAction();
    void buttonActionUsage();

    // The consent window while it is shown from here.
    KRUsageSituationSurveyWindow* usageWindow() const { return mUsageWindow.get(); }

protected:
    void setupWindow(QDialog* window) override;
    void windowDidLoad() override;

private:
    void showDateSample();
    void selectFont(const std::shared_ptr<KRSettings>& settings);
    void refreshUsageButton();
    // Tells the first change of this window that could not be stored, and why.
    void tellNotStored(const WNError& error);

    std::unique_ptr<Ui::KRSettingsWindow> mUi;
    std::unique_ptr<KRUsageSituationSurveyWindow> mUsageWindow;
    KRSettingsWindowDelegate* mDelegate = nullptr;
    bool mToldNotStored = false;
};
