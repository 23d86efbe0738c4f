// The disc print over the real printer manager: a simulated native printer with a disc tray gives
// the sheet and the disc centre.

#include "../printing/ManagerTestEnvironment.h"

#include "KRDiskPage.h"
#include "KRPrinterManagerServices.h"
#include "KRTemplatePaperSizeObject.h"

namespace {

class DiscPrinterManagerTest : public ManagerTestEnvironment
{
protected:
    void TearDown() override
    {
        // Runs even when an assertion ends the test early, and removes the services before the
        // base class takes down its printer environment.
        KRPrinterServices::install(nullptr);
        ManagerTestEnvironment::TearDown();
    }
};

}  // namespace

TEST_F(DiscPrinterManagerTest, discPrintTakesTheSheetAndCentreOfTheSelectedPrinter)
{
    // The disc tray prints A4 with margins; its geometry reports the disc centre.
    printers.describe(
        "1_photo.json",
        QByteArray(kPhotoPrinter).replace(R"("margins": [40, 50]},)", R"("margins": [40, 50], "discCentre": [1500, 1200]},)"));
    // Static, because the factory keeps to this facade by reference and the shared manager can
    // outlast the test. The factory is installed before sharedManager is first asked for here.
    static std::unique_ptr<QorManager> sharedFacade = SimulatedPrinters::facade();
    KRPrinterManagerFactory::install(std::make_shared<FacadePrinterManagerFactory>(*sharedFacade));
    KRPrinterManager& printersManager = KRPrinterManager::sharedManager();
    printersManager.selectDiscLabelMode(true);
    KRPrinterServices::install(std::make_shared<KRPrinterManagerServices>());
    const KRPrinterPaperGeometry geometry = KRPrinterServices::shared().selectedPaperGeometry();
    // Checks that the simulated tray's centre came through the manager before the page relies on
    // it.
    ASSERT_EQ(geometry.xyCenterForCDR, QPointF(1500, 1200));
    ASSERT_GT(geometry.applicationPageRect.size().width(), 0);

    auto record = std::make_shared<KRTemplateInfo>();
    auto layout = std::make_shared<KRTemplatePaperSizeObject>();
    // 1701 print units at 360 per inch are 120 mm.
    layout->setSize(QSizeF(1701, 1701));
    record->setPaperSizeList(KRRecordList<KRTemplatePaperSizeObject>{layout});
    record->setEditedPaperSize(layout->clone());
    record->setFunction(KRTemplateFunction::discLabel);
    auto page = KRPage::create<KRDiskPage>(QRectF());
    page->makeWithTemplate(record);
    const std::shared_ptr<KREditView> sheet = page->printView();
    // The sheet takes the printer's page size, not the size of the square design.
    EXPECT_EQ(sheet->frame().size(), geometry.applicationPageRect.size());
    ASSERT_EQ(sheet->subviews().size(), 1u);
    // The sheet begins at the margins while the disc centre is measured from the paper's edge, so
    // the margins are subtracted: a left margin of 40 would put the centre at x 1460.
    const QPointF expected(1500 - geometry.pageMarginRect.left, 1200 - geometry.pageMarginRect.top);
    EXPECT_EQ(sheet->subviews().front()->frame().center(), expected);
    // With a left margin of 0 the position check above would pass even if the margin were ignored
    // in x.
    EXPECT_NE(geometry.pageMarginRect.left, 0.0);
}
