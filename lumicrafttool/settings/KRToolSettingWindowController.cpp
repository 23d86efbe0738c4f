/*
 * Builds a modal dialog with a tab for each setting set and refreshes them all each time it is
 * shown. The tabs share the two managers passed in by reference, which must outlive the window.
 * showWindow() is the way in, as it renews the printer list before the tabs read it; done() is the
 * way out.
 */
#include "KRToolSettingWindowController.h"

#include "KRLocalization.h"
#include "KRToolPrinterManager.h"
#include "KRToolSettingManager.h"
#include "KRToolSettingViewController.h"
#include "ui_KRToolSettingWindowController.h"

KRToolSettingWindowController::KRToolSettingWindowController(KRToolSettingManager& settings, KRToolPrinterManager& printers,
                                                             QWidget* parent)
    : QDialog(parent)
    , mUi(std::make_unique<Ui::KRToolSettingWindowController>())
    , mSettings(settings)
    , mPrinters(printers)
{
    mUi->setupUi(this);
    setWindowTitle(KRLocalizedString(QStringLiteral("setting_title")));
    struct Tab
    {
        KRToolSettingInfo::Group group;
        const char* label;
        const char* toolTip;
    };
    // The order must follow the numbers of the Group values, because settingViewController() uses
    // a group's number as the place in mTabs.
    const Tab tabs[] = {{KRToolSettingInfo::Group::Photo, "SettingTabLabel_Photo", "SettingTabToolTip_Photo"},
                        {KRToolSettingInfo::Group::Document, "SettingTabLabel_Document", "SettingTabToolTip_Document"},
                        {KRToolSettingInfo::Group::Clip, "clip_title", "SettingTabToolTip_Clip"}};
    for (const Tab& tab : tabs) {
        // Made without a parent; addTab() takes it over, so the tab widget deletes it.
        auto* controller = new KRToolSettingViewController(tab.group, settings, printers);
        const int index = mUi->tabView->addTab(controller, KRLocalizedString(QLatin1String(tab.label)));
        mUi->tabView->setTabToolTip(index, KRLocalizedString(QLatin1String(tab.toolTip)));
        mTabs << controller;
    }
}

KRToolSettingWindowController::~KRToolSettingWindowController() = default;

void KRToolSettingWindowController::showWindow()
{
    // A queue removed since the list was last read shows as not available, one added as a choice.
    mPrinters.updateSelectablePrinterList();
    for (KRToolSettingViewController* tab : mTabs)
        tab->reloadSetting();
    exec();
}

KRToolSettingViewController* KRToolSettingWindowController::settingViewController(KRToolSettingInfo::Group group) const
{
    // value() gives null for a number outside the list.
    return mTabs.value(static_cast<int>(group));
}

QTabWidget* KRToolSettingWindowController::tabView() const
{
    return mUi->tabView;
}

// Accepting, rejecting and closing a visible dialog all pass through here, so one override covers
// them.
void KRToolSettingWindowController::done(int result)
{
    mSettings.saveSetting();
    QDialog::done(result);
}
