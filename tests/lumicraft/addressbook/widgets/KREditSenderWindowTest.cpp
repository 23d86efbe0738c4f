/*
 * Runs the sender window on a postcard design and checks its fields, the layout editor inside it
 * and what OK or Cancel leaves in the address book. A test stores a sender first, since open()
 * fills the sheet from the book. Typing marks the arrangement as out of date and blocks the editor
 * until a delayed rebuild, whereas a new font takes effect at once. Both return the boxes to their
 * default places and discard saved arrangements, but a colour change keeps them. OK writes to the
 * book during the click, and the completion that raises changes arrives later through the event
 * loop.
 */
#include "AddressWindowFixture.h"
#include "KRAddressBookWindowServices.h"
#include "KRAddressFontPopupButton.h"
#include "KRColorPaletteButton.h"
#include "KREditSenderWindowController.h"
#include "KRFontData.h"
#include "KRObjectContextStandIn.h"
#include "SenderEditorFixture.h"
#include "WaitFor.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace SenderEditorFixture;

namespace {

// The template id of a design that is not open. An arrangement stored under it shows whether an
// edit discards the arrangements of other designs too.
const QString otherDesign = QStringLiteral("XYZ");

class KREditSenderWindowTest : public AddressWindowFixture
{
protected:
    // The font list and the stored font have to be in place before open(), because the sheet's
    // font popup shows both.
    void SetUp() override
    {
        AddressWindowFixture::SetUp();
        KRObjectContext::install(std::make_shared<KRObjectContextStandIn>());
        KRFontList::shared().setFonts(
            {KRFontData(QStringLiteral("Noto Sans CJK JP")), KRFontData(QStringLiteral("Noto Serif CJK JP"))});
        ASSERT_TRUE(book.registerSenderFontDataWithFontDataInfo(font()));
    }
    void TearDown() override
    {
        // A sheet's completion, posted when it ended, runs while this test's counter still exists.
        QCoreApplication::sendPostedEvents();
        // The sheet goes before the font list is emptied, as an open sheet follows changes to that
        // list. The list and the context are shared by the whole process and must not leak into
        // the next test.
        sheet.reset();
        KRFontList::shared().setFonts({});
        KRObjectContext::install(nullptr);
        AddressWindowFixture::TearDown();
    }

    // Stores the sender with Address1 moved in this design's arrangement and an arrangement of
    // another design; answers what was stored.
    KRSenderDataInfo storeArrangedSender()
    {
        KRSenderDataInfo stored = sender();
        // Works on a clone, so the design keeps its default box and only the stored arrangement
        // holds the moved one.
        auto box = design->editedPaperSize()->sender()->addressGroup()->adress1()->clone();
        box->setRelativeCoordinates(movedAddress1.topLeft());
        const QJsonObject arrangement{{QStringLiteral("Address1"),
                                       QJsonObject{{QStringLiteral("Content"), stored.address1()},
                                                   {QStringLiteral("FontSize"), 9},
                                                   {QStringLiteral("ObjectInfo"), box->dictionaryRepresentation()}}}};
        // Both designs get the same arrangement and differ only in template id, so whatever later
        // happens to one but not the other is due to the id.
        stored.setAdjustData(1, 5, QStringLiteral("PAV"), arrangement, 0);
        stored.setAdjustData(1, 5, otherDesign, arrangement, 0);
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(book.registerSenderDataWithSenderDataInfo(stored));
        return book.registeredSenderDataInfo();
    }
    void open()
    {
        // Replaces any earlier sheet. Call it after storing the sender and font that the test
        // needs, and before control(), editor() or address1(), which use the sheet without a null
        // check.
        sheet = std::make_unique<KREditSenderWindowController>(book);
        sheet->showEditSenderWindow(design, [this] { ++changes; });
    }
    template<typename T = QLineEdit>
    T* control(const QString& name) const
    {
        return sheet->window()->findChild<T*>(name);
    }
    // Types into the field as a user does.
    void type(const QString& name, const QString& text)
    {
        QLineEdit* edit = control(name);
        edit->selectAll();
        edit->insert(text);
    }
    KRAdjustSenderViewController& editor() const { return *sheet->adjustSenderViewContriller(); }
    // Looked up anew on each call, so a test sees the box the editor holds now, even if a rebuild
    // has replaced the earlier one.
    std::shared_ptr<KRSenderAdjustItem> address1() const { return item(editor(), QStringLiteral("Address1")); }
    // Reads the book, so it shows saved state and not the sheet's; empty when that design has no
    // arrangement.
    std::optional<QJsonObject> storedArrangement(const QString& templateID)
    {
        return book.registeredSenderDataInfo().getAdjustData(1, 5, templateID, 0);
    }
    bool sheetEnded() const { return !sheet->window()->isVisible(); }

    // The default box (350, 0, 80, 500) shifted by (-300, 40) gives (50, 40, 80, 500). That is
    // still inside the 450 x 600 block and far from the default, so the two cannot be confused.
    const QRectF movedAddress1 = address1Box(true).translated(-300, 40);
    std::shared_ptr<KRTemplateInfo> design
        = AddressSideFixture::addressSideDesign(QStringLiteral("PAV"), true, folder.path(), false);
    std::unique_ptr<KREditSenderWindowController> sheet;
    int changes = 0;
};

}  // namespace

TEST_F(KREditSenderWindowTest, opensOnTheStoredSenderAndCancelAfterTypingStoresNothing)
{
    const KRSenderDataInfo stored = storeArrangedSender();
    open();
    EXPECT_TRUE(shell->isEditStringEnabled());
    EXPECT_TRUE(shell->isMenuModal());
    EXPECT_EQ(control(QStringLiteral("postcodeTextField"))->text(), stored.postCode());
    EXPECT_EQ(control(QStringLiteral("address1TextField"))->text(), stored.address1());
    EXPECT_EQ(control(QStringLiteral("familyNameTextField"))->text(), QStringLiteral("佐藤"));
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("showCheckBox"))->isChecked());
    EXPECT_EQ(control<KRAddressFontPopupButton>(QStringLiteral("fontPopup"))->currentData().toString(), font().fontName());
    // Opening discards nothing: the editor shows the saved arrangement.
    EXPECT_EQ(address1()->printingFrame(), movedAddress1);
    EXPECT_FALSE(sheet->adjustDataUpdating());

    type(QStringLiteral("address1TextField"), QStringLiteral("京都市"));
    // The keystroke only schedules the rebuild. Until it runs, the editor still holds boxes for
    // the old text, so editing them is blocked.
    EXPECT_TRUE(sheet->adjustDataUpdating());
    EXPECT_TRUE(editor().isProhibitedEdit());
    ASSERT_TRUE(waitFor([&] { return !sheet->adjustDataUpdating(); }));
    EXPECT_FALSE(editor().isProhibitedEdit());
    EXPECT_EQ(address1()->data(), QStringLiteral("京都市"));
    EXPECT_EQ(address1()->printingFrame(), address1Box(true)) << "the default arrangement of the new text";

    control<QPushButton>(QStringLiteral("cancelButton"))->click();
    ASSERT_TRUE(waitFor([&] { return !shell->isEditStringEnabled(); }));
    EXPECT_TRUE(sheetEnded());
    EXPECT_EQ(changes, 0);
    // The rebuild dropped the moved arrangement in the sheet alone; after Cancel the book still
    // holds the whole sender, both arrangements included.
    EXPECT_EQ(book.registeredSenderDataInfo(), stored);
    EXPECT_EQ(book.registeredSenderFontDataInfo().fontName(), font().fontName());
}

TEST_F(KREditSenderWindowTest, okRightAfterAKeystrokeSavesItsTextInTheArrangementShown)
{
    storeArrangedSender();
    open();
    type(QStringLiteral("address1TextField"), QStringLiteral("京都市"));
    // Makes sure the rebuild is still pending when OK is clicked. No wait may come between, or the
    // test would no longer cover saving in that state.
    ASSERT_TRUE(sheet->adjustDataUpdating());
    control<QPushButton>(QStringLiteral("okButton"))->click();

    const KRSenderDataInfo saved = book.registeredSenderDataInfo();
    EXPECT_EQ(saved.address1(), QStringLiteral("京都市"));
    const std::optional<QJsonObject> arrangement = storedArrangement(QStringLiteral("PAV"));
    ASSERT_TRUE(arrangement);
    EXPECT_EQ(arrangement->value("Address1").toObject().value("Content").toString(), QStringLiteral("京都市"));
    // Saved at (350, 0) and not at the stored (50, 40): OK has to bring the arrangement up to date
    // with the new text before writing it.
    EXPECT_EQ(savedFrame(*arrangement, QStringLiteral("Address1")), address1Box(true));
    // QJsonObject returns its keys sorted, so the whole list can be compared. The sender's
    // postcode has no entry in the arrangement.
    EXPECT_EQ(arrangement->keys(), (QStringList{"Address1", "FamilyName", "Name"}));
    EXPECT_FALSE(storedArrangement(otherDesign)) << "the keystroke discarded every other arrangement";
    ASSERT_TRUE(waitFor([&] { return changes == 1; }));
    EXPECT_FALSE(shell->isEditStringEnabled());
}

TEST_F(KREditSenderWindowTest, arrowKeysMoveTheSelectedBoxAndColourKeepsTheArrangement)
{
    // Stored without any arrangement, so the box starts from its default place, which the sums at
    // the end rely on.
    ASSERT_TRUE(book.registerSenderDataWithSenderDataInfo(sender()));
    open();
    ViewHostWidget* host = editor().adjustHostView();
    const QRectF start = address1()->frame();
    pressKey(host, Qt::Key_Right);
    EXPECT_EQ(address1()->frame(), start) << "nothing is selected";

    // A press and release at the same point selects the box without dragging it.
    mouse(host, QEvent::MouseButtonPress, centreInHost(*address1()));
    mouse(host, QEvent::MouseButtonRelease, centreInHost(*address1()));
    ASSERT_TRUE(address1()->isSelected());
    // Offsets are totals from the start, not steps, and y grows downwards: two Rights give (2, 0),
    // Up (2, -1), Left (1, -1) and two Downs end at (1, 1).
    const struct
    {
        Qt::Key key;
        QPointF moved;
    } presses[] = {{Qt::Key_Right, {1, 0}}, {Qt::Key_Right, {2, 0}}, {Qt::Key_Up, {2, -1}},
                   {Qt::Key_Left, {1, -1}}, {Qt::Key_Down, {1, 0}},  {Qt::Key_Down, {1, 1}}};
    for (const auto& press : presses) {
        pressKey(host, press.key);
        EXPECT_NEAR(address1()->frameOrigin().x(), start.x() + press.moved.x(), 1e-4);
        EXPECT_NEAR(address1()->frameOrigin().y(), start.y() + press.moved.y(), 1e-4);
    }
    const QRectF moved = address1()->frame();
    // The arrows of a field being typed in stay with the field.
    QLineEdit* phone = control(QStringLiteral("phoneTextField"));
    phone->setFocus();
    pressKey(phone, Qt::Key_Up);
    EXPECT_EQ(address1()->frame(), moved);

    auto* colour = control<KRColorPaletteButton>(QStringLiteral("fontColorButton"));
    colour->setSelectedColor(QColor(200, 0, 0));
    // Sends the button's signal directly, so the sheet gets the colour whether or not the setter
    // announces it.
    emit colour->colorDidChange(colour->selectedColor());
    EXPECT_EQ(address1()->frame(), moved);
    EXPECT_EQ(address1()->fontInfo().color().toQColor(), QColor(200, 0, 0));

    control<QPushButton>(QStringLiteral("okButton"))->click();
    EXPECT_EQ(book.registeredSenderFontDataInfo().color().toQColor(), QColor(200, 0, 0));
    const std::optional<QJsonObject> arrangement = storedArrangement(QStringLiteral("PAV"));
    ASSERT_TRUE(arrangement);
    // Converts the editor's units to print units. The net move of (1, 1) should be saved as the
    // default (350, 0) plus this scale on both axes.
    const double points = address1()->printScale();
    const QRectF saved = savedFrame(*arrangement, QStringLiteral("Address1"));
    EXPECT_NEAR(saved.x(), address1Box(true).x() + points, 1e-3);
    EXPECT_NEAR(saved.y(), address1Box(true).y() + points, 1e-3);
}

TEST_F(KREditSenderWindowTest, anotherFontRestoresTheDefaultArrangementAndIsStored)
{
    storeArrangedSender();
    open();
    ASSERT_EQ(address1()->printingFrame(), movedAddress1);
    auto* popup = control<KRAddressFontPopupButton>(QStringLiteral("fontPopup"));
    const int serif = popup->findData(QStringLiteral("Noto Serif CJK JP"));
    // findData returns -1 for a missing family, and selecting that index would clear the popup
    // instead.
    ASSERT_GE(serif, 0);
    popup->setCurrentIndex(serif);
    // setCurrentIndex alone does not emit activated, the signal of a user's choice.
    emit popup->activated(serif);
    // Checked without waiting: unlike typing, a new font rebuilds the arrangement before the
    // signal returns.
    EXPECT_EQ(address1()->printingFrame(), address1Box(true));
    EXPECT_EQ(address1()->fontInfo().fontName(), QStringLiteral("Noto Serif CJK JP"));

    control<QCheckBox>(QStringLiteral("showCheckBox"))->setChecked(false);
    control<QPushButton>(QStringLiteral("okButton"))->click();
    EXPECT_EQ(book.registeredSenderFontDataInfo().fontName(), QStringLiteral("Noto Serif CJK JP"));
    const KRSenderDataInfo saved = book.registeredSenderDataInfo();
    EXPECT_FALSE(saved.show());
    // The open design has an arrangement again because OK saved the one on screen, at its default
    // place; the other design's is not rebuilt.
    EXPECT_EQ(savedFrame(*saved.getAdjustData(1, 5, QStringLiteral("PAV"), 0), QStringLiteral("Address1")), address1Box(true));
    EXPECT_FALSE(saved.getAdjustData(1, 5, otherDesign, 0)) << "a new font discards every arrangement";
}

TEST_F(KREditSenderWindowTest, refusedWriteKeepsTheSheetOpenWithWhatWasTyped)
{
    KRAddressDataManager noStore(QUrl::fromLocalFile(QStringLiteral("/proc/no-store-here")));
    KREditSenderWindowController refused(noStore);
    refused.showEditSenderWindow(design, [this] { ++changes; });
    QLineEdit* address = refused.window()->findChild<QLineEdit*>(QStringLiteral("address1TextField"));
    // This book has no stored sender, so the field starts empty and insert alone gives the whole
    // text.
    address->insert(QStringLiteral("京都市"));
    refused.okDidClick();
    ASSERT_TRUE(waitFor([&] { return alertCountWithMessageKey("alert_address_store_failed") == 1; }));
    EXPECT_TRUE(refused.window()->isVisible());
    EXPECT_EQ(address->text(), QStringLiteral("京都市"));
    EXPECT_EQ(changes, 0);
    // Ends the open sheet while the controller and its book, both locals, still exist.
    refused.cancelDidClick();
}

TEST_F(KREditSenderWindowTest, thePagesOpenTheSenderWindowThroughTheAddressWindowServices)
{
    KRAddressBookWindowServices windows(book);
    windows.showEditSenderWindow(design, [this] { ++changes; });
    auto* address = shell->mainWindow()->findChild<QLineEdit*>(QStringLiteral("address1TextField"));
    ASSERT_NE(address, nullptr);
    // The layout editor is a QObject below the main window, so finding it there shows that the
    // service opened the sheet complete with its editor.
    ASSERT_NE(shell->mainWindow()->findChild<KRAdjustSenderViewController*>(), nullptr);
    address->insert(QStringLiteral("神戸市"));
    address->window()->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    ASSERT_TRUE(waitFor([&] { return changes == 1; }));
    EXPECT_EQ(book.registeredSenderDataInfo().address1(), QStringLiteral("神戸市"));
}

TEST_F(KREditSenderWindowTest, aFontListArrivingAfterOpeningShowsAndKeepsTheStoredFamily)
{
    KRFontDataInfo designFont = font();
    // Stores a family that neither font list in this test contains, so the popup can only ever
    // show a substitute.
    designFont.setFontName(QStringLiteral("Hiragino Mincho ProN"));
    ASSERT_TRUE(book.registerSenderFontDataWithFontDataInfo(designFont));
    KRFontList::shared().setFonts({});
    open();
    auto* popup = control<KRAddressFontPopupButton>(QStringLiteral("fontPopup"));
    EXPECT_EQ(popup->count(), 0);
    // Set while the sheet is open: the popup was empty and has to fill itself from the new list.
    KRFontList::shared().setFonts(
        {KRFontData(QStringLiteral("Noto Sans CJK JP")), KRFontData(QStringLiteral("Noto Serif CJK JP"))});
    EXPECT_EQ(popup->currentData().toString(), QStringLiteral("Noto Serif CJK JP")) << "the family standing in for it";
    control<QPushButton>(QStringLiteral("okButton"))->click();
    // The popup was never touched, so OK must write back the stored family. Saving the popup's
    // current item would replace it with the substitute.
    EXPECT_EQ(book.registeredSenderFontDataInfo().fontName(), QStringLiteral("Hiragino Mincho ProN"));
}
