// The margins choice of an ID-photo page undone and redone after the printer changed: the private
// CUPS server's photo printer offers A4 borderless, its plain printer prints A4 with margins only.

#include "EditPageCupsFixture.h"

#include "KRLocalization.h"
#include "KRPageBarAction.h"
#include "KRPhotoFrame.h"
#include "KRPrinterManagerServices.h"
#include "KRPrinterPopupButton.h"
#include "KRPrinterSettingView.h"
#include "KRTemplateImageFrame.h"

#include <QComboBox>

namespace {

class EditPageMarginsUndoTest : public EditPageCupsFixture
{
protected:
    void SetUp() override
    {
        EditPageCupsFixture::SetUp();
        // The pages lay themselves out for the printer manager's printer, as in the program.
        KRPrinterServices::install(std::make_shared<KRPrinterManagerServices>());
    }

    static KRPrinterManager& printer() { return KRPrinterManager::sharedManager(); }
    static bool printsWithMargins()
    {
        return printer().selectedPrinterInfo() && printer().selectedPrinterInfo()->isMarginExists();
    }

    // Where each slot of the current page lies, print units.
    static QList<QPointF> slotPlaces()
    {
        const auto entry = pages().currentPageData();
        QList<QPointF> places;
        if (entry && entry->pageView()) {
            for (const auto& slot : entry->pageView()->photoFrames())
                places << slot->printingFrame().topLeft();
        }
        return places;
    }

    // Chooses the item of the pop-up whose text is that, as a click on it does.
    static bool choose(QComboBox* popup, const QString& text)
    {
        const int index = popup ? popup->findText(text) : -1;
        if (index < 0)
            return false;
        popup->setCurrentIndex(index);
        emit popup->activated(index);
        runMainQueue();
        return true;
    }
    static bool choosePrinter(KRPrinterSettingView& settings, const QString& queue)
    {
        KRPrinterPopupButton* popup = settings.printerPopUp();
        const int index = popup->findData(queue);
        return index >= 0 && choose(popup, popup->itemText(index));
    }
};

}  // namespace

// Borderless, then With Border and Borderless again on the photo printer, then the plain printer:
// every Undo and Redo of those choices puts back what the plain printer can take, and the ID
// photos' frames lie where that printer's margins put them, never where a borderless print would.
TEST_F(EditPageMarginsUndoTest, framesFollowTheMarginsThePrinterTookWhenAChoiceIsUndoneOnAnotherPrinter)
{
    loadDesign(writeDesign(QStringLiteral("IDPhotos"), QStringLiteral("IP"), 4));
    // The design puts each frame where it lies, the first inside any printer's margins: with
    // margins, the frames move.
    const auto record = pages().currentPageData()->templateInfo();
    const auto& frames = *record->editedPaperSize()->imageFrames();
    frames.first()->setTopleft(QPointF(10, 10));
    for (const auto& frame : frames)
        frame->setDefaultTopleft(frame->topleft());
    ASSERT_TRUE(printer().setPrinterSettingWithTemplate(*record));
    ASSERT_FALSE(printsWithMargins()) << "the photo printer prints the design borderless";

    KREditPageViewController* page = showEditPage();
    ASSERT_NE(page, nullptr);
    KRPrinterSettingView& settings = *page->printerSettingView();
    const QList<QPointF> designed = slotPlaces();
    ASSERT_EQ(designed.size(), 4);
    const QString border = KRLocalizedString(QStringLiteral("border"));
    const QString borderless = KRLocalizedString(QStringLiteral("borderless"));
    ASSERT_TRUE(choose(settings.borderlessPopUp(), border));
    ASSERT_NE(slotPlaces(), designed) << "with margins the frames move";
    ASSERT_TRUE(choose(settings.borderlessPopUp(), borderless));
    ASSERT_EQ(slotPlaces(), designed);

    ASSERT_TRUE(choosePrinter(settings, CupsFixture::shared().plainQueue()));
    ASSERT_TRUE(printsWithMargins());
    const QList<QPointF> laidForMargins = slotPlaces();
    ASSERT_NE(laidForMargins, designed);

    struct Step
    {
        const char* name;
        KRToolbarAction action;
    };
    // Each record holds the choice before its change: With Border's borderless, Borderless's border.
    const Step steps[] = {{"undo of Borderless", KRToolbarAction::undo},
                          {"undo of With Border", KRToolbarAction::undo},
                          {"redo of With Border", KRToolbarAction::redo},
                          {"redo of Borderless", KRToolbarAction::redo}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        page->toolbarButtonActionWithType(step.action);
        runMainQueue();
        EXPECT_TRUE(printsWithMargins()) << "the plain printer has no borderless A4";
        EXPECT_EQ(settings.borderlessPopUp()->currentText(), border);
        EXPECT_EQ(slotPlaces(), laidForMargins);
    }
}
