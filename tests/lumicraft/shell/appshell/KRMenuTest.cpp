// The main menu built from its table: titles, search, and the states by page, modal state and
// text editing.

#include "KRInformationServices.h"
#include "KRKeyType.h"
#include "KRMainMenu.h"
#include "KRMenu.h"
#include "KRMenuItem.h"
#include "network/KRNetworkEnvironment.h"

#include <QGuiApplication>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

// Builds the main menu into a menu bar and checks which items are shown and enabled after the
// static KRMenu calls for page, modal state and text editing. Those calls name no menu, so the
// fixture registers the built one as the main menu first. The network answer comes from a fixture
// flag and the notices from an installed service that reports one. A change to either is followed
// by another setMenuStatusWithPage call before the items are read. What was registered is
// withdrawn after each test.
class NoticesAvailable : public KRInformationServices
{
public:
    void loadInformation() override { }
    bool haveNotification() override { return true; }
};

class KRMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the menu is built, so that the name is there when the titles with the
        // placeholder are filled.
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Lumicraft"));
        // Records the type of each chosen item in order, which lets a test compare the whole list
        // of reports.
        menu = KRMainMenu::build(&bar, [this](KRMenuItem* item) { chosen.append(item->type()); });
        KRMenu::setMainMenu(menu.get());
        // Acts on the registered main menu, so it comes after setMainMenu; each test then starts
        // with text editing off.
        KRMenu::editStringEnabled(false);
        // The flag is read at each call, so a test switches the network off by assigning the
        // member.
        KRNetworkEnvironment::setAvailabilityCheck([this] { return network; });
    }
    void TearDown() override
    {
        // The fixture owns the menu and the network check captures the fixture, so both are
        // withdrawn before the members are destroyed.
        KRMenu::setMainMenu(nullptr);
        KRNetworkEnvironment::setAvailabilityCheck({});
        KRInformationServices::install(nullptr);
    }

    KRMenuItem* item(const char* identifier) const { return menu->itemWithIdentifier(QLatin1String(identifier)); }
    // Needs an identifier that exists in the table, because the search result, null for an unknown
    // one, is used directly.
    bool enabled(const char* identifier) const { return item(identifier)->isEnabled(); }
    bool visible(const char* identifier) const { return item(identifier)->isVisible(); }

    // Declared before the menu, so the menu is destroyed first and the bar it was built on
    // outlives it.
    QMenuBar bar;
    std::unique_ptr<KRMenu> menu;
    QStringList chosen;
    bool network = true;
};

TEST_F(KRMenuTest, everyIdentifierOfTheTableIsFoundWithItsKeyTypeAndTitle)
{
    const std::pair<const char*, qint64> typed[] = {
        {"show_help", KRKeyTypeHelp},
        {"show_information", 3},
        {"delete", 8},
        {"page_back", 19},
        {"page_next", 20},
        {"page_add", 21},
        {"page_duplicate", 22},
        {"page_delete", 23},
        {"trimming", 24},
        {"move_up", 25},
        {"move_down", 26},
        {"rotate_right", 27},
        {"expand", 28},
        {"shrink", 29},
        {"move_center", 30},
        {"overall_view", 31},
        {"new_project", 32},
        {"open", 33},
        {"save", 34},
        {"duplicate", 35},
        {"address_default", 36},
        {"about", 0},
        {"preferences", 0},
        {"quit_app", 0},
        {"cut", 0},
        {"copy", 0},
        {"paste", 0},
        {"page", 0},
    };
    for (const auto& [identifier, keyType] : typed) {
        // Stops the test at an unknown identifier, since the next checks use the item.
        ASSERT_NE(item(identifier), nullptr) << identifier;
        EXPECT_EQ(item(identifier)->keyType(), keyType) << identifier;
        EXPECT_FALSE(item(identifier)->text().isEmpty()) << identifier;
    }
    // The Help menu's own item carries the help command as well.
    EXPECT_EQ(item("help")->keyType(), KRKeyTypeHelp);
    EXPECT_EQ(bar.actions().size(), 4);
}

TEST_F(KRMenuTest, titlesHoldingThePlaceholderGetTheDisplayName)
{
    EXPECT_EQ(item("about")->text(), QStringLiteral("About Lumicraft"));
    EXPECT_EQ(item("quit_app")->text(), QStringLiteral("Quit Lumicraft"));
    EXPECT_EQ(item("open")->text(), QStringLiteral("Open…"));
    // Title and key type are filled separately: with only a type set, awakeFromNib finds the key
    // type for "save" but leaves the text empty.
    KRMenuItem keyless;
    keyless.setType(QStringLiteral("save"));
    keyless.awakeFromNib();
    EXPECT_TRUE(keyless.text().isEmpty());
    EXPECT_EQ(keyless.keyType(), KRKeyTypeSave);
}

TEST_F(KRMenuTest, searchTakesTheFirstInMenuOrderAndSkipsForeignItemsWithTheirSubmenus)
{
    KRMenu root;
    // A plain QAction and not a KRMenuItem: the search must pass over it together with the
    // matching item in its submenu.
    auto* foreign = new QAction(&root);
    auto* foreignMenu = new KRMenu(&root);
    auto* hidden = new KRMenuItem(foreignMenu);
    hidden->setType(QStringLiteral("x"));
    foreignMenu->addAction(hidden);
    foreign->setMenu(foreignMenu);
    root.addAction(foreign);
    auto* holder = new KRMenuItem(&root);
    holder->setType(QStringLiteral("holder"));
    auto* submenu = new KRMenu(&root);
    auto* nested = new KRMenuItem(submenu);
    nested->setType(QStringLiteral("x"));
    submenu->addAction(nested);
    holder->setMenu(submenu);
    root.addAction(holder);
    auto* later = new KRMenuItem(&root);
    later->setType(QStringLiteral("x"));
    root.addAction(later);

    // Three items have the type "x". The one under the plain action is skipped, and the holder's
    // submenu is searched before the holder's next sibling, so the nested item wins over the later
    // top-level one.
    EXPECT_EQ(root.itemWithIdentifier(QStringLiteral("x")), nested);
    EXPECT_EQ(root.itemWithIdentifier(QStringLiteral("none")), nullptr);
    // A top-level item comes before the items of a later submenu.
    EXPECT_EQ(menu->itemWithKeyType(KRKeyTypeHelp), item("help"));
}

TEST_F(KRMenuTest, eachPageSetsItsCommands)
{
    struct Row
    {
        quint64 page;
        bool newProject, saving, addressReset;
    };
    for (const Row& row : {Row{1, false, false, false}, Row{2, true, false, false}, Row{3, true, true, true}}) {
        // Shown again before each row, so that on pages 1 and 2 it is the page call that hides it,
        // not what the row before left.
        item("address_default")->setVisible(true);
        KRMenu::setMenuStatusWithPage(row.page);
        SCOPED_TRACE(row.page);
        EXPECT_EQ(menu->page(), row.page);
        EXPECT_TRUE(enabled("open"));
        EXPECT_EQ(enabled("new_project"), row.newProject);
        for (const char* identifier : {"save", "duplicate", "edit", "image", "trimming", "page_add"})
            EXPECT_EQ(enabled(identifier), row.saving) << identifier;
        EXPECT_EQ(visible("address_default"), row.addressReset);
        EXPECT_EQ(KRMenu::isEnableSaving(), row.saving);
    }
}

TEST_F(KRMenuTest, helpAndNoticesFollowTheNetworkAndTheNotices)
{
    KRMenu::setMenuStatusWithPage(1);
    EXPECT_TRUE(enabled("show_help"));
    EXPECT_FALSE(enabled("show_information"));  // no notice for the user's country
    // Installing the service is followed by setting the same page again, as the item's state is
    // worked out in that call.
    KRInformationServices::install(std::make_shared<NoticesAvailable>());
    KRMenu::setMenuStatusWithPage(1);
    EXPECT_TRUE(enabled("show_information"));
    network = false;
    KRMenu::setMenuStatusWithPage(1);
    EXPECT_FALSE(enabled("show_help"));
    EXPECT_FALSE(enabled("show_information"));
}

TEST_F(KRMenuTest, theModalStateDisablesTheMenusAndEndsInThePageState)
{
    // Page 2 is a mixed state, with new_project enabled and save disabled, so restoring the page
    // can be told apart from enabling everything.
    KRMenu::setMenuStatusWithPage(2);
    KRMenu::modalMenuStatus(true);
    for (const char* identifier : {"about", "preferences", "quit_app", "file", "edit", "image", "help", "open", "show_help"})
        EXPECT_FALSE(enabled(identifier)) << identifier;
    KRMenu::modalMenuStatus(false);
    for (const char* identifier : {"about", "preferences", "quit_app", "file", "help", "open", "new_project"})
        EXPECT_TRUE(enabled(identifier)) << identifier;
    // Back to page 2's state, not simply everything enabled.
    EXPECT_FALSE(enabled("save"));
    EXPECT_FALSE(enabled("image"));
    EXPECT_FALSE(enabled("edit"));
}

TEST_F(KRMenuTest, textEditingShowsCutCopyPasteAndKeepsThemUsableUnderAModalSheet)
{
    KRMenu::setMenuStatusWithPage(3);
    for (const char* identifier : {"cut", "copy", "paste", "string_separator"})
        EXPECT_FALSE(visible(identifier)) << identifier;

    KRMenu::editStringEnabled(true);
    for (const char* identifier : {"cut", "copy", "paste", "string_separator"})
        EXPECT_TRUE(visible(identifier)) << identifier;
    KRMenu::modalMenuStatus(true);
    // The edit menu stays enabled along with its three text commands, while the other commands
    // checked below are disabled as usual under a modal sheet.
    EXPECT_TRUE(enabled("edit"));
    for (const char* identifier : {"cut", "copy", "paste"})
        EXPECT_TRUE(enabled(identifier)) << identifier;
    for (const char* identifier : {"delete", "page", "page_add", "address_default", "preferences", "image", "file"})
        EXPECT_FALSE(enabled(identifier)) << identifier;

    // The modal state ends before text editing does, so the checks below see page 3 without either
    // of them.
    KRMenu::modalMenuStatus(false);
    KRMenu::editStringEnabled(false);
    for (const char* identifier : {"cut", "copy", "paste"}) {
        EXPECT_FALSE(visible(identifier)) << identifier;
        EXPECT_FALSE(enabled(identifier)) << identifier;
    }
    // Without text editing the modal state leaves the edit menu disabled.
    KRMenu::modalMenuStatus(true);
    EXPECT_FALSE(enabled("edit"));
}

TEST_F(KRMenuTest, choosingAnItemReportsItOnceAndADisabledItemNotAtAll)
{
    // Trimming is enabled on page 3 but not on pages 1 and 2, so the first trigger needs this page
    // to be reported.
    KRMenu::setMenuStatusWithPage(3);
    item("trimming")->trigger();
    KRMenu::editTrimingEnabled(false);
    item("trimming")->trigger();
    // One entry proves both halves: the first trigger was reported once, and the second, on the
    // disabled item, added nothing.
    EXPECT_EQ(chosen, QStringList({"trimming"}));
}

}  // namespace
