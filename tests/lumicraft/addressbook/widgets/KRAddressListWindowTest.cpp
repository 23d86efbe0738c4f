/*
 * Drives the address list sheet as a user would and checks it against the book behind it. A test
 * stores addresses, opens the sheet, ticks or highlights rows and leaves it; the answers of the
 * completion are collected for comparison. Ticks choose the addresses to print and live in the
 * book, while highlighted rows are what the delete, add and release buttons act on. Leaving
 * without Print puts the ticks back as they were at opening, unless the book itself was changed.
 * Alerts may come later than the action that causes them, so the tests wait before they count.
 */
#include "AddressWindowFixture.h"
#include "KRAddressListTableModel.h"
#include "KRAddressFontPopupButton.h"
#include "KRAddressListWindowController.h"
#include "KRAddressStore.h"
#include "KREditAddressWindowController.h"
#include "KRFontData.h"
#include "EnvironmentScope.h"
#include "KRLocalization.h"
#include "KRRunHome.h"
#include "KRUsersFolder.h"
#include "WaitFor.h"
#include "../StoreWriteLockHolder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <unistd.h>
#include <utility>

namespace {

// The controller is made by open and not during set-up, so a test can fill the store, or damage
// it, first.
class KRAddressListWindowTest : public AddressWindowFixture
{
protected:
    // Opens the list; the completion's answers land in refreshAnswers.
    void open()
    {
        // Opening again builds a new controller on the same book, so it loads the selection that
        // the last one left there. refreshAnswers is not cleared and goes on growing.
        list = std::make_unique<KRAddressListWindowController>(book);
        list->showAddressList([this](bool refresh) { refreshAnswers.append(refresh); });
    }
    QTableView* table() const { return list->window()->findChild<QTableView*>(QStringLiteral("addressListTableView")); }
    QAbstractItemModel* model() const { return table()->model(); }
    QPushButton* button(const char* name) const { return list->window()->findChild<QPushButton*>(QLatin1String(name)); }
    QString label(const char* name) const { return list->window()->findChild<QLabel*>(QLatin1String(name))->text(); }
    int column(const char* identifier) const { return KRAddressListTableModel::columnOf(QLatin1String(identifier)); }
    // The model flips the tick whatever value it is given, so ticking a ticked row clears it. Some
    // tests use this to release a row.
    void tick(int row) { model()->setData(model()->index(row, column("Select")), Qt::Checked, Qt::CheckStateRole); }
    void highlight(const QList<int>& rows)
    {
        // Replaces the former highlight. The Rows flag widens the index of column 0 to the whole
        // row; the ticks are not touched.
        table()->clearSelection();
        for (int row : rows)
            table()->selectionModel()->select(model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList selectedNames()
    {
        QStringList names;
        // Read from the book and not from the table, so it shows what would be printed.
        for (const KRAddressDataInfo& info : book.selectedAddressList())
            names << info.nameSet().givenName().familyName();
        return names;
    }
    // Ends the sheet through the button and lets its completion run.
    void press(const char* name)
    {
        button(name)->click();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<KRAddressListWindowController> list;
    QList<bool> refreshAnswers;
};

}  // namespace

TEST_F(KRAddressListWindowTest, emptyStoreShowsNothingAndPrintStillAnswers)
{
    open();
    EXPECT_EQ(model()->rowCount(), 0);
    EXPECT_EQ(label("registerCountLabel"), QStringLiteral("Addresses: 0"));
    EXPECT_EQ(label("printCountLabel"), QStringLiteral("To print: 0 / 100"));
    // These buttons act on highlighted rows, and an empty table has none. Close and Print do not
    // depend on a highlight.
    for (const char* name : {"editButton", "deleteButton", "addPrintListButton", "releasePrintListButton"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_TRUE(button("closeButton")->isEnabled());
    press("printButton");
    ASSERT_TRUE(waitFor([&] { return !refreshAnswers.isEmpty(); }));
    EXPECT_EQ(refreshAnswers, QList<bool>{true}) << "an empty selection always rebuilds the pages";
}

TEST_F(KRAddressListWindowTest, aDamagedStoreOpensEmptyWithItsAlertAndTheFileKept)
{
    // A store file that holds no database at all, as a broken copy may leave it.
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("Database"))));
    QFile file(folder.filePath(QStringLiteral("Database/")) + KRAddressStore::storeFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // These bytes lack the header that a SQLite file starts with, so SQLite cannot take the file
    // for a database.
    const QByteArray damaged(8192, 'x');
    ASSERT_EQ(file.write(damaged), damaged.size());
    file.close();

    open();
    EXPECT_EQ(model()->rowCount(), 0);
    ASSERT_TRUE(waitFor([&] { return alertCountWithMessageKey("alert_address_store_damaged") == 1; }));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Equal bytes mean that the file was neither repaired nor replaced by a new store, so its
    // content is still there for a rescue.
    EXPECT_EQ(file.readAll(), damaged);
}

// A run as root keeping another user's HOME opens that user's book read-only, and says whose
// folder stops it: the home, where no store folder was made, or the user's own store folder.
TEST_F(KRAddressListWindowTest, aRootRunKeepingAnotherUsersHomeNamesTheFolderAndItsOwner)
{
    // Giving a folder to another user needs root, so a normal run cannot set this case up.
    if (::geteuid() != 0)
        GTEST_SKIP() << "a home of another user is made by root";
    constexpr uid_t user = 65534;
    for (const bool storeMade : {false, true}) {
        SCOPED_TRACE(storeMade ? "the user's store folder" : "no store folder");
        QTemporaryDir home;
        const QString storeFolder = home.filePath(QStringLiteral(".local/share/Varnel/Lumicraft/Database"));
        if (storeMade) {
            ASSERT_TRUE(QDir().mkpath(storeFolder));
        }
        // mkpath made these folders as root, so those that exist are handed to the user one by
        // one. In the first round the home alone exists.
        for (const QString& path :
             {home.path(), home.filePath(".local"), home.filePath(".local/share"), home.filePath(".local/share/Varnel"),
              home.filePath(".local/share/Varnel/Lumicraft"), storeFolder}) {
            if (QFileInfo::exists(path)) {
                ASSERT_EQ(::chown(QFile::encodeName(path).constData(), user, user), 0);
            }
        }
        book.setDatabaseURL(QUrl::fromLocalFile(storeFolder));
        // The alert of the round before would satisfy the wait below at once.
        alerts->shown.clear();
        open();
        ASSERT_TRUE(waitFor([&] { return !alerts->shown.isEmpty(); }));
        EXPECT_EQ(alerts->shown.first().messageText.toStdString(),
                  KRLocalizedString(QStringLiteral("alert_address_store_read_only_folder")).toStdString());
        // The folder named is the deepest one that exists, the home in the first round and the
        // store folder in the second, together with the name of its owner.
        EXPECT_EQ(alerts->shown.first().informativeText.toStdString(),
                  KRLocalizedString(QStringLiteral("save_failed_folder_of_other_user"))
                      .arg(storeMade ? storeFolder : home.path(), KRUsersFolder::userName(user))
                      .toStdString());
        // The window goes before the store it shows is closed, and both are done before home is
        // deleted at the end of the round.
        list.reset();
        book.closeStore();
    }
}

// A run that can use neither its HOME nor a private folder in its place has /dev/null for a home:
// its book opens read-only, and the alert says why the run has no home, not whose /dev/null is.
TEST_F(KRAddressListWindowTest, aRunWithoutAHomeSaysWhyItsBookIsReadOnly)
{
    // HOME is relative and TMPDIR is no folder, so neither can serve, and the XDG variables offer
    // no way round them. The object is named so that it lives to the end of the test and not just
    // to the end of this statement.
    const EnvironmentScope environment({{"HOME", "home"},
                                        {"TMPDIR", "/dev/null"},
                                        {"XDG_RUNTIME_DIR", QByteArray()},
                                        {"XDG_CONFIG_HOME", QByteArray()},
                                        {"XDG_CACHE_HOME", QByteArray()},
                                        {"XDG_DATA_HOME", QByteArray()},
                                        {"XDG_STATE_HOME", QByteArray()},
                                        {"LUMICRAFT_STAND_IN_HOME", QByteArray()}});
    // The home is settled from the environment, so this comes after the scope above and before
    // homePath, which on Unix follows HOME.
    KRRunHome::settle();
    ASSERT_EQ(QDir::homePath(), QStringLiteral("/dev/null"));
    book.setDatabaseURL(QUrl::fromLocalFile(QDir::homePath() + "/.local/share/Varnel/Lumicraft/Database"));
    alerts->shown.clear();
    open();
    ASSERT_TRUE(waitFor([&] { return !alerts->shown.isEmpty(); }));
    EXPECT_EQ(alerts->shown.first().messageText.toStdString(),
              KRLocalizedString(QStringLiteral("alert_address_store_read_only_folder")).toStdString());
    // Two reasons go into one text: why HOME was refused, and why the temporary folder was, the
    // latter with the system's wording for ENOTDIR.
    EXPECT_EQ(alerts->shown.first().informativeText.toStdString(),
              KRLocalizedString("run_home_none")
                  .arg(KRLocalizedString("run_home_variable_relative").arg("HOME", "home"),
                       KRLocalizedString("temporary_folder_refused").arg("/dev/null", qt_error_string(ENOTDIR)))
                  .toStdString());
}

TEST_F(KRAddressListWindowTest, columnsHeadersWidthsAndIndexHeads)
{
    // The readings decide the order of the rows: かとう, かのう, さとう.
    store(QStringLiteral("加藤"), QStringLiteral("かとう"));
    store(QStringLiteral("加納"), QStringLiteral("かのう"));
    store(QStringLiteral("佐藤"), QStringLiteral("さとう"));
    open();
    ASSERT_EQ(model()->columnCount(), 22);
    EXPECT_EQ(model()->headerData(column("Select"), Qt::Horizontal).toString(), QStringLiteral("Print"));
    EXPECT_EQ(model()->headerData(column("JointNameTitle5"), Qt::Horizontal).toString(), QStringLiteral("Title"));
    EXPECT_EQ(column("JointName1") + 1, column("JointNameTitle1")) << "joint names alternate with their titles";
    // Columns count from 0, so this is the last of the 22.
    EXPECT_EQ(column("JointNameTitle5"), 21);
    EXPECT_EQ(table()->columnWidth(column("Address1")), 200);
    EXPECT_EQ(table()->columnWidth(column("JointName3")), 70);

    // The Number column counts from 1, so row 2 shows 3.
    EXPECT_EQ(model()->index(2, column("Number")).data().toString(), QStringLiteral("3"));
    EXPECT_EQ(model()->index(0, column("Name")).data().toString(), QStringLiteral("加藤"));
    EXPECT_EQ(model()->index(0, column("NameTitle")).data().toString(), QStringLiteral("様"));
    // かとう and かのう share the head か; さとう starts a new one.
    EXPECT_EQ(model()->index(0, column("Prefix")).data().toString(), QStringLiteral("か"));
    EXPECT_EQ(model()->index(1, column("Prefix")).data().toString(), QString());
    EXPECT_EQ(model()->index(2, column("Prefix")).data().toString(), QStringLiteral("さ"));
}

TEST_F(KRAddressListWindowTest, tickingStopsAtOneHundredWithOneAlert)
{
    // One more than the limit, so row 100, the 101st address, is the one to be refused.
    storeMany(101);
    open();
    for (int row = 0; row < 100; ++row)
        tick(row);
    EXPECT_EQ(book.selectedAddressList().size(), 100);
    tick(100);
    ASSERT_TRUE(waitFor([&] { return alertCountWithMessageKey("alert_selected_address_max") == 1; }));
    EXPECT_FALSE(book.registeredAddressList().at(100).isSelected());
    // The refused tick must not stay visible either: table and book have to agree that the row is
    // unticked.
    EXPECT_EQ(model()->index(100, column("Select")).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // Row 0 is already ticked, so this clears it and leaves 99; row 100 then fits and brings the
    // count back to 100.
    tick(0);
    tick(100);
    EXPECT_TRUE(book.registeredAddressList().at(100).isSelected());
    EXPECT_FALSE(book.registeredAddressList().at(0).isSelected());
    EXPECT_EQ(label("printCountLabel"), QStringLiteral("To print: 100 / 100"));
}

TEST_F(KRAddressListWindowTest, addButtonSkipsLoggedAddressesAndStopsAtTheLimit)
{
    // With the 101 addresses below, the table has 103 rows. The two with a print log are skipped,
    // which leaves 101 for 100 places, so Name100, the last by its reading, stays out and the
    // alert appears.
    store(QStringLiteral("Printed"), QStringLiteral("あ0"), KRPrintLog::printed);
    store(QStringLiteral("Mourning"), QStringLiteral("あ1"), KRPrintLog::mourning);
    storeMany(101);
    open();
    QList<int> all;
    for (int row = 0; row < model()->rowCount(); ++row)
        all << row;
    highlight(all);
    press("addPrintListButton");
    ASSERT_TRUE(waitFor([&] { return alertCountWithMessageKey("alert_selected_address_max") == 1; }));
    const QStringList selected = selectedNames();
    EXPECT_EQ(selected.size(), 100);
    EXPECT_FALSE(selected.contains(QStringLiteral("Printed")));
    EXPECT_FALSE(selected.contains(QStringLiteral("Mourning")));
    EXPECT_FALSE(selected.contains(QStringLiteral("Name100"))) << "the walk stops at the limit";
    // The button drops the highlight once it has done its work, so a second press would find no
    // rows.
    EXPECT_TRUE(table()->selectionModel()->selectedRows().isEmpty());

    // Both rows were ticked by the step before, so releasing them takes 100 down to 98.
    highlight({5, 6});
    press("releasePrintListButton");
    EXPECT_EQ(book.selectedAddressList().size(), 98);
}

// A tick given with the mouse on the check box, as a user gives it, is in the print selection at
// once; the list's Print keeps it, and the list opened again shows it ticked.
TEST_F(KRAddressListWindowTest, aTickClickedWithTheMouseStaysThroughPrintAndAReopening)
{
    store(QStringLiteral("加藤"), QStringLiteral("かとう"));
    store(QStringLiteral("木村"), QStringLiteral("きむら"));
    open();
    // Finds the check box where the style draws it: the option gives the cell's rectangle and says
    // that it has an indicator, and the style answers with the indicator's own rectangle. This
    // keeps the click on the box when the style or the column width changes.
    const auto clickTick = [this](int row) {
        const QModelIndex cell = model()->index(row, column("Select"));
        QStyleOptionViewItem option;
        option.initFrom(table()->viewport());
        option.rect = table()->visualRect(cell);
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = table()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table());
        const QPointF at = box.center();
        QWidget* viewport = table()->viewport();
        // An item view gets its mouse events on the viewport, so they are sent there in viewport
        // coordinates. A click needs a press and a release at the same point; at the release no
        // button is held any more.
        QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
    };
    clickTick(1);
    EXPECT_EQ(selectedNames(), QStringList{QStringLiteral("木村")});
    EXPECT_EQ(model()->index(1, column("Select")).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    press("printButton");
    EXPECT_EQ(refreshAnswers, QList<bool>{true});
    EXPECT_EQ(selectedNames(), QStringList{QStringLiteral("木村")});

    // Print has left 木村 selected in the book, so this new controller loads it as the selection
    // that closing returns to.
    open();
    EXPECT_EQ(model()->index(1, column("Select")).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    press("closeButton");
    EXPECT_EQ(selectedNames(), QStringList{QStringLiteral("木村")}) << "closing keeps what was ticked when the list opened";
}

TEST_F(KRAddressListWindowTest, closeRestoresTheLoadedSelectionButKeepsPrintLogs)
{
    // The record is kept because it carries the identity given by the store, and the selection
    // call below has to name this address.
    const KRAddressDataInfo kato = store(QStringLiteral("加藤"), QStringLiteral("かとう"));
    store(QStringLiteral("木村"), QStringLiteral("きむら"));
    book.changeSelectWithData(kato, true);
    open();
    // The first tick clears 加藤 and the second sets 木村, so closing has to undo both a removal and
    // an addition.
    tick(0);
    tick(1);
    model()->setData(model()->index(1, column("PrintLog")), 2, Qt::EditRole);
    EXPECT_EQ(model()->index(1, column("PrintLog")).data().toString(), QStringLiteral("Mourning"));
    EXPECT_TRUE(button("closeButton")->isEnabled()) << "a print log is not a change of the list";
    press("closeButton");
    QCoreApplication::processEvents();
    EXPECT_TRUE(refreshAnswers.isEmpty()) << "closing calls no completion";
    EXPECT_EQ(selectedNames(), QStringList{QStringLiteral("加藤")});
    // A second manager on the same folder has to read the file itself, so the answer cannot come
    // from the memory of the first one.
    KRAddressDataManager reopened(book.databaseURL());
    EXPECT_EQ(reopened.registeredAddressList().at(1).printLog(), KRPrintLog::mourning) << "the print log was written at once";
}

TEST_F(KRAddressListWindowTest, deletingAndAddingKeepCloseAndTheClosedSheetUpdatesThePages)
{
    const KRAddressDataInfo kato = store(QStringLiteral("加藤"), QStringLiteral("かとう"));
    const KRAddressDataInfo kimura = store(QStringLiteral("木村"), QStringLiteral("きむら"));
    book.changeSelectWithData(kato, true);
    book.changeSelectWithData(kimura, true);
    open();
    highlight({1});
    // Without a queued answer the presenter presses the first button, which deletes. This one
    // presses the second, and it is used up by one alert.
    alerts->answers.append(ScriptedAlertPresenter::Answer{kAlertFirstButtonReturn + 1});  // keeps the addresses
    press("deleteButton");
    EXPECT_EQ(book.registeredAddressList().size(), 2);
    // A cancelled delete must not mark the book as changed, since that mark decides whether
    // closing restores the ticks.
    EXPECT_FALSE(list->isUpdatedDatabase());

    highlight({1});
    press("deleteButton");  // the first button deletes
    EXPECT_EQ(book.registeredAddressList().size(), 1);
    EXPECT_EQ(model()->rowCount(), 1);
    EXPECT_TRUE(button("closeButton")->isEnabled());
    EXPECT_TRUE(list->isUpdatedDatabase());

    press("addButton");
    KREditAddressWindowController* form = list->editAddressWindowController();
    ASSERT_NE(form, nullptr);
    form->window()->findChild<QLineEdit*>(QStringLiteral("familyNameTextField"))->setText(QStringLiteral("佐藤"));
    // Called directly in place of a click on the form's button. The form stores the address and
    // the list takes it in, which the row count below shows.
    form->registerButtonDidClick();
    EXPECT_EQ(model()->rowCount(), 2);
    EXPECT_TRUE(button("closeButton")->isEnabled());
    // The list shows the book in its own order.
    const QList<KRAddressDataInfo> rows = book.registeredAddressList();
    // The new address has no reading, so its place is looked up and not assumed. rows is a copy
    // and both iterators come from it, so their distance is the table row.
    const auto added = std::find_if(rows.begin(), rows.end(), [](const KRAddressDataInfo& row) {
        return row.nameSet().givenName().familyName() == QStringLiteral("佐藤");
    });
    ASSERT_NE(added, rows.end());
    tick(int(added - rows.begin()));

    // Closing keeps the changed book and its ticks and tells the pages: the deleted address left the
    // selection, the new one ticked here joined it.
    press("closeButton");
    EXPECT_FALSE(list->window()->isVisible());
    // Sorting makes the check independent of the book's order; by code unit 佐 comes before 加.
    QStringList names = selectedNames();
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("佐藤"), QStringLiteral("加藤")}));
    EXPECT_EQ(refreshAnswers, QList<bool>{true});
}

TEST_F(KRAddressListWindowTest, everyWayOutRestoresTheSelectionUnlessTheBookChangedAndReportsAChangedBook)
{
    // Each way out deletes one address in its second round, so six shrink to three. The last row
    // is therefore never row 0, and the delete does not take the ticked address with it.
    storeMany(6);
    const std::pair<const char*, std::function<void(QDialog*)>> waysOut[] = {
        {"close button", [](QDialog* window) { window->findChild<QPushButton*>(QStringLiteral("closeButton"))->click(); }},
        {"close box", [](QDialog* window) { window->close(); }},
        {"Escape",
         [](QDialog* window) {
             // QDialog answers Escape with reject(), a way out that does not pass through the
             // close button.
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(window, &escape);
         }},
    };
    for (const auto& [name, leave] : waysOut) {
        for (const bool changeBook : {false, true}) {
            SCOPED_TRACE(std::string(name) + (changeBook ? ", book changed" : ""));
            // A fresh list, not clear(): an emptied list keeps its storage, and Qt's comparison of
            // it with a list that has none hands memcmp a null pointer.
            refreshAnswers = {};
            open();
            tick(0);
            if (changeBook) {
                highlight({model()->rowCount() - 1});
                press("deleteButton");  // the first button deletes
                ASSERT_TRUE(list->isUpdatedDatabase());
            }
            leave(list->window());
            ASSERT_TRUE(waitFor([&] { return !list->window()->isVisible(); }));
            QCoreApplication::processEvents();
            if (changeBook)
                EXPECT_EQ(selectedNames().size(), 1) << "a changed book keeps the ticks, as Print does";
            else
                EXPECT_TRUE(selectedNames().isEmpty()) << "the selection of loading comes back";
            // A changed book keeps the tick on row 0, and ticking it again in the next round would
            // clear it, so a round has to start with nothing selected.
            book.deselectAllAddressData();
            EXPECT_EQ(refreshAnswers, changeBook ? QList<bool>{true} : QList<bool>{});
        }
    }
}

TEST_F(KRAddressListWindowTest, aDeleteRefusedWhileAnotherProgramWritesTheBookLeavesTheListAndItsWayOut)
{
    store(QStringLiteral("加藤"), QStringLiteral("かとう"));
    store(QStringLiteral("木村"), QStringLiteral("きむら"));
    open();
    // The lock is taken after the list has opened and by another process, so loading succeeds and
    // the delete is the first write to meet it.
    StoreWriteLockHolder holder(folder.filePath(QStringLiteral("Database/")) + KRAddressStore::storeFileName);
    // The other program starts on its own time; without this wait the delete could come before the
    // lock and succeed.
    ASSERT_TRUE(holder.holds());
    highlight({0});
    press("deleteButton");  // the first button deletes
    ASSERT_TRUE(waitFor([&] { return alertCountWithMessageKey("alert_address_store_in_use") == 1; }));
    EXPECT_EQ(model()->rowCount(), 2);
    EXPECT_FALSE(list->isUpdatedDatabase());
    EXPECT_TRUE(button("closeButton")->isEnabled()) << "nothing changed: Close still ends the sheet";
    EXPECT_TRUE(button("deleteButton")->isEnabled()) << "the rows stay highlighted for another try";

    // Once the other program lets go, the same delete goes through.
    ASSERT_TRUE(holder.release());
    // Nothing is highlighted anew: the press works on the row that the refused delete left
    // highlighted.
    press("deleteButton");
    EXPECT_EQ(model()->rowCount(), 1);
    EXPECT_TRUE(list->isUpdatedDatabase());
}

TEST_F(KRAddressListWindowTest, refreshDecision)
{
    // The decision compares identities, so the records carry nothing else.
    auto records = [](const QStringList& ids) {
        QList<KRAddressDataInfo> list;
        for (const QString& id : ids) {
            KRAddressDataInfo info;
            info.setAddressId(id);
            list.append(info);
        }
        return list;
    };
    struct Case
    {
        QStringList before;
        QStringList now;
        bool refresh;
    };
    // Order does not count, while a replaced, added or removed address does. Two empty lists
    // answer true although nothing changed, which is why Print with no ticks still rebuilds the
    // pages.
    const QList<Case> cases = {
        {{}, {}, true},
        {{"a", "b"}, {"b", "a"}, false},
        {{"a", "b"}, {"a", "c"}, true},
        {{"a"}, {"a", "b"}, true},
        {{"a", "b"}, {"a"}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KRAddressListWindowController::isPageRefresh(records(c.before), records(c.now)), c.refresh)
            << c.before.join(',').toStdString() << " -> " << c.now.join(',').toStdString();
}

TEST_F(KRAddressListWindowTest, printSavesTheFontChoice)
{
    store(QStringLiteral("加藤"), QStringLiteral("かとう"));
    open();
    tick(0);
    press("printButton");
    ASSERT_TRUE(waitFor([&] { return !refreshAnswers.isEmpty(); }));
    EXPECT_EQ(refreshAnswers, QList<bool>{true});
    // No font was stored before, so this is what Print wrote from the sheet. The family depends on
    // the font list of the run and is therefore checked for being present, not for its name.
    const KRFontDataInfo font = book.registeredAddressFontDataInfo();
    EXPECT_FALSE(font.fontName().isEmpty());
    EXPECT_EQ(font.fontColorCode(), 0xff000000u) << "opaque black, palette colour A1";
}

TEST_F(KRAddressListWindowTest, printLogPopupWritesTheChoiceAtOnce)
{
    store(QStringLiteral("加藤"), QStringLiteral("かとう"));
    open();
    const QModelIndex cell = model()->index(0, column("PrintLog"));
    // Stands for one click on the cell. The pop-up is looked up afterwards because it is created
    // by that click, as a child of the table.
    list->tableViewSingleClick(cell);
    auto* popup = table()->findChild<QComboBox*>();
    ASSERT_NE(popup, nullptr) << "one click opens the pop-up";
    ASSERT_EQ(popup->count(), 3);
    EXPECT_EQ(popup->itemText(1), QStringLiteral("Printed"));
    EXPECT_EQ(popup->itemData(1, Qt::ForegroundRole).value<QColor>().red(), 45);
    popup->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is emitted by hand.
    emit popup->activated(1);
    // A plain processEvents call here would leave objects given to deleteLater alive, so the
    // deferred deletes are asked for by type. popup may be gone after this line and is not used
    // again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The book has the new log although neither Print nor Close was pressed.
    EXPECT_EQ(book.registeredAddressList().at(0).printLog(), KRPrintLog::printed);
    EXPECT_EQ(model()->index(0, column("PrintLog")).data().toString(), QStringLiteral("Printed"));
    EXPECT_EQ(model()->index(0, column("PrintLog")).data(Qt::ForegroundRole).value<QColor>(),
              KRAddressListTableModel::printLogColor(KRPrintLog::printed));
}

TEST_F(KRAddressListWindowTest, addressFontPopupOffersJapaneseFamiliesAndKeepsTheStoredName)
{
    // The font list is shared by the whole process. It is replaced here and emptied at the end, so
    // these families do not reach the tests that follow.
    KRFontList::shared().setFonts({KRFontData(QStringLiteral("DejaVu Sans")), KRFontData(QStringLiteral("Noto Sans CJK JP")),
                                   KRFontData(QStringLiteral("Noto Serif CJK JP"))});
    KRAddressFontPopupButton popup;
    ASSERT_EQ(popup.count(), 2) << "only Japanese address families";
    EXPECT_EQ(popup.itemData(0).toString(), QStringLiteral("Noto Sans CJK JP"));
    // This family is not in the list above, so a plain search of the entries would find nothing;
    // the name has to be mapped to a listed family first.
    popup.selectWithFontName(QStringLiteral("Hiragino Mincho ProN"));
    EXPECT_EQ(popup.currentData().toString(), QStringLiteral("Noto Serif CJK JP")) << "through the font table";
    // DejaVu Sans is in the font list but not in the pop-up, so the choice made before it stays.
    popup.selectWithFontName(QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(popup.currentData().toString(), QStringLiteral("Noto Serif CJK JP")) << "an unlisted family selects nothing";

    KRFontDataInfo stored;
    // The sheet shows Noto Sans CJK JP for this name. Saving the family on show would replace the
    // stored one, so Print has to tell an untouched choice from a new one.
    stored.setFontName(QStringLiteral("Hiragino Sans"));
    ASSERT_TRUE(book.registerAddressFontDataWithFontDataInfo(stored));
    open();
    EXPECT_EQ(list->window()->findChild<KRAddressFontPopupButton*>()->currentData().toString(),
              QStringLiteral("Noto Sans CJK JP"));
    press("printButton");
    EXPECT_EQ(book.registeredAddressFontDataInfo().fontName(), QStringLiteral("Hiragino Sans"))
        << "an unchanged choice keeps the family as the design names it";

    KRFontList::shared().setFonts({KRFontData(QStringLiteral("DejaVu Sans"))});
    // popup was built while two families were on offer, so it has to follow the font list as it
    // changes. With DejaVu Sans alone nothing is left to choose.
    EXPECT_EQ(popup.count(), 0);
    KRFontList::shared().setFonts({});
}
