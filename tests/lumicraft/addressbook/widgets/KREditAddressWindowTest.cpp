/*
 * Drives the address form through its named child widgets and button handlers, then checks what
 * reached the address book behind it. A test opens the form with one of its show methods, changes
 * fields and registers or cancels. A successful save calls recordSaved before the handler returns,
 * so the saved list and the book can be read at once. The end of a sheet and the alerts come later
 * and are waited for. Typed text counts as a user's edit and costs that address its stored layout
 * adjustments, while paging alone does not.
 */
#include "AddressWindowFixture.h"
#include "KRAddressBookWindowServices.h"
#include "KRAddressStore.h"
#include "KREditAddressWindowController.h"
#include "KRLocalization.h"
#include "WaitFor.h"
#include "../StoreWriteLockHolder.h"

#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>

namespace {

class KREditAddressWindowTest : public AddressWindowFixture
{
protected:
    // T defaults to a line edit, so field(name) alone means a text field. findChild matches both
    // object name and type and gives null otherwise; the result is used unchecked, so the names
    // here must match the form's.
    template<typename T = QLineEdit>
    T* field(const QString& name) const
    {
        return form->window()->findChild<T*>(name);
    }
    QComboBox* popup(const QString& name) const { return field<QComboBox>(name); }
    // Types into the field as a user does (a text edit, not a programmatic change).
    void type(const QString& name, const QString& text)
    {
        QLineEdit* edit = field(name);
        // insert replaces the selection, so selecting everything first swaps out the old text
        // instead of adding to it. It also emits textEdited, which setText does not.
        edit->selectAll();
        edit->insert(text);
    }
    QJsonObject someAdjustment() const { return {{QStringLiteral("x"), 1}}; }
    // Stores addresses with layout adjustments, one per family name.
    void storeAdjusted(const QStringList& familyNames)
    {
        for (int i = 0; i < familyNames.size(); ++i) {
            // Tests address rows by index, so the book has to list the families in the order
            // given. The readings あ0, あ1, あ2 rise in that same order.
            KRAddressDataInfo info = store(familyNames[i], QStringLiteral("あ%1").arg(i));
            info.setAdjustData(1, someAdjustment());
            // The address is already stored, so its adjustment goes in as an edit. A failed ASSERT
            // leaves only this helper, and the calling test runs on.
            ASSERT_TRUE(book.editAddressDataWithAddressInfo(info));
        }
    }
    // Reads the book, not the form, so it shows only what has been saved. The row must exist, and
    // the 1 is the same slot storeAdjusted fills.
    bool hasAdjustment(int row) { return book.registeredAddressList().at(row).getAdjustData(1).has_value(); }

    // Made together with the test object, before SetUp runs. The book belongs to the base class,
    // so it exists before the form and outlives it.
    std::unique_ptr<KREditAddressWindowController> form = std::make_unique<KREditAddressWindowController>(book);
    QList<KRAddressDataInfo> saved;
    // Handed to each show call. The length of saved tells whether a save went through: it stays 0
    // after a cancel or a refused write.
    KREditAddressWindowController::DidChange recordSaved = [this](const KRAddressDataInfo& info) { saved.append(info); };
};

}  // namespace

TEST_F(KREditAddressWindowTest, newFormOffersTheHonorificsAndRegisters)
{
    form->showNewRegistrationWindow(recordSaved);
    EXPECT_TRUE(shell->isEditStringEnabled()) << "the edit menu serves the form's fields";
    EXPECT_FALSE(field<QWidget>(QStringLiteral("pageSelectView"))->isVisible());
    for (const char* name : {"nameTitlePopup", "jointName1TitlePopup", "jointName5TitlePopup"}) {
        QComboBox* titles = popup(QLatin1String(name));
        ASSERT_EQ(titles->count(), 12) << name;
        EXPECT_EQ(titles->itemText(0), QString());
        // The visible text and the item data are separate: the first item's text is empty, yet a
        // new form starts with 様 selected, for joint names too.
        EXPECT_EQ(titles->currentData().toString(), QStringLiteral("様")) << name;
    }
    type(QStringLiteral("familyNameTextField"), QStringLiteral("加藤"));
    type(QStringLiteral("jointName2TextField"), QStringLiteral("花子"));
    popup(QStringLiteral("jointName2TitlePopup"))->setCurrentIndex(7);  // くん
    form->registerButtonDidClick();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_FALSE(saved[0].addressId().isEmpty());
    // The callback has already run at this point, but the sheet ends later through the event loop,
    // so this has to wait.
    ASSERT_TRUE(waitFor([&] { return !shell->isEditStringEnabled(); })) << "and stops when the sheet ends";
    const KRNameSet names = book.registeredAddressList().at(0).nameSet();
    EXPECT_EQ(names.givenName().title(), QStringLiteral("様"));
    EXPECT_EQ(names.jointName(2).title(), QStringLiteral("くん"));
    // Joint name 1 showed 様 in its popup as well, but no name was typed there, so the popup's
    // value must not be stored.
    EXPECT_EQ(names.jointName(1).title(), QString()) << "an empty joint name gets no honorific";
}

TEST_F(KREditAddressWindowTest, pagingKeepsEditsAndSavesTheWholeList)
{
    storeAdjusted({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // The index counts from 0 and the page number from 1: index 1 opens page 2, showing B, and one
    // step forward gives page 3, the last.
    form->showAddressDataListEditWindowWithselectIndex(1, recordSaved);
    EXPECT_TRUE(field<QWidget>(QStringLiteral("pageSelectView"))->isVisible());
    EXPECT_EQ(field<QLabel>(QStringLiteral("totalPageNumberLabel"))->text(), QStringLiteral("3"));
    EXPECT_EQ(field(QStringLiteral("familyNameTextField"))->text(), QStringLiteral("B"));
    EXPECT_TRUE(field<QPushButton>(QStringLiteral("backButton"))->isEnabled());
    EXPECT_TRUE(field<QPushButton>(QStringLiteral("nextButton"))->isEnabled());

    type(QStringLiteral("address1TextField"), QStringLiteral("東京都"));
    form->nextButtonDidClick();
    EXPECT_EQ(form->currentPageNumber(), 3u);
    EXPECT_FALSE(field<QPushButton>(QStringLiteral("nextButton"))->isEnabled());
    form->currentPagePopupDidSelect(0);  // paging alone touches nothing
    EXPECT_EQ(field(QStringLiteral("familyNameTextField"))->text(), QStringLiteral("A"));
    form->backButtonDidClick();  // already on the first page
    EXPECT_EQ(form->currentPageNumber(), 1u);
    // From page 1 this returns to B on page 2, after the form has shown C and A in between. The
    // typed address must have survived outside the widgets.
    form->nextButtonDidClick();
    EXPECT_EQ(field(QStringLiteral("address1TextField"))->text(), QStringLiteral("東京都")) << "the edit was kept";

    form->registerButtonDidClick();
    // One registration saves all three addresses but calls back once, not once per address.
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(book.registeredAddressList().at(1).address1(), QStringLiteral("東京都"));
    // A was on screen during the paging and still keeps its adjustment, so showing an address must
    // not mark it as edited.
    EXPECT_TRUE(hasAdjustment(0)) << "untouched addresses keep their layout";
    EXPECT_FALSE(hasAdjustment(1)) << "a typed address is laid out afresh";
    EXPECT_TRUE(hasAdjustment(2));
}

TEST_F(KREditAddressWindowTest, cancelWritesNothingAndEditedHonorificDiscardsLayout)
{
    storeAdjusted({QStringLiteral("A"), QStringLiteral("B")});
    form->showAddressDataListEditWindowWithselectIndex(0, recordSaved);
    type(QStringLiteral("address1TextField"), QStringLiteral("changed"));
    form->cancelDidClick();
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(book.registeredAddressList().at(0).address1(), QString());

    auto edit = std::make_unique<KREditAddressWindowController>(book);
    edit->showEditWindowWithData(book.registeredAddressList().at(1), recordSaved);
    // The popup helper searches the fixture's own form, so widgets of this second controller are
    // looked up through its own window.
    QComboBox* title = edit->window()->findChild<QComboBox*>(QStringLiteral("nameTitlePopup"));
    // setCurrentIndex does not emit activated; Qt sends that signal only for a user's choice.
    // Without the emit below, the form would not see this as a user's edit.
    title->setCurrentIndex(2);
    emit title->activated(2);  // as a user's choice does
    edit->registerButtonDidClick();
    // The honorific is the only thing changed here, and that is enough to drop B's adjustment. A
    // belongs to the same book but not to this edit, so it keeps its own.
    EXPECT_FALSE(hasAdjustment(1));
    EXPECT_EQ(book.registeredAddressList().at(1).nameSet().givenName().title(), QStringLiteral("殿"));
    EXPECT_TRUE(hasAdjustment(0));
}

TEST_F(KREditAddressWindowTest, pagingToAnEmptyJointNameKeepsItsPopupButSavesNoHonorific)
{
    KRAddressDataInfo first = store(QStringLiteral("A"), QStringLiteral("あ"));
    // Only A gets a second joint name. B has none, so paging from A to B takes the form from a
    // filled joint name to an empty one.
    first.nameSet().jointName(2).setName(QStringLiteral("花子"));
    first.nameSet().jointName(2).setTitle(QStringLiteral("ちゃん"));
    ASSERT_TRUE(book.editAddressDataWithAddressInfo(first));
    store(QStringLiteral("B"), QStringLiteral("い"));
    form->showAddressDataListEditWindowWithselectIndex(0, recordSaved);
    form->nextButtonDidClick();
    EXPECT_EQ(popup(QStringLiteral("jointName2TitlePopup"))->currentData().toString(), QStringLiteral("ちゃん"));
    form->registerButtonDidClick();
    // The popup still shows ちゃん, left from A, while B is on screen. Saving must go by the empty
    // name and not by the popup, or B would inherit A's honorific.
    EXPECT_EQ(book.registeredAddressList().at(1).nameSet().jointName(2).title(), QString());
    EXPECT_EQ(book.registeredAddressList().at(0).nameSet().jointName(2).title(), QStringLiteral("ちゃん"));
}

TEST_F(KREditAddressWindowTest, postcodeSearchNeedsSevenDigitsAndATable)
{
    form->showNewRegistrationWindow(recordSaved);
    QPushButton* search = field<QPushButton>(QStringLiteral("postcodeSearchButton"));
    type(QStringLiteral("postcodeTextField"), QStringLiteral("0600000"));
    EXPECT_FALSE(search->isEnabled()) << "no postcode table yet";
    EXPECT_EQ(search->toolTip(), KRLocalizedString(QStringLiteral("add_address_searchpostcode_disable")));

    QFile list(folder.filePath(QStringLiteral("PostcodeList.CSV")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The single row gives 0600000 the prefecture 北海道, the city 札幌市中央区 and an empty town. The
    // search joins them into 北海道札幌市中央区, the text expected below.
    list.write(QStringEncoder("windows-31j")
                   .encode(QStringLiteral("01101,\"060  \",\"0600000\",\"ﾎｯｶｲﾄﾞｳ\",\"ｻｯﾎﾟﾛｼ\",\"ｲｶﾆ\",\"北海道\","
                                          "\"札幌市中央区\",\"\",0,0,0,0,0,0\r\n")));
    // Closing flushes the buffered row to disk; it must happen before the book reads the file.
    list.close();
    book.setPostcodeCSVPath(list.fileName());
    bool rebuilt = false;
    book.updatePostcodeData([&](bool ok) { rebuilt = ok; });
    // The rebuild reports through a callback, so the test waits for it, with a long limit. A
    // result of false leaves the flag down and the wait fails.
    ASSERT_TRUE(waitFor([&] { return rebuilt; }, 30000));

    // Six digits are too few and the eight set next are too many, so the button needs exactly
    // seven, not at least seven.
    type(QStringLiteral("postcodeTextField"), QStringLiteral("060000"));
    EXPECT_FALSE(search->isEnabled());
    field(QStringLiteral("postcodeTextField"))->setText(QStringLiteral("06000000"));  // typing stops at 7
    EXPECT_FALSE(search->isEnabled());
    type(QStringLiteral("postcodeTextField"), QStringLiteral("0600000"));
    EXPECT_TRUE(search->isEnabled());
    EXPECT_EQ(search->toolTip(), KRLocalizedString(QStringLiteral("add_address_searchpostcode_enable")));
    type(QStringLiteral("address2TextField"), QStringLiteral("line 2"));
    form->searchAddressButtonDidClick();
    EXPECT_EQ(field(QStringLiteral("address1TextField"))->text(), QStringLiteral("北海道札幌市中央区"));
    // A hit fills the first address line only; a second line already typed is left alone.
    EXPECT_EQ(field(QStringLiteral("address2TextField"))->text(), QStringLiteral("line 2"));

    // Seven digits, but not in the one-row table. The miss raises an alert and must leave the
    // address found before in place.
    type(QStringLiteral("postcodeTextField"), QStringLiteral("9999999"));
    form->searchAddressButtonDidClick();
    ASSERT_TRUE(waitFor([&] { return alertCountWithMessageKey("alert_postcode_searchfaile") == 1; }));
    EXPECT_EQ(field(QStringLiteral("address1TextField"))->text(), QStringLiteral("北海道札幌市中央区"));
}

TEST_F(KREditAddressWindowTest, refusedWriteKeepsTheSheetOpenWithWhatWasTyped)
{
    // Linux lets no one create files under /proc, not even root, so a store at this path can never
    // be written.
    KRAddressDataManager noStore(QUrl::fromLocalFile(QStringLiteral("/proc/no-store-here")));
    KREditAddressWindowController refused(noStore);
    refused.showNewRegistrationWindow(recordSaved);
    refused.window()->findChild<QLineEdit*>(QStringLiteral("familyNameTextField"))->setText(QStringLiteral("加藤"));
    refused.registerButtonDidClick();
    ASSERT_TRUE(waitFor([&] { return alertCountWithMessageKey("alert_address_store_failed") == 1; }));
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_TRUE(refused.window()->isVisible());
    EXPECT_EQ(refused.window()->findChild<QLineEdit*>(QStringLiteral("familyNameTextField"))->text(), QStringLiteral("加藤"));
    // Ends the sheet that the refused save left open, while its controller and book still exist;
    // both are locals of this test.
    refused.cancelDidClick();
}

TEST_F(KREditAddressWindowTest, aSaveWhileAnotherProgramWritesTheBookSaysItIsInUseAndKeepsWhatWasTyped)
{
    store(QStringLiteral("加藤"), QStringLiteral("かとう"));
    // Taken after the address is stored, since the test's own write would meet the lock too. The
    // path has to be the book's own store file for the lock to matter.
    StoreWriteLockHolder holder(folder.filePath(QStringLiteral("Database/")) + KRAddressStore::storeFileName);
    ASSERT_TRUE(holder.holds());
    form->showEditWindowWithData(book.registeredAddressList().first(), recordSaved);
    type(QStringLiteral("address1TextField"), QStringLiteral("東京都"));
    form->registerButtonDidClick();
    // A locked store has its own message key, distinct from the one for a store that cannot be
    // written at all.
    ASSERT_TRUE(waitFor([&] { return alertCountWithMessageKey("alert_address_store_in_use") == 1; }));
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_TRUE(form->window()->isVisible());
    EXPECT_EQ(field(QStringLiteral("address1TextField"))->text(), QStringLiteral("東京都"));

    ASSERT_TRUE(holder.release());
    // The same open form is registered again without retyping, so the refused attempt must not
    // have lost or used up the edit.
    form->registerButtonDidClick();
    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(book.registeredAddressList().first().address1(), QStringLiteral("東京都"));
}

TEST_F(KREditAddressWindowTest, thePagesOpenTheFormThroughTheAddressWindowServices)
{
    KRAddressBookWindowServices windows(book);
    const KRAddressDataInfo kato = store(QStringLiteral("加藤"), QStringLiteral("かとう"));
    windows.showEditWindowWithData(kato, recordSaved);
    // The services object hands out no controller, so the form is found as a descendant of the
    // main window.
    auto* familyName = shell->mainWindow()->findChild<QLineEdit*>(QStringLiteral("familyNameTextField"));
    ASSERT_NE(familyName, nullptr);
    EXPECT_EQ(familyName->text(), QStringLiteral("加藤"));
    familyName->setText(QStringLiteral("佐藤"));
    // Clicks the real button instead of calling the handler, which also covers the connection
    // between them.
    familyName->window()->findChild<QPushButton*>(QStringLiteral("registerButton"))->click();
    ASSERT_EQ(saved.size(), 1);
    // The same id shows that the stored address was changed and no second one was added.
    EXPECT_EQ(saved[0].addressId(), kato.addressId());
    EXPECT_EQ(book.registeredAddressList().at(0).nameSet().givenName().familyName(), QStringLiteral("佐藤"));
}
