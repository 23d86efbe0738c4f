/*
 * Checks how the printer popup fills itself from the printer manager. Each item carries a
 * printer's title as text and its queue name as data, the selected printer is the current item,
 * and a single item leaves the popup disabled.
 */
#include "ManagerTestEnvironment.h"

#include "widgets/KRPrinterPopupButton.h"

namespace {
using KRPrinterPopupButtonTest = ManagerTestEnvironment;
}  // namespace

TEST_F(KRPrinterPopupButtonTest, itemsAreThePrintersWithTheSelectedOneChosen)
{
    printers.describe("1_photo.json", kPhotoPrinter);
    printers.describe("2_plain.json", kPlainPrinter);
    KRPrinterManager& printersManager = start();
    ASSERT_TRUE(printersManager.selectPrinterWithName(QString("KM30_native"), false));
    KRPrinterPopupButton popup(printersManager);
    ASSERT_EQ(popup.count(), 2) << "it fills itself when made";
    EXPECT_EQ(popup.itemText(0), "KM-50 Series (simulated)");
    EXPECT_EQ(popup.itemData(0).toString(), "KM50_native");
    EXPECT_EQ(popup.currentText(), "KM-30 Series (simulated)");
    EXPECT_TRUE(popup.isEnabled());

    ASSERT_TRUE(printersManager.selectPrinterWithName(QString("KM50_native"), false));
    // Filling again replaces the items, so the count stays at two, and the new selection is picked
    // up.
    popup.initItems(printersManager);
    EXPECT_EQ(popup.count(), 2);
    EXPECT_EQ(popup.currentText(), "KM-50 Series (simulated)");
}

TEST_F(KRPrinterPopupButtonTest, equalTitlesLeaveTheLaterPrinterAndOneItemIsDisabled)
{
    printers.describe("1_photo.json", kPhotoPrinter);
    printers.describe("2_plain.json",
                      QByteArray(kPlainPrinter).replace("KM-30 Series (simulated)", "KM-50 Series (simulated)"));
    KRPrinterPopupButton popup(start());
    // Both printers now share one title. The later one takes over the item, so its data is
    // KM30_native and KM50_native is no longer listed.
    ASSERT_EQ(popup.count(), 1);
    EXPECT_EQ(popup.itemData(0).toString(), "KM30_native");
    EXPECT_FALSE(popup.isEnabled());
}
