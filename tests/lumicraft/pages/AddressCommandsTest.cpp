// The address side's sheets as the object operations open them over a postcard page built from a
// real address book: which sheet a double click or a single selection opens, and what a registered
// address or sender does to the page, the selection, the address book and the undo stacks.

#include "AddressSideFixture.h"
#include "CommandsTestSupport.h"
#include "KRAddressObject.h"
#include "KRAddressTextObject.h"
#include "KRAddressWindowServices.h"
#include "KREditMode.h"
#include "KRSenderObject.h"
#include "KRTemplateProject.h"

#include <QTemporaryDir>

namespace {

// The address book's windows as the user meets them: every request is recorded ("edit <address
// ID>", "new", "sender <template ID>") and its completion kept, to be run as the user's OK.
class RecordingAddressWindows : public KRAddressWindowServices
{
public:
    // Nothing is opened. The test decides when the user's OK happens by calling the stored
    // completion, and a later address request replaces the one kept here.
    void showEditWindowWithData(const KRAddressDataInfo& data, AddressCompletion didChange) override
    {
        requests << "edit " + data.addressId();
        addressDone = std::move(didChange);
    }
    // This shares addressDone with the edit window, so a test can finish either form in the same
    // way.
    void showNewRegistrationWindow(AddressCompletion didChange) override
    {
        requests << QStringLiteral("new");
        addressDone = std::move(didChange);
    }
    // The design is dereferenced, so a caller must have one. A design without a template ID is
    // recorded as "sender " with nothing after it.
    void showEditSenderWindow(const std::shared_ptr<KRTemplateInfo>& design, SenderCompletion didChange) override
    {
        requests << "sender " + design->templateId().value_or(QString());
        senderDone = std::move(didChange);
    }

    // Requests are kept in order and compared as a whole list, so an extra or repeated window
    // fails a test just as a missing one does.
    QStringList requests;
    AddressCompletion addressDone;
    SenderCompletion senderDone;
};

// Records the notices and, as the edit area does, hands a registered address to the current page.
class AddressAreaDelegate : public RecordingOperationDelegate
{
public:
    // The notice is logged before the page data changes, so it comes ahead of any notice that
    // follows from the update. A current page must exist, because its data is used without a
    // check.
    void addressDataDidUpdate(const KRAddressDataInfo& data) override
    {
        log << "address " + data.addressId();
        KRPageDataManager::sharedManager().currentPageData()->setPageAddressData(data);
    }
};

class AddressCommandsTest : public CommandsFixture
{
protected:
    // The base fixture goes first because the printer set up below comes from it. The address
    // book, its services and the delegate are then put in place before a test opens a page.
    void SetUp() override
    {
        CommandsFixture::SetUp();
        KRPrinterPaperGeometry& geometry = printer->paperGeometry;
        // Paper, page and drawing area get the same postcard rect starting at 0, 0, so no margin
        // shifts the objects on the address side.
        geometry.applicationPaperRect
            = KRPaperEdges{0, 0, AddressSideFixture::postcard.width(), AddressSideFixture::postcard.height()};
        geometry.applicationPageRect = geometry.applicationPaperRect;
        geometry.drawImagePaperRect = geometry.applicationPaperRect;
        // The directory has to exist before the address book is created on it.
        ASSERT_TRUE(QDir().mkpath(folder.filePath("store")));
        book = std::make_unique<KRAddressDataManager>(QUrl::fromLocalFile(folder.filePath("store")));
        // The store services are built on a reference to the book, so the book has to outlive
        // them.
        KRAddressStoreServices::install(std::make_shared<KRAddressBookStoreServices>(*book));
        KRAddressWindowServices::install(windows);
        KREditDataManager::sharedManager().setEditMode(KREditMode::postcardAddress);
        // The fixture's own delegate is used so that a registered address reaches the page. It is
        // a plain member, which is why TearDown has to detach it.
        operation().setDelegate(&area);
    }
    // Undoes SetUp in reverse: the delegate and the services are detached first, then the book
    // they refer to is destroyed, and the base fixture is torn down last.
    void TearDown() override
    {
        operation().setDelegate(nullptr);
        KRAddressWindowServices::install(nullptr);
        KRAddressStoreServices::install(nullptr);
        book.reset();
        CommandsFixture::TearDown();
    }

    // The vertical address side "PAV", loaded as the session's design, made the current page
    // showing recipient (none: no address).
    std::shared_ptr<KRPage> openAddressSide(const std::optional<KRAddressDataInfo>& recipient)
    {
        // The template ID given here is the one that later appears in the recorded request "sender
        // PAV".
        const auto design = AddressSideFixture::addressSideDesign(QStringLiteral("PAV"), true, folder.path(), false);
        auto project = std::make_shared<KRTemplateProject>();
        project->addTemplateInfo(design);
        // The project is the session's loaded design, which the sender window needs. A test can
        // take it away again after the page is built.
        KREditDataManager::sharedManager().setLoadedProject(project);
        auto entry = KRPageData::initWithTemplateInfo(design);
        // The recipient is set before the view is loaded, so the page is built with the address in
        // place. With no recipient the page has no address texts.
        entry->setPageAddressData(recipient);
        // The page list is replaced, so the new entry is the sole page and selecting the top page
        // makes it current.
        KRPageDataManager::sharedManager().setPageDataList({entry});
        KRPageDataManager::sharedManager().selectTopPage();
        entry->loadPageView();
        return entry->pageView();
    }

    // The text of the page's address text for that field; empty without one.
    static QString fieldText(const KRPage& page, const QString& identifier)
    {
        // The first text with the identifier wins. A missing field and a field without text both
        // give an empty string, so a caller that needs to tell them apart has to look at the
        // objects.
        for (const auto& object : page.objectsForClass(KRObjectClass::AddressText)) {
            const auto text = std::static_pointer_cast<KRAddressTextObject>(object);
            if (text->addressIdentifier() == identifier)
                return text->data();
        }
        return QString();
    }

    // A double click on object as the window delivers it: a press and a release, then a second
    // press and release with click count 2.
    static void doubleClick(KRObject& object)
    {
        // The object's centre is converted with a null target view because mouse events carry
        // window positions, not positions inside the object.
        const QPointF centre = object.convertPointToView(object.bounds().center(), nullptr);
        // The first round carries click count 1 and acts as an ordinary click that selects. The
        // second carries 2 and is the double click itself.
        for (int count = 1; count <= 2; ++count) {
            ViewEvent press = mouse(ViewEvent::Type::MouseDown, centre);
            press.clickCount = count;
            object.mouseDown(press);
            ViewEvent release = mouse(ViewEvent::Type::MouseUp, centre);
            release.clickCount = count;
            object.mouseUp(release);
        }
    }

    // Runs what the main queue holds now (the editor a double click opens on its next turn).
    static void runMainQueue()
    {
        // Several turns are run because an event handled in one may queue work for the next.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }

    // Declared before the book, so the directory is still there when the book is destroyed.
    QTemporaryDir folder;
    std::unique_ptr<KRAddressDataManager> book;
    // The fixture keeps its own share of the recorder, so a test can read the requests and run the
    // completions while it is installed as the service.
    std::shared_ptr<RecordingAddressWindows> windows = std::make_shared<RecordingAddressWindows>();
    AddressAreaDelegate area;
};

}  // namespace

TEST_F(AddressCommandsTest, aDoubleClickOrASingleSelectionOpensTheRightSheet)
{
    const KRAddressDataInfo recipient = AddressSideFixture::fillAddressBook(*book, true);
    const QString edit = "edit " + recipient.addressId();
    using Target = std::function<std::shared_ptr<KRObject>(KRPage&)>;
    // Targets are functions rather than objects because the page is rebuilt for each case, so the
    // lookup has to run on the new page.
    const Target block = [](KRPage& page) { return page.addressSide().addressObject(); };
    const Target sender = [](KRPage& page) { return page.addressSide().senderObject(); };
    const Target addressText = [](KRPage& page) { return page.objectsForClass(KRObjectClass::AddressText).first(); };
    struct Case
    {
        const char* name;
        bool withRecipient;
        bool senderShown;
        bool withDesign;
        Target target;
        bool doubleClick;  // else a single selection
        // The full list of requests expected. Empty means that the gesture selects the object and
        // opens no address window.
        QStringList opened;
    };
    const QList<Case> cases{
        {"block with an address, selected", true, true, true, block, false, {}},
        {"block with an address, double click", true, true, true, block, true, {edit}},
        {"address text, double click", true, true, true, addressText, true, {edit}},
        {"block without address, selected", false, true, true, block, false, {"new"}},
        // The selection opens the form; the double click's own request falls to the guard.
        {"block without address, double click", false, true, true, block, true, {"new"}},
        {"shown sender, selected", true, true, true, sender, false, {}},
        {"shown sender, double click", true, true, true, sender, true, {"sender PAV"}},
        {"hidden sender, selected", true, false, true, sender, false, {"sender PAV"}},
        {"sender without a loaded design, double click", true, true, false, sender, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A request made shortly after another is dropped by the edit guard. Without this wait,
        // the window opened in one case could suppress the one expected in the next.
        waitPastEditGuard();
        KRSenderDataInfo stored = book->registeredSenderDataInfo();
        // The shown flag is written to the book before the page is opened, so the sender block is
        // built from it.
        stored.setShow(c.senderShown);
        ASSERT_TRUE(book->registerSenderDataWithSenderDataInfo(stored));
        const auto page = openAddressSide(c.withRecipient ? std::optional(recipient) : std::nullopt);
        // The design is removed after the page is built, so the sender block still exists but
        // there is no design to hand to the sender window.
        if (!c.withDesign)
            KREditDataManager::sharedManager().setLoadedProject(nullptr);
        // Opening the page may have selected something or asked for a window, so both are reset
        // and the case sees the effect of its own gesture.
        operation().deselectAllObjects();
        windows->requests.clear();

        const std::shared_ptr<KRObject> target = c.target(*page);
        ASSERT_TRUE(target);
        if (c.doubleClick)
            doubleClick(*target);
        else
            operation().select(target, false);
        // A double click opens its editor on a later turn of the main queue, so the requests are
        // compared after it has run.
        runMainQueue();
        EXPECT_EQ(windows->requests, c.opened);
        // The target ends up selected in each case, including those in which no window opens.
        EXPECT_TRUE(target->isSelected());
    }
}

TEST_F(AddressCommandsTest, whatAnObjectShowsAsAddressAndAFreeImagesDoubleClick)
{
    const KRAddressDataInfo recipient = AddressSideFixture::fillAddressBook(*book, true);
    const auto page = openAddressSide(recipient);
    // The optional is dereferenced straight away, so the block has to have an address at this
    // point.
    EXPECT_EQ(KRObjectOperation::addressDataWithObject(page->addressSide().addressObject())->addressId(), recipient.addressId());
    const auto texts = page->objectsForClass(KRObjectClass::AddressText);
    ASSERT_FALSE(texts.isEmpty());
    // An address text shows one field, yet it leads to the whole address of the page, the same as
    // the block does.
    for (const auto& text : texts)
        EXPECT_EQ(KRObjectOperation::addressDataWithObject(text)->addressId(), recipient.addressId());
    // Three inputs give no address: the sender block, a null object and a block on a page without
    // a recipient.
    EXPECT_FALSE(KRObjectOperation::addressDataWithObject(page->addressSide().senderObject()));
    EXPECT_FALSE(KRObjectOperation::addressDataWithObject(nullptr));
    // This opens a second address side and replaces the current page, so it comes after the checks
    // on the first.
    EXPECT_FALSE(KRObjectOperation::addressDataWithObject(openAddressSide(std::nullopt)->addressSide().addressObject()));

    // A free image opens the trim sheet; no address sheet opens for it.
    const auto image = freeImage(openPage());
    doubleClick(*image);
    runMainQueue();
    EXPECT_EQ(presenter->requests, QStringList{"trim"});
    // The recorded requests were not cleared in this test, so this also covers the lookups above:
    // asking for an object's address opens no window.
    EXPECT_TRUE(windows->requests.isEmpty());
}

TEST_F(AddressCommandsTest, aRegisteredAddressReachesThePageAndLeavesNothingToUndoOrRedo)
{
    KRAddressDataInfo recipient = AddressSideFixture::fillAddressBook(*book, true);
    const auto page = openAddressSide(recipient);
    EXPECT_EQ(fieldText(*page, QStringLiteral("FamilyName")), QStringLiteral("山田"));

    // Two steps, one of them undone, and a third one pending.
    const auto text = page->objectsForClass(KRObjectClass::AddressText).first();
    // A reserved record has to be decided before it counts as a step. Two steps are made so that
    // undoing one leaves something on both the undo and the redo side.
    for (int step = 0; step < 2; ++step) {
        ASSERT_TRUE(undo().reserveUndoRecordWithType(KRUndoRecordType::commonEdit, {text}));
        undo().decideReserveUndoRecord();
    }
    operation().undoEdit();
    ASSERT_TRUE(undo().canUndo() && undo().canRedo());
    // This reservation is left undecided on purpose, so the test can check that a pending record
    // is dropped too.
    ASSERT_TRUE(undo().reserveUndoRecordWithType(KRUndoRecordType::commonEdit, {text}));

    // The double click opens the edit form and leaves the block selected, which gives the later
    // deselection something to act on.
    doubleClick(*page->addressSide().addressObject());
    runMainQueue();
    ASSERT_EQ(windows->requests, QStringList{"edit " + recipient.addressId()});
    EXPECT_TRUE(page->addressSide().addressObject()->isSelected());

    // The form writes the corrected name to the book and hands it back.
    recipient.nameSet().setGivenName(KRNameItemSet(0, QStringLiteral("鈴木"), QStringLiteral("一郎"), QStringLiteral("様")));
    // The book is changed before the completion runs, in the order the form uses. The address
    // keeps its ID, so it is the same entry with a new name.
    ASSERT_TRUE(book->editAddressDataWithAddressInfo(recipient));
    // The click has logged notices of its own, so the log is emptied to leave just those caused by
    // the completion.
    area.log.clear();
    windows->addressDone(recipient);

    // The order matters: the page receives its address first, then the selection is dropped, then
    // the update is announced.
    EXPECT_EQ(area.log, (QStringList{"address " + recipient.addressId(), "allDeselect", "update"}));
    EXPECT_TRUE(operation().selectedObjects().isEmpty());
    EXPECT_FALSE(page->addressSide().addressObject()->isSelected());
    // The three checks match the three states prepared above: a finished step, an undone step and
    // a pending reservation.
    EXPECT_FALSE(undo().canUndo());
    EXPECT_FALSE(undo().canRedo());
    EXPECT_FALSE(undo().reservedUndoRecord());
    // The view is read through the current entry, so the check applies to what the page list holds
    // now and does not rely on the pointer from before the update.
    const auto entry = KRPageDataManager::sharedManager().currentPageData();
    EXPECT_EQ(entry->pageAddressData()->nameSet().givenName().familyName(), QStringLiteral("鈴木"));
    EXPECT_EQ(fieldText(*entry->pageView(), QStringLiteral("FamilyName")), QStringLiteral("鈴木"));
    // "Name" holds the given name, while "FamilyName" holds the surname, so the two fields are
    // checked separately.
    EXPECT_EQ(fieldText(*entry->pageView(), QStringLiteral("Name")), QStringLiteral("一郎"));
}

TEST_F(AddressCommandsTest, aNewAddressIsSelectedForPrintingAndShownOnThePage)
{
    const KRAddressDataInfo listed = AddressSideFixture::fillAddressBook(*book, true);
    const auto page = openAddressSide(std::nullopt);
    // Without a recipient there are no address texts, so the texts found at the end must come from
    // the new address.
    EXPECT_TRUE(page->objectsForClass(KRObjectClass::AddressText).isEmpty());
    // A single selection is enough to ask for a new address here, and the request is recorded
    // during the call, without a turn of the main queue.
    operation().select(page->addressSide().addressObject(), false);
    ASSERT_EQ(windows->requests, QStringList{"new"});

    KRAddressDataInfo fresh;
    fresh.setPostCode(QStringLiteral("0600001"));
    fresh.setAddress1(QStringLiteral("札幌市中央区北一条西1"));
    fresh.nameSet().setGivenName(KRNameItemSet(0, QStringLiteral("北村"), QStringLiteral("三郎"), QStringLiteral("様")));
    // The address is put in the book before the completion runs, as the registration form would
    // do.
    ASSERT_TRUE(book->registerAddressDataWithAddressInfo(fresh));
    windows->addressDone(fresh);

    // The IDs are collected and looked up one by one, so the order of the list does not matter.
    // The size of 2 shows that the address already selected stays so beside the new one.
    QStringList selected;
    for (const KRAddressDataInfo& info : book->selectedAddressList())
        selected << info.addressId();
    EXPECT_EQ(selected.size(), 2);
    EXPECT_TRUE(selected.contains(fresh.addressId()));
    EXPECT_TRUE(selected.contains(listed.addressId()));
    EXPECT_EQ(KRPageDataManager::sharedManager().currentPageData()->pageAddressData()->addressId(), fresh.addressId());
    // The page opened without a recipient is read here, so the new address has to appear in that
    // same view.
    EXPECT_EQ(fieldText(*page, QStringLiteral("FamilyName")), QStringLiteral("北村"));
    // For the street the check is that something is shown, not that the text matches the input
    // exactly.
    EXPECT_EQ(fieldText(*page, QStringLiteral("Address1")).isEmpty(), false);
    EXPECT_FALSE(page->addressSide().addressObject()->isSelected());
}

TEST_F(AddressCommandsTest, theSenderWindowUpdatesTheBlockAndAHiddenSenderIsDeselected)
{
    const KRAddressDataInfo recipient = AddressSideFixture::fillAddressBook(*book, true);
    const auto page = openAddressSide(recipient);
    // One finished step is recorded beforehand, so the loop can show that sender changes neither
    // add to the undo list nor clear it.
    ASSERT_TRUE(undo().reserveUndoRecordWithType(KRUndoRecordType::commonEdit, {page->addressSide().addressObject()}));
    undo().decideReserveUndoRecord();
    const auto sender = page->addressSide().senderObject();
    doubleClick(*sender);
    runMainQueue();
    ASSERT_EQ(windows->requests, QStringList{"sender PAV"});

    struct Case
    {
        const char* name;
        QString address1;
        bool show;
        bool staysSelected;
    };
    // The cases build on one another, because the book keeps what the previous one stored. The
    // second hides the sender without changing the address, and the third turns it on again with
    // nothing to show.
    const QList<Case> cases{
        {"moved house", QStringLiteral("神戸市中央区3-3"), true, true},
        {"hidden", QStringLiteral("神戸市中央区3-3"), false, false},
        {"shown again but empty", QString(), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sender is selected again in each round, because a round that hides it also takes it
        // out of the selection.
        operation().select(sender, false);
        KRSenderDataInfo stored = book->registeredSenderDataInfo();
        stored.setAddress1(c.address1);
        // Clearing the address line alone would leave a sender with a postcode and a name, so
        // these are blanked as well to make it truly empty.
        if (c.address1.isEmpty()) {
            stored.setPostCode(QString());
            stored.nameSet().setGivenName(KRNameItemSet(0, QString(), QString(), QString()));
        }
        stored.setShow(c.show);
        // The book has to hold the new values before the completion runs, since the completion
        // carries no data of its own.
        ASSERT_TRUE(book->registerSenderDataWithSenderDataInfo(stored));
        windows->senderDone();
        EXPECT_EQ(sender->data().address1(), c.address1);
        EXPECT_EQ(sender->data().show(), c.show);
        // The flag alone does not make the block visible. In the last case show is true, yet
        // showsSender() is false because there is no content.
        EXPECT_EQ(sender->showsSender(), c.staysSelected);
        // Selection follows visibility: a sender that still shows stays selected, and one that no
        // longer shows is deselected, so the count drops from 1 to 0.
        EXPECT_EQ(sender->isSelected(), c.staysSelected);
        EXPECT_EQ(operation().selectedObjects().size(), c.staysSelected ? 1 : 0);
        // The sender is no undo step and leaves the earlier ones.
        EXPECT_EQ(undo().undoRecords().size(), 1);
    }
}
