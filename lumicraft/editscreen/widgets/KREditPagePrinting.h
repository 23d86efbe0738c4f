#pragma once

#include "KREditPageManagers.h"
#include "KRPrintLaunchHost.h"
#include "KRPrinterSettingSession.h"

#include <memory>

class KREditPageTestPrintPages;
class KRPageListPrintSource;
class KRPrintLaunch;
class KRTestPrintWindowController;

// Printing from the edit page: the print launch over the page list and the test print of the current
// page (every page of a two-sided card), and the edit session as the print launch and the print
// settings panel see it. Main thread only.
class KREditPagePrinting : public KRPrintLaunchHost, public KRPrinterSettingSession
{
public:
    explicit KREditPagePrinting(const KREditPageManagers& managers);
    ~KREditPagePrinting() override;

    // Prints every page, copies times (the launch is made at the first print and kept).
    void doPrint(quint64 copies);
    // Opens the test print window over the current page, or every page of a two-sided card.
    void testPrint();
    KRTestPrintWindowController* testPrintWindow() const { return mTestPrintWindow.get(); }

    // KRPrintLaunchHost
    int currentPageIndex() const override;
    std::shared_ptr<KRTemplateInfo> pageTemplate(int index) override;
    quint64 numberOfPrintPages() const override;
    void markAddressPrinted(int index) override;
    KREditMode editMode() const override;
    bool isCardDuplexMode() const override;
    QString printJobName() const override;
    bool isEdited() const override;
    void setIsEdited(bool isEdited) override;
    void printDidSucceed() override;
    bool hasCorrectedImages() const override;
    QString analyticsEventTrigger() const override;
    QString analyticsEventType() const override;
    quint64 loadType() const override;
    quint64 openFileType() const override;

    // KRPrinterSettingSession
    bool canAutoDuplex() const override;
    QStringList availablePapaerSizeIds() const override;
    KRBorderType projectBorderType() const override;
    bool isShowDate() const override;
    bool canShowDate() const override;

private:
    KREditPageManagers mManagers;
    std::unique_ptr<KRTestPrintWindowController> mTestPrintWindow;
    std::unique_ptr<KREditPageTestPrintPages> mTestPrintPages;
    std::unique_ptr<KRPageListPrintSource> mPrintPages;
    std::unique_ptr<KRPrintLaunch> mPrintLaunch;
};
