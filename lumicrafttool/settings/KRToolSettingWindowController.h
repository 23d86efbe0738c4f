#pragma once

#include "KRToolSettingInfo.h"

#include <QDialog>

#include <memory>

class KRToolPrinterManager;
class KRToolSettingManager;
class KRToolSettingViewController;
class QTabWidget;

namespace Ui {
class KRToolSettingWindowController;
}

// The tool's settings window: one tab per setting set (Photo, Document, Clip). Each change is
// applied and saved by its tab; closing the window saves the file once more.
class KRToolSettingWindowController : public QDialog
{
    Q_OBJECT
public:
    KRToolSettingWindowController(KRToolSettingManager& settings, KRToolPrinterManager& printers,
                                  QWidget* parent = nullptr);
    ~KRToolSettingWindowController() override;

    // Runs the window modally, each tab filled from its set over the printers there are now; returns
    // when it is closed.
    void showWindow();

    KRToolSettingViewController* settingViewController(KRToolSettingInfo::Group group) const;
    QTabWidget* tabView() const;

    void done(int result) override;

private:
    std::unique_ptr<Ui::KRToolSettingWindowController> mUi;
    KRToolSettingManager& mSettings;
    KRToolPrinterManager& mPrinters;
    QList<KRToolSettingViewController*> mTabs;
};
