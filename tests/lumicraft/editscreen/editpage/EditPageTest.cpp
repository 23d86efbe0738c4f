// The edit page in the main window: bars, menus and widths by edit mode, the entry set-up, keys
// through the window, the inspector chosen for a selection, page operations and photo placement.

#include "EditPageFixture.h"

#include "CanvasPaintLog.h"
#include "KRAlertingTemplateReports.h"
#include "KRConfig.h"
#include "KRDeveloperLaunch.h"
#include "KRErrorAlerts.h"
#include "KRFramePhotos.h"
#include "KRInspectorOperationsStandIn.h"
#include "KREditAreaViewController.h"
#include "KREditMenuButton.h"
#include "KREditPageManagers.h"
#include "KREditingTextView.h"
#include "KRObjectEditViewController.h"
#include "KRPage.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRTemplateBackgroundPattern.h"
#include "KRTemplatePhoto.h"
#include "KRTextEditView.h"
#include "KRTextObject.h"
#include "KRToolbarItem.h"
#include "ViewHostWidget.h"
#include "WaitFor.h"
#include "analytics/KREditTracker.h"

#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QThread>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Adds the helpers the tests share on top of the fixture. They reach the page by different routes
// on purpose: sendToCanvas hands single mouse events to the canvas, drag and click go through the
// host, and sendKey goes to the window whatever has the focus. A test picks the route whose
// behaviour it checks.
class EditPageTest : public EditPageFixture
{
protected:
    // Photos of the page's layout by frame index (1 ...), as their file names without folder.
    static QStringList framePhotoNames(int pageIndex)
    {
        QStringList names;
        const auto layout = pages().pageDataList().at(pageIndex)->templateInfo()->editedPaperSize();
        // Walking the frame numbers outside and the photos inside gives the names in frame order,
        // whatever order the layout stores its photos in. A frame without a photo adds nothing, so
        // photos in frames 1 and 3 of three give two names, and an empty layout gives an empty
        // list.
        for (qint64 frame = 1; frame <= qint64(layout->hasImageFramesCount()); ++frame) {
            for (const auto& photo : layout->photos().value_or(KRRecordList<KRTemplatePhoto>())) {
                if (photo->frameIndex() == frame)
                    names << QFileInfo(photo->imagePath().value_or(QString())).baseName();
            }
        }
        return names;
    }

    // Counts the records that can be undone in the shared manager, so a test can tell one record
    // from several, which canUndo cannot.
    static qsizetype undoCount() { return KRUndoRedoManager::sharedManager().undoRecords().size(); }

    // A left-button mouse event at a point of the canvas, then what it queued.
    static void sendToCanvas(QWidget* canvas, QEvent::Type type, const QPointF& at)
    {
        // Qt keeps two values apart: the button that caused the event and the buttons held after
        // it. A move is caused by no button but has the left one held, which makes it a drag; a
        // release is caused by the left button and leaves none held.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, canvas->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        // sendEvent returns once the canvas has handled the event, but the repaint it asks for is
        // only queued. Processing the queue here gives every event its own repaint, which the
        // tests that count paints per move need.
        QCoreApplication::sendEvent(canvas, &event);
        QCoreApplication::processEvents();
    }

    // One undo record of type 1 over the current page's text, as an edit would leave it.
    static void recordAnEdit()
    {
        // An ASSERT in this helper returns from the helper and not from the test that called it.
        // The test is marked as failed but goes on with its next line.
        const auto page = KRObjectOperation::sharedOperation().currentPage();
        ASSERT_TRUE(page);
        const auto texts = page->textObjects();
        ASSERT_FALSE(texts.isEmpty());
        // A record is made in two steps: it is reserved with the objects it covers, then decided.
        // The text itself is not changed in between, since the callers need just a record that can
        // be undone.
        ASSERT_TRUE(
            KRUndoRedoManager::sharedManager().reserveUndoRecordWithType(KRUndoRecordType::commonEdit, {texts.first()}));
        KRUndoRedoManager::sharedManager().decideReserveUndoRecord();
        ASSERT_TRUE(KRUndoRedoManager::sharedManager().canUndo());
    }

    std::shared_ptr<KRObject> pageText() const
    {
        // Gives null when there is no current page or the page has no text, so callers assert the
        // result before they use it.
        const auto page = KRObjectOperation::sharedOperation().currentPage();
        return page && !page->textObjects().isEmpty() ? page->textObjects().first() : nullptr;
    }

    // A drag whose start and end are the same point is a click, which is how click below uses it.
    // Points are in the coordinates of the widget passed in.
    void drag(QWidget* from, const QPointF& start, const QPointF& end, int steps = 0)
    {
        host->mouseDrag(from, start, end, steps);
    }
    void click(QWidget* from, const QPointF& at) { drag(from, at, at); }
    // The centre of a text on the canvas, in the canvas widget's coordinates.
    static QPointF centreOf(const std::shared_ptr<KRObject>& object)
    {
        // Worked out from the object's present place at every call. After a move or a resize a
        // test has to ask again, as an older point may no longer lie on the text.
        return object->convertPointToView(object->bounds().center(), nullptr);
    }

    // Sends to the window directly, past any focused widget, and does not run the main queue
    // afterwards. The autoRepeat flag marks the events a held key produces, so a test can tell
    // them from a real press or release.
    void sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false)
    {
        QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
        QCoreApplication::sendEvent(window, &event);
    }
};

// One row of expectations: the function a design is written with, the mode set over it, and what
// the page must then allow and show.
struct ModeCase
{
    const char* function;
    KREditMode mode;
    bool canPageEdit;
    bool canDuplicate;
    bool testPrintHidden;
    // A least width, not an exact one, where the options are shown: 62 for one group, 124 for the
    // two of the postcard address. Zero means that the whole view is hidden.
    int dedicatedWidth;
};

TEST_F(EditPageTest, BarsMenusAndWidthsFollowTheEditMode)
{
    navigation->hasCategory = true;
    using enum KREditMode;
    // The first two rows share the function "LA" and differ in the mode alone, so their different
    // results can come only from the edit mode and not from the design.
    const QList<ModeCase> cases = {
        {"LA", layout, true, true, true, 62},         {"LA", quickEdit, false, false, true, 0},
        {"DL", discLabel, false, false, false, 62},   {"DC", discCase, true, true, true, 62},
        {"IN", indexPrint, false, false, true, 62},   {"PA", postcardAddress, false, false, true, 124},
        {"CN", characterNenga, true, true, true, 62}, {"CA", card, false, false, true, 62},
        {"IC", idCard, true, true, false, 62},        {"PB", photoBook, true, false, true, 62},
        {"IP", idPhoto, true, false, true, 62},
    };
    for (const ModeCase& modeCase : cases) {
        SCOPED_TRACE(quint64(modeCase.mode));
        loadDesign(writeDesign(QStringLiteral("Mode%1").arg(quint64(modeCase.mode)), QLatin1String(modeCase.function), 1));
        // The mode is set after the design is loaded and before the page is shown, so the page
        // builds its bars and menus from the row's mode. For quickEdit, written as "LA", this call
        // is what tells it from layout.
        session().setEditMode(modeCase.mode);
        KREditPageViewController* page = showEditPage();
        ASSERT_TRUE(page);
        // Some modes open a photo file panel on entry, as the ID photo does. It is rejected here
        // so that no dialog stays open over the checks, and the queue is then run for whatever the
        // rejection left waiting.
        for (QFileDialog* dialog : window->findChildren<QFileDialog*>())
            dialog->reject();
        runMainQueue();
        EXPECT_EQ(page->canPageEdit(), modeCase.canPageEdit);
        EXPECT_EQ(page->canDuplicatePage(), modeCase.canDuplicate);
        // The hidden check carries the row with width 0, since a maximum width of at least 0 holds
        // for any widget. For the other rows the width check adds the lower bound.
        EXPECT_EQ(page->testPrintButtonHidden(), modeCase.testPrintHidden);
        // 62 for each group shown, wider where a title needs more.
        EXPECT_EQ(page->dedicatedOptionView()->isHidden(), modeCase.dedicatedWidth == 0);
        EXPECT_GE(page->dedicatedOptionView()->maximumWidth(), modeCase.dedicatedWidth);
        EXPECT_EQ(page->printerSettingHost()->width(), KREditPageViewController::kPrinterSettingWidth);
        // isHidden tells whether the button itself was hidden, whatever its parents do, so these
        // checks do not depend on the menu around the buttons being on screen.
        EXPECT_EQ(page->editMenuButton(KREditPageViewController::TagDisc)->isHidden(), modeCase.mode != discLabel);
        EXPECT_EQ(page->editMenuButton(KREditPageViewController::TagCard)->isHidden(), modeCase.mode != idCard);
        EXPECT_EQ(item("page_duplicate")->isVisible(), modeCase.canDuplicate);
        EXPECT_EQ(item("address_default")->isVisible(), modeCase.mode == postcardAddress);
        EXPECT_EQ(page->toolbarItemIdentifiers(), (QStringList{"Undo", "Redo"}));
        // The call is a toggle: the first one closes the printer settings and the second opens
        // them again. Closed is read from the maximum width, as a limit of 0 leaves no room, and
        // open from the minimum, as that keeps the full width from being squeezed.
        page->updateSettingViewHidden();
        EXPECT_EQ(page->printerSettingHost()->maximumWidth(), 0);
        page->updateSettingViewHidden();
        EXPECT_EQ(page->printerSettingHost()->minimumWidth(), KREditPageViewController::kPrinterSettingWidth);
        // The page is left before the next row, so every mode gets a page built from the start
        // instead of one that still carries the bars of the mode before.
        main().goDesignSelectionPage();
        runMainQueue();
    }
}

TEST_F(EditPageTest, PageCountLimitsAddAndDelete)
{
    const QString design = writeDesign(QStringLiteral("Plain"), QStringLiteral("LA"), 1);
    // Page count, then whether a page can be added and deleted. The counts sit on the limits: the
    // last page cannot be deleted, 99 still allows both, and at 100 no page can be added.
    const QList<std::tuple<int, bool, bool>> cases = {{1, true, false}, {99, true, true}, {100, false, true}};
    for (const auto& [count, canAdd, canDelete] : cases) {
        SCOPED_TRACE(count);
        loadDesign(design, count);
        KREditPageViewController* page = showEditPage();
        ASSERT_TRUE(page);
        // The page's own answer and the state of the menu item are checked apart, because the item
        // has to be brought up to date from the answer and could lag behind it.
        EXPECT_EQ(page->addPageEnable(), canAdd);
        EXPECT_EQ(page->deletePageEnable(), canDelete);
        EXPECT_EQ(item("page_add")->isEnabled(), canAdd);
        EXPECT_EQ(item("page_delete")->isEnabled(), canDelete);
        main().goDesignSelectionPage();
        runMainQueue();
    }
}

// The earlier design's pages stay in the page list after its page is left (choosing the next design
// leaves the list as it is); a new page finds none of them, not even in the turn before it builds
// its own.
TEST_F(EditPageTest, ANewPageFindsNoneOfTheEarlierDesignsPagesWhileItBuildsItsOwn)
{
    loadDesign(writeDesign(QStringLiteral("Earlier"), QStringLiteral("LA"), 1), 3);
    ASSERT_TRUE(showEditPage());
    main().goDesignSelectionPage();
    runMainQueue();
    // A copy of the list, which keeps the earlier page records alive. The comparison by pointer at
    // the end can therefore not be fooled by a new record that happens to take the address of a
    // freed one.
    const QList<std::shared_ptr<KRPageData>> earlier = pages().pageDataList();
    ASSERT_EQ(earlier.size(), 3);

    loadDesign(writeDesign(QStringLiteral("Later"), QStringLiteral("LA"), 1), 2);
    // The earlier pages are put back after the second design is loaded, so they are certainly in
    // the list when the new page starts, whatever the loading did to it.
    pages().setPageDataList(earlier);
    // goEditPage is called directly, and the page is looked at before the main queue runs. In that
    // turn it must count 0 pages although the shared list still holds three.
    main().goEditPage();
    ASSERT_TRUE(editPage());
    EXPECT_EQ(editPage()->pageCount(), 0);
    runMainQueue();
    // Waits for the loading window to be gone as well as for the two pages, because the page is
    // still at work as long as that window exists.
    ASSERT_TRUE(waitFor([&] { return editPage()->pageCount() == 2 && !editPage()->loadingWindowController(); }));
    EXPECT_FALSE(earlier.contains(pages().pageDataList().first()));
}

TEST_F(EditPageTest, PrintLogResetIsAskedFrom181Days)
{
    loadDesign(writeDesign(QStringLiteral("Plain"), QStringLiteral("LA"), 0));
    KREditPageViewController* page = showEditPage();
    ASSERT_TRUE(page);
    // Three things are needed before the page asks: a stored date, printed addresses and more than
    // 180 days since that date. Here the date is still missing.
    EXPECT_FALSE(page->needPrintLogResetConfirm());  // never shown
    KRConfig::setShowAddressDateNow();
    // The stored date is read back and the page's clock is set from it, so the 180 and 181 days
    // are counted from exactly the value the page compares with and not from the time the test
    // runs.
    const QDateTime shown = KRConfig::previousShowAddressDate().value();
    addressSheets->printed = true;
    page->setClock([shown] { return shown.addDays(180); });
    EXPECT_FALSE(page->needPrintLogResetConfirm());
    page->setClock([shown] { return shown.addDays(181); });
    EXPECT_TRUE(page->needPrintLogResetConfirm());
    // The clock still stands at 181 days, so the answer can change only because nothing has been
    // printed.
    addressSheets->printed = false;
    EXPECT_FALSE(page->needPrintLogResetConfirm());
}

TEST_F(EditPageTest, EntrySetUpOpensTheWindowOfTheMode)
{
    const QStringList photos = writePhotos(1);
    // A layout with photo frames asks for the photos.
    loadDesign(writeDesign(QStringLiteral("Layout"), QStringLiteral("LA"), 2));
    showEditPage();
    // These counters run on through the test. The design selection is still at 0 here and at 1
    // after the next design, so that one showing belongs to the purpose that skips the selection.
    EXPECT_EQ(photoSelection->shown, 1);
    EXPECT_EQ(designSelection->shown, 0);
    main().goDesignSelectionPage();
    runMainQueue();

    // A purpose that skips the design selection asks for the design; cancelled with pages left
    // it changes nothing.
    navigation->skipLayoutSelect = true;
    // The flag is set before the page is shown because the page reads it during its entry set-up.
    // It is switched off again below, or the address and ID photo designs would be sent to the
    // design selection too.
    loadDesign(writeDesign(QStringLiteral("Skip"), QStringLiteral("LA"), 2));
    showEditPage();
    EXPECT_EQ(designSelection->shown, 1);
    EXPECT_EQ(pages().pageDataList().size(), 1);
    navigation->skipLayoutSelect = false;
    main().goDesignSelectionPage();
    runMainQueue();

    // Postcard address sides: an empty book, old print logs, no selection.
    const QString addressDesign = writeDesign(QStringLiteral("Address"), QStringLiteral("PA"), 0);
    // Registered addresses, whether any were printed, days since the stored date, and the sheet
    // expected. An empty book comes first even when the print logs are old. With two addresses 181
    // days asks about the logs and 180 does not, and without any print even 400 days leads to the
    // plain list.
    const QList<std::tuple<qsizetype, bool, int, QString>> addressCases
        = {{0, true, 400, "no_address"}, {2, true, 181, "print_log"}, {2, true, 180, "list"}, {2, false, 400, "list"}};
    KRConfig::setShowAddressDateNow();
    const QDateTime shown = KRConfig::previousShowAddressDate().value();
    for (const auto& [registered, printed, days, sheet] : addressCases) {
        SCOPED_TRACE(sheet.toStdString());
        addressSheets->registered = registered;
        addressSheets->printed = printed;
        addressSheets->sheets.clear();
        loadDesign(addressDesign);
        main().goEditPage();
        // The clock has to be set between making the page and running the main queue, since the
        // queued set-up already compares the dates. The capture copies the number of days, so the
        // clock does not depend on the loop's variable.
        editPage()->setClock([shown, days = days] { return shown.addDays(days); });
        runMainQueue();
        EXPECT_EQ(addressSheets->sheets, QStringList{sheet});
        main().goDesignSelectionPage();
        runMainQueue();
    }

    // An ID photo fills every frame from the photo file panel.
    loadDesign(writeDesign(QStringLiteral("IDPhoto"), QStringLiteral("IP"), 4));
    showEditPage();
    const QList<QFileDialog*> dialogs = window->findChildren<QFileDialog*>();
    // One panel serves all four frames of the design; it does not open once per frame.
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs.first()->isVisible());
    dialogs.first()->reject();
    runMainQueue();
    Q_UNUSED(photos)
}

TEST_F(EditPageTest, KeysReachTheirOperationsUnlessTheMenuItemIsDisabled)
{
    loadDesign(writeDesign(QStringLiteral("Keys"), QStringLiteral("LA"), 1), 3);
    KREditPageViewController* page = showEditPage();
    ASSERT_TRUE(page);
    // Page back on the first page: its item is off and the key does nothing.
    EXPECT_FALSE(item("page_back")->isEnabled());
    // Control+Shift+Left is page back and Control+Shift+Right is the next page. On page index 0
    // the first press must leave the index alone; the same key works further down, once page 1 is
    // current and the item is enabled.
    sendKey(QEvent::KeyPress, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages().currentPageIndex(), 0);
    sendKey(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages().currentPageIndex(), 1);
    EXPECT_TRUE(item("page_back")->isEnabled());
    sendKey(QEvent::KeyPress, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages().currentPageIndex(), 0);
    // Delete with nothing deletable is refused by its menu item.
    EXPECT_FALSE(item("delete")->isEnabled());
    KRKeyEvent remove;
    remove.setType(KRKeyTypeDelete);
    // keyDown returns false for a key the page did not take, which lets the event go on to other
    // widgets. Here it is false because the menu item for delete is disabled.
    EXPECT_FALSE(page->keyDown(remove));
    // Select all, Return, Tab and Shift+Tab are left to the window.
    for (unsigned type : {KRKeyTypeSelectAll, KRKeyTypeReturn, KRKeyTypeTab, KRKeyTypeBackTab}) {
        KRKeyEvent event;
        event.setType(type);
        EXPECT_FALSE(page->keyDown(event)) << type;
    }
    // Page add by key.
    sendKey(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    // With three pages and the first one current, the key makes four pages and the last of them,
    // index 3, becomes the current one.
    EXPECT_EQ(pages().pageDataList().size(), 4);
    EXPECT_EQ(pages().currentPageIndex(), 3);
}

TEST_F(EditPageTest, APageWorksWithTheManagersItIsHanded)
{
    // A page handed its own edit tracker starts that one's session and leaves the process's alone.
    static KREditTracker ownTracker;
    const KREditPageManagers shared = KREditPageManagers::shared();
    // All managers are the shared ones except the edit tracker, so a difference between the two
    // trackers afterwards comes from the page using what it was handed.
    const KREditPageManagers managers{shared.session,      shared.pages,    shared.objects,  shared.undo,
                                      shared.standardEdit, shared.printers, shared.photos,   shared.imageEffects,
                                      shared.errors,       ownTracker,      shared.analytics};
    // The factory has to be registered before the page is shown, since showing it is what calls
    // the factory. The tracker is static and lives until the program ends, so a page torn down
    // after the test body still finds it.
    KRNavigationManager::sharedManager().registerPageFactory(
        KRNavigationManager::PageEdit, [managers] { return std::make_unique<KREditPageViewController>(managers); });
    // One second after the epoch is a date no real session would set, so any start written to the
    // process's tracker by mistake would show in the last check.
    const QDateTime processStart = QDateTime::fromSecsSinceEpoch(1);
    KREditTracker::tracker().setStartDate(processStart);
    loadDesign(writeDesign(QStringLiteral("Handed"), QStringLiteral("LA"), 1));
    ASSERT_TRUE(showEditPage());
    EXPECT_TRUE(ownTracker.startDate().isValid());
    EXPECT_EQ(KREditTracker::tracker().startDate(), processStart);
}

TEST_F(EditPageTest, AfterAMouseSelectionTheKeysActOnTheSelection)
{
    loadDesign(writeDesign(QStringLiteral("MouseKeys"), QStringLiteral("LA"), 1));
    KREditPageViewController* page = showEditPage();
    ASSERT_TRUE(page);
    const auto pageView = KRObjectOperation::sharedOperation().currentPage();
    const auto text = pageText();
    ASSERT_TRUE(pageView && text);
    // QApplication::focusWidget gives a widget only while one of the program's windows is active,
    // so the window is activated before the click whose focus is checked.
    window->activateWindow();
    runMainQueue();
    QWidget* canvas = page->editAreaViewController()->canvasHost();
    click(canvas, centreOf(text));
    ASSERT_EQ(KRObjectOperation::sharedOperation().selectedFirstObject(), text);
    // Keys go to the widget with the focus, which the click gave to the canvas.
    EXPECT_EQ(QApplication::focusWidget(), canvas);
    // As the window system delivers keys: to the window's focus widget, to the window without one.
    const auto type = [this](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = window->focusWidget() ? window->focusWidget() : window;
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        // A press and its release are sent as a pair because an arrow's move becomes an undo
        // record when the key comes up. The queue is run afterwards so that the page is up to date
        // before the next key.
        QCoreApplication::sendEvent(focused, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QCoreApplication::sendEvent(focused, &release);
        runMainQueue();
    };
    const QRectF before = text->printingFrame();
    type(Qt::Key_Right);
    const QRectF moved = text->printingFrame();
    EXPECT_GT(moved.x(), before.x());
    type(Qt::Key_Z, Qt::ControlModifier);
    // The frames are compared as a whole: undo must bring back the exact starting frame and redo
    // the exact moved one, not merely move the text in the right direction.
    EXPECT_EQ(text->printingFrame(), before);
    type(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(text->printingFrame(), moved);
    for (const int key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        SCOPED_TRACE(key);
        // The text is taken from the page anew in each round, so the test does not depend on undo
        // bringing back the very object that was deleted.
        ASSERT_TRUE(KRObjectOperation::sharedOperation().select(pageView->textObjects().first(), false));
        type(key);
        EXPECT_TRUE(pageView->textObjects().isEmpty());
        // Undo brings the text back for the second key. This is an ASSERT because the next round
        // takes the first text of the list, which must not be empty.
        type(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(pageView->textObjects().size(), 1);
    }
}

TEST_F(EditPageTest, TheTextEditorOpensOnAClickOnTheSelectedTextAndEndsOnAClickElsewhere)
{
    loadDesign(writeDesign(QStringLiteral("EditText"), QStringLiteral("LA"), 0));
    KREditPageViewController* page = showEditPage();
    ASSERT_TRUE(page);
    const auto pageView = KRObjectOperation::sharedOperation().currentPage();
    const auto text = pageText();
    ASSERT_TRUE(pageView && text);
    KREditAreaViewController* area = page->editAreaViewController();
    QWidget* canvas = area->canvasHost();
    // Asked anew at each check, because the same editor view is shown and hidden in the course of
    // the test.
    const auto editing = [&] { return area->textEditView()->isVisible(); };
    click(canvas, centreOf(text));
    ASSERT_TRUE(text->isSelected());
    EXPECT_FALSE(editing()) << "the click that selects";

    // Moving the selected text, or resizing it by a corner, is no click on it.
    const QPointF before = text->frame().topLeft();
    // A press on the selected text can begin either a move or a click that edits. Travelling 40 to
    // the side must be taken as a move, so the text shifts and the editor stays closed at the
    // release.
    drag(canvas, centreOf(text), centreOf(text) + QPointF(40, 0), 4);
    EXPECT_GT(text->frame().x(), before.x());
    EXPECT_FALSE(editing()) << "after a move";
    const QSizeF size = text->frame().size();
    // The corner is worked out after the move above, so the drag starts on the handle where it now
    // is. From there the text must change its size and not its place in the editing.
    const QPointF corner = text->convertPointToView(text->bounds().bottomRight(), nullptr);
    drag(canvas, corner, corner + QPointF(30, 20), 4);
    EXPECT_NE(text->frame().size(), size);
    EXPECT_FALSE(editing()) << "after a resize";

    // A click on the selected text edits it, in the size and wrapping the canvas draws it.
    click(canvas, centreOf(text));
    ASSERT_TRUE(editing());
    const KREditingTextView* editor = area->textEditView()->textView();
    ASSERT_TRUE(editor);
    const auto drawnFont = std::static_pointer_cast<KRTextObject>(text)->attributes().font;
    ASSERT_TRUE(drawnFont);
    // The editor's font is set in whole pixels, so the drawn size is rounded to the nearest: 12.4
    // gives 12 and 12.5 gives 13.
    EXPECT_EQ(editor->currentCharFormat().font().pixelSize(), std::lround(drawnFont->pointSizeF()));
    // The document's height is a fraction and the viewport's a whole number, so one pixel is
    // allowed for rounding. A text that wrapped differently in the editor would need another line
    // and go well past that.
    EXPECT_LE(editor->document()->size().height(), editor->viewport()->height() + 1) << "the text fits";
    EXPECT_FALSE(editor->verticalScrollBar()->isVisible());

    // A click on the page beside it ends the editing.
    const QPointF besideText = pageView->convertPointToView(pageView->bounds().bottomRight() - QPointF(30, 30), nullptr);
    click(canvas, besideText);
    EXPECT_FALSE(editing());
}

TEST_F(EditPageTest, UndoIsOfferedAsSoonAsAnEditedTextIsRecorded)
{
    loadDesign(writeDesign(QStringLiteral("TextUndo"), QStringLiteral("LA"), 0));
    KREditPageViewController* page = showEditPage();
    ASSERT_TRUE(page);
    const auto pageView = KRObjectOperation::sharedOperation().currentPage();
    const auto text = std::dynamic_pointer_cast<KRTextObject>(pageText());
    ASSERT_TRUE(pageView && text);
    KREditAreaViewController* area = page->editAreaViewController();
    QWidget* canvas = area->canvasHost();
    KRToolbarItem* undoItem = nullptr;
    // The toolbar's item is looked up by its text key, so the check below reads the item the user
    // sees and not just the page's own answer.
    for (KRToolbarItem* item : main().findChildren<KRToolbarItem*>()) {
        if (item->localizable() == QLatin1String("toolbar_undo"))
            undoItem = item;
    }
    ASSERT_TRUE(undoItem);
    // Two clicks are needed: the first selects the text and the second opens the editor.
    click(canvas, centreOf(text));
    click(canvas, centreOf(text));
    ASSERT_TRUE(area->textEditView()->isVisible());
    // Opening the editor must not record anything. With Undo still off here, its being on at the
    // end can come only from the finished edit.
    ASSERT_FALSE(undoItem->isEnabled());
    area->textEditView()->textView()->setPlainText(QStringLiteral("Goodbye"));
    // The click beside the text ends the editing, and that is the moment when the new text is
    // written to the object and recorded, as a single record for the whole change.
    click(canvas, pageView->convertPointToView(pageView->bounds().bottomRight() - QPointF(30, 30), nullptr));
    ASSERT_FALSE(area->textEditView()->isVisible());
    EXPECT_EQ(text->textValue(), QStringLiteral("Goodbye"));
    EXPECT_EQ(undoCount(), 1);
    EXPECT_TRUE(page->undoButtonEnable());
    EXPECT_TRUE(undoItem->isEnabled()) << "the toolbar's Undo follows the recorded edit";
}

TEST_F(EditPageTest, AHeldArrowMakesOneUndoRecord)
{
    loadDesign(writeDesign(QStringLiteral("Arrows"), QStringLiteral("LA"), 1));
    KREditPageViewController* page = showEditPage();
    ASSERT_TRUE(page);
    const auto text = pageText();
    ASSERT_TRUE(text);
    ASSERT_TRUE(KRObjectOperation::sharedOperation().select(text, false));
    const QRectF before = text->printingFrame();
    sendKey(QEvent::KeyPress, Qt::Key_Right);
    // A held key arrives as pairs of release and press marked as repeats, and only the last
    // release is real. The text moves with five presses here, yet a record per release would give
    // five, so repeated releases must not decide the move.
    for (int repeat = 0; repeat < 4; ++repeat) {
        sendKey(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, true);
        sendKey(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, true);
    }
    sendKey(QEvent::KeyRelease, Qt::Key_Right);
    EXPECT_GT(text->printingFrame().x(), before.x());
    EXPECT_EQ(undoCount(), 1);

    // A release lost to another window: the next command decides the move first.
    sendKey(QEvent::KeyPress, Qt::Key_Left);
    // The press has moved the text, but without its release the move is still open, so the count
    // stays at 1.
    EXPECT_EQ(undoCount(), 1);
    sendKey(QEvent::KeyPress, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    // The command first decides the open move, which makes 2, and then records its own change,
    // which makes 3. Had it not done so, the move and the command would not be undone one by one.
    EXPECT_EQ(undoCount(), 3);
}

TEST_F(EditPageTest, ArrowsAndCopyStayInAFocusedInspectorField)
{
    loadDesign(writeDesign(QStringLiteral("Fields"), QStringLiteral("LA"), 2));
    KREditPageViewController* page = showEditPage();
    ASSERT_TRUE(page);
    const auto text = pageText();
    ASSERT_TRUE(text);
    KRObjectOperation::sharedOperation().select(text, false);
    auto inspected = std::make_shared<KRInspectorOperationsStandIn>();
    inspected->selected = {text};
    inspected->editDetail = true;
    KRInspectorOperations::install(inspected);
    page->updateObjectEditViewWithType(KRInspectorType::standardEdit);
    runMainQueue();
    QLineEdit* field = nullptr;
    // Takes the first field that is both enabled and visible, as a hidden or disabled one could
    // not hold the focus.
    for (QLineEdit* edit : page->objectEditView()->findChildren<QLineEdit*>()) {
        if (edit->isEnabled() && edit->isVisible() && !field)
            field = edit;
    }
    ASSERT_TRUE(field);
    window->activateWindow();
    field->setFocus();
    const QRectF before = text->printingFrame();
    // Delivered as the window system does: to the focus widget, which may pass it on upwards.
    for (const auto& [key, modifiers] :
         QList<std::pair<int, Qt::KeyboardModifiers>>{{Qt::Key_Right, Qt::NoModifier}, {Qt::Key_C, Qt::ControlModifier}}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        // Qt passes a key event that a widget ignores on to its parents. An arrow the field did
        // not take would thus reach the page and move the text, and Control+C would copy the
        // selected object.
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QCoreApplication::sendEvent(field, &release);
    }
    EXPECT_EQ(text->printingFrame(), before);
    // Counts what the copy operation holds: a copy taken by the page would leave the text here, so
    // 0 shows that the key stayed in the field.
    int copied = 0;
    KRObjectOperation::sharedOperation().enumerateCopyObjectsUsingBlock([&](const auto&, bool&) { ++copied; });
    EXPECT_EQ(copied, 0);
    KRInspectorOperations::install(nullptr);
}

TEST_F(EditPageTest, TheInspectorFollowsTheSelectionByExactClass)
{
    const QStringList photos = writePhotos(1);
    loadDesign(writeDesign(QStringLiteral("Kinds"), QStringLiteral("LA"), 2));
    auto photo = std::make_shared<KRTemplatePhoto>();
    photo->setImagePath(photos.first());
    photo->setOriginalSize(QSizeF(40, 30));
    photo->setFrameIndex(1);
    // The photo goes into frame 1 of two before the page is shown, so the page is built with one
    // filled and one empty frame, and the two can be compared on the same page.
    pages().currentPageData()->templateInfo()->editedPaperSize()->addPhotosWithArray({photo});
    KREditPageViewController* page = showEditPage();
    ASSERT_TRUE(page);
    const auto pageView = KRObjectOperation::sharedOperation().currentPage();
    ASSERT_TRUE(pageView);
    std::shared_ptr<KRObject> filled;
    std::shared_ptr<KRObject> empty;
    // A slot may have no frame object and is then passed over. The others are sorted by whether
    // they hold an image, and the assertion below makes sure that both kinds were found.
    for (const auto& slot : pageView->photoFrames()) {
        const auto& frame = slot->photoFrameObject();
        if (frame)
            (frame->hasImage() ? filled : empty) = frame;
    }
    ASSERT_TRUE(filled && empty);
    KRObjectOperation& operation = KRObjectOperation::sharedOperation();
    // The second argument of select is false for the first object, which starts a new selection,
    // and true for the rest, which adds to it. The queue is run before reading the type because
    // the inspector follows the selection later.
    const auto typeAfterSelecting = [&](const QList<std::shared_ptr<KRObject>>& objects) {
        operation.deselectAllObjects();
        for (const auto& object : objects)
            EXPECT_TRUE(operation.select(object, object != objects.first()));
        runMainQueue();
        return page->objectEditViewController()->editViewType();
    };
    // An empty photo frame has nothing to edit, so the inspector is not just blank but closed to
    // width 0.
    EXPECT_EQ(typeAfterSelecting({empty}), KRInspectorType::none);
    EXPECT_EQ(page->objectEditView()->maximumWidth(), 0);
    EXPECT_EQ(typeAfterSelecting({filled}), KRInspectorType::photoEdit);
    EXPECT_EQ(page->objectEditView()->maximumWidth(), KREditPageViewController::kInspectorWidth);
    // The text stays selected after this check, and the copy that follows works on that selection.
    EXPECT_EQ(typeAfterSelecting({pageText()}), KRInspectorType::textEdit);
    // A pasted copy makes two texts to select together.
    operation.copySelectedObjects();
    operation.addOfCopyingObject();
    runMainQueue();
    ASSERT_EQ(pageView->textObjects().size(), 2);
    // Two objects of the same class still get the general inspector; the text inspector is for a
    // single text.
    EXPECT_EQ(typeAfterSelecting(pageView->textObjects()), KRInspectorType::standardEdit);
    // With the stamp picker open, clearing the selection keeps it.
    page->editManuButtonDidClick(page->editMenuButton(KREditPageViewController::TagStamp));
    EXPECT_EQ(page->objectEditViewController()->editViewType(), KRInspectorType::stampSelection);
    // The button that opened the picker is off as long as the picker is shown, so it cannot be
    // opened a second time.
    EXPECT_FALSE(page->editMenuButton(KREditPageViewController::TagStamp)->isEnabled());
    operation.deselectAllObjects();
    runMainQueue();
    EXPECT_EQ(page->objectEditViewController()->editViewType(), KRInspectorType::stampSelection);
}

TEST_F(EditPageTest, AutomaticPlacementSpreadsThePhotosOverPagesAndFrames)
{
    const QStringList photos = writePhotos(7);
    loadDesign(writeDesign(QStringLiteral("Three"), QStringLiteral("LA"), 3));
    KREditPageViewController* page = showEditPage();
    ASSERT_TRUE(page);
    photoSelection->answer = true;
    photoSelection->photos = photos;
    page->showPhotoSelectionWindow({});
    runMainQueue();
    // Seven photos over three frames a page need three pages: 3, 3 and 1. The design was loaded
    // with fewer, so the placement adds the rest and leaves the last two frames empty.
    ASSERT_EQ(pages().pageDataList().size(), 3);
    EXPECT_EQ(framePhotoNames(0), (QStringList{"photo0", "photo1", "photo2"}));
    EXPECT_EQ(framePhotoNames(1), (QStringList{"photo3", "photo4", "photo5"}));
    EXPECT_EQ(framePhotoNames(2), (QStringList{"photo6"}));
    // The placement rebuilds the pages, so it leaves no undo record behind.
    EXPECT_FALSE(KRUndoRedoManager::sharedManager().canUndo());

    // No photo leaves one page.
    photoSelection->photos.clear();
    // The window is confirmed again, now with an empty list. That is not the same as cancelling:
    // the pages are cut down to one and its frames are emptied.
    page->showPhotoSelectionWindow({});
    runMainQueue();
    EXPECT_EQ(pages().pageDataList().size(), 1);
    EXPECT_TRUE(framePhotoNames(0).isEmpty());
}

TEST_F(EditPageTest, PlacedPhotosAreUnsavedWorkThoughTheyCannotBeUndone)
{
    const QStringList photos = writePhotos(2);
    // From the photo selection window, through the edit menu's photo button.
    loadDesign(writeDesign(QStringLiteral("Placed"), QStringLiteral("LA"), 2));
    KREditPageViewController* page = showEditPage();
    ASSERT_TRUE(page);
    // Checked before the placement, so that the edited state afterwards can be put down to the
    // photos and not to loading the design.
    EXPECT_FALSE(session().isEdited());
    photoSelection->answer = true;
    photoSelection->photos = photos;
    KREditMenuButton* photoButton = page->editMenuButton(KREditPageViewController::TagPhotoSelect);
    click(photoButton, QRectF(photoButton->rect()).center());
    EXPECT_EQ(framePhotoNames(0), (QStringList{"photo0", "photo1"}));
    // Undo offers nothing after a placement, so the edited state cannot be read from the undo
    // records; the session has to be marked on its own, or the photos would count as saved.
    EXPECT_TRUE(session().isEdited());
    EXPECT_FALSE(KRUndoRedoManager::sharedManager().canUndo());
    main().goDesignSelectionPage();
    runMainQueue();

    // From the photo file panel an ID photo opens with.
    loadDesign(writeDesign(QStringLiteral("IDPlaced"), QStringLiteral("IP"), 4));
    showEditPage();
    EXPECT_FALSE(session().isEdited());
    const QList<QFileDialog*> panels = window->findChildren<QFileDialog*>();
    ASSERT_EQ(panels.size(), 1);
    // The photo's path typed into the panel's file name field, and the panel accepted.
    auto* fileName = panels.first()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(fileName);
    fileName->setText(photos.first());
    // accept is protected in QFileDialog, so it is called by name through the meta-object, as a
    // slot.
    QMetaObject::invokeMethod(panels.first(), "accept");
    runMainQueue();
    // One photo chosen for a design of four frames goes into every frame.
    EXPECT_EQ(framePhotoNames(0), (QStringList{"photo0", "photo0", "photo0", "photo0"}));
    EXPECT_TRUE(session().isEdited());
}

TEST_F(EditPageTest, DiscLabelsAndCardDuplexKeepTheirPages)
{
    const QStringList photos = writePhotos(4);
    // The photos are added one by one in file order, and the placement below takes them from the
    // manager in that order.
    for (const QString& photo : photos)
        KRPhotoManager::sharedManager().addImages(KRPhotoManager::ImageList{std::make_shared<KRImageData>(photo)}, true);

    loadDesign(writeDesign(QStringLiteral("Disc"), QStringLiteral("DL"), 1));
    KREditPageViewController* page = showEditPage();
    ASSERT_TRUE(page);
    page->autoPhotoPlacement();
    // Four photos on a design with one frame would give a layout four pages. A disc label keeps
    // its one page, takes the first photo and leaves out the other three.
    EXPECT_EQ(pages().pageDataList().size(), 1);
    EXPECT_EQ(framePhotoNames(0), QStringList{"photo0"});
    main().goDesignSelectionPage();
    runMainQueue();

    // Card duplex, two frames a card: the front takes photos 1 and 3, the back 2 and 4.
    loadDesign(writeDesign(QStringLiteral("Card"), QStringLiteral("IC"), 2), 2);
    // Both sides are switched on after loading and before the page is shown, so that the page is
    // built for duplex.
    EditPageDesigns::editBothCardSides();
    ASSERT_TRUE(session().isCardDuplexMode());
    page = showEditPage();
    ASSERT_TRUE(page);
    page->autoPhotoPlacement();
    ASSERT_EQ(pages().pageDataList().size(), 2);
    // The photos go to the two sides in turn, so that neighbours land on the same card: frame 1
    // has photo0 in front and photo1 behind, frame 2 has photo2 in front and photo3 behind.
    EXPECT_EQ(framePhotoNames(0), (QStringList{"photo0", "photo2"}));
    EXPECT_EQ(framePhotoNames(1), (QStringList{"photo1", "photo3"}));
    EXPECT_TRUE(page->copiesStepperHidden());
    EXPECT_TRUE(page->pageControlHidden());
    // The same mode allows page editing when one side is edited, as the table of modes above has
    // it. In duplex the two pages are the sides of one card, so none may be added or taken away.
    EXPECT_FALSE(page->canPageEdit());
}

TEST_F(EditPageTest, CardPhotosNeverGoPastTheFramesOfAPage)
{
    const QStringList photos = writePhotos(4);
    for (const QString& photo : photos)
        KRPhotoManager::sharedManager().addImages(KRPhotoManager::ImageList{std::make_shared<KRImageData>(photo)}, true);
    loadDesign(writeDesign(QStringLiteral("OneFrame"), QStringLiteral("IC"), 1), 2);
    EditPageDesigns::editBothCardSides();
    KREditPageViewController* page = showEditPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->isCardDuplexMode());
    // Sharing four photos out in turn would give the back two of them, photo1 and photo3. With one
    // frame to a side the second has no place, so the list must stop at one photo with frame index
    // 1.
    const auto back = KRFramePhotos::photosOfPage(1, 1, true);
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back.first()->frameIndex(), 1);
}

TEST_F(EditPageTest, PageChangesClearUndoAndDeleteAsksOnce)
{
    loadDesign(writeDesign(QStringLiteral("Pages"), QStringLiteral("LA"), 1), 3);
    KREditPageViewController* page = showEditPage();
    ASSERT_TRUE(page);
    // The changes run in this order on the same page, each starting from what the one before left:
    // 3 pages, then 4 after the add, 5 after the duplicate and 4 after the delete.
    const QList<std::pair<const char*, std::function<void()>>> changes = {
        {"next", [page] { page->movePage(true); }},
        {"add", [page] { page->addPageAction(); }},
        {"duplicate", [page] { page->duplicatePageAction(); }},
        {"delete", [page] { page->deletePage(false, false); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // A fresh record is made before every change, so the empty undo list afterwards is the
        // work of that change and not left over from the one before.
        recordAnEdit();
        change();
        EXPECT_FALSE(KRUndoRedoManager::sharedManager().canUndo());
        EXPECT_FALSE(page->undoButtonEnable());
    }
    // A second delete while the confirmation is up does nothing.
    const qsizetype count = pages().pageDataList().size();
    int asked = 0;
    // Runs while the confirmation is up and asks for another delete from inside it. If that were
    // let through, the confirmation would come up again and the count would pass 1.
    alerts->onShow = [&](const KRAlert&) {
        ++asked;
        page->deletePage(true, false);
    };
    page->buttonbarActionWithType(KRButtonbarAction::deletePage, nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(pages().pageDataList().size(), count - 1);
    // The mark that a delete is under way outlasts the delete itself and is cleared from the main
    // queue, so a further request in the same turn is still turned down.
    EXPECT_TRUE(page->hasDeletePage());
    runMainQueue();
    EXPECT_FALSE(page->hasDeletePage());
}

TEST_F(EditPageTest, CancellingTheDesignWindowOnAnEmptyListStartsANewDesign)
{
    int homePages = 0;
    // Registers a plain page in place of the home page and counts how often it is made, so the
    // test can tell that the program went back to it.
    KRNavigationManager::sharedManager().registerPageFactory(KRNavigationManager::PagePurposeSelection, [&homePages] {
        ++homePages;
        auto home = std::make_unique<KRBasePageViewController>();
        home->setPage(KRNavigationManager::PagePurposeSelection);
        return home;
    });
    loadDesign(writeDesign(QStringLiteral("Empty"), QStringLiteral("LA"), 0));
    KREditPageViewController* page = showEditPage();
    ASSERT_TRUE(page);
    // The list is emptied after the page has been shown. Cancelling with a page left changes
    // nothing; without one the edit page has nothing to show, so the program goes back to choose a
    // purpose.
    pages().setPageDataList({});
    page->designSelectAndAddNewPage({});
    runMainQueue();
    EXPECT_EQ(designSelection->shown, 1);
    EXPECT_EQ(homePages, 1);
}

TEST_F(EditPageTest, ABackgroundChangeUndoesToThePatternShown)
{
    loadDesign(writeDesign(QStringLiteral("Background"), QStringLiteral("LA"), 0));
    KREditPageViewController* page = showEditPage();
    ASSERT_TRUE(page);
    const auto pageView = KRObjectOperation::sharedOperation().currentPage();
    ASSERT_TRUE(pageView);
    const auto colour = [](double red) {
        auto pattern = std::make_shared<KRTemplateBackgroundPattern>();
        pattern->setType(KRBackgroundType::color);
        pattern->setPatternColor(KRColor{red, 0.0, 0.0, 1.0});
        return pattern;
    };
    page->backgroundDidChange(colour(0.25));
    // Two changes make two records, and each has to hold the pattern shown before it. Undoing the
    // second must give red 0.25, the first chosen colour, and not the background the design began
    // with.
    page->backgroundDidChange(colour(0.75));
    EXPECT_EQ(undoCount(), 2);
    // Reads the pattern from the page at every call, since undo and redo may put another pattern
    // object in its place.
    const auto shownRed = [&] { return pageView->currentBackgroundPattern()->patternColor().value().red; };
    EXPECT_DOUBLE_EQ(shownRed(), 0.75);
    page->toolbarButtonActionWithType(KRToolbarAction::undo);
    EXPECT_DOUBLE_EQ(shownRed(), 0.25);
    page->toolbarButtonActionWithType(KRToolbarAction::redo);
    EXPECT_DOUBLE_EQ(shownRed(), 0.75);
}

TEST_F(EditPageTest, AChosenBackgroundStaysThroughATurnEachWay)
{
    // The design's own layout has no background: the page is drawn on white until one is chosen.
    loadDesign(writeDesign(QStringLiteral("TurnBackground"), QStringLiteral("LA"), 1));
    KREditPageViewController* page = showEditPage();
    ASSERT_TRUE(page);
    auto chosen = std::make_shared<KRTemplateBackgroundPattern>();
    chosen->setType(KRBackgroundType::color);
    chosen->setPatternColor(KRColor{0.2, 0.4, 0.6, 1.0});
    page->backgroundDidChange(chosen);
    for (const KROrientation turn : {KROrientation::landscape, KROrientation::portrait}) {
        SCOPED_TRACE(qint64(turn));
        page->orientationDidChange(quint64(turn));
        // The page view is fetched again after every turn, as the turn builds the page for the
        // other orientation and an older pointer might not be the one shown.
        const auto pageView = KRObjectOperation::sharedOperation().currentPage();
        ASSERT_TRUE(pageView);
        EXPECT_EQ(pages().currentPageData()->templateInfo()->editedPaperSize()->orientation(), turn);
        const auto shown = pageView->currentBackgroundPattern();
        ASSERT_TRUE(shown && shown->patternColor());
        EXPECT_EQ(shown->type(), KRBackgroundType::color);
        // Blue 0.6 and green 0.4 tell the chosen colour from the white of a page without a
        // background, where both would be 1.0.
        EXPECT_DOUBLE_EQ(shown->patternColor()->blue, 0.6);
        EXPECT_DOUBLE_EQ(shown->patternColor()->green, 0.4);
    }
}

}  // namespace

namespace {

TEST_F(EditPageTest, TheDeveloperLaunchOpensATemplateOnItsFirstPaperSize)
{
    const QString design = writeDesign(QStringLiteral("Launch"), QStringLiteral("LA"), 2);
    // A template packed with the project's file ending opens as the template it holds.
    const QString packedAsProject = work.filePath(QStringLiteral("Launch.lcpx"));
    const QString file = work.filePath(QStringLiteral("Launch.zip"));
    for (const QString& packed : {packedAsProject, file}) {
        QProcess zip;
        // zip runs inside the design's folder and packs ".", so the files lie at the top of the
        // archive and not in a folder named after the design.
        zip.setWorkingDirectory(design);
        zip.start(QStringLiteral("/usr/bin/zip"), {QStringLiteral("-q"), QStringLiteral("-r"), packed, QStringLiteral(".")});
        ASSERT_TRUE(zip.waitForFinished() && zip.exitCode() == 0);
    }
    ASSERT_TRUE(KRDeveloperLaunch::openDesign(packedAsProject));
    runMainQueue();
    // The file's ending says project, but what is inside is a template, and the load type has to
    // follow the content.
    EXPECT_EQ(session().loadType(), KREditDataManager::loadTypeTemplate);
    EXPECT_TRUE(alerts->shown.isEmpty());
    ASSERT_TRUE(editPage());
    main().goDesignSelectionPage();
    runMainQueue();

    const QStringList arguments{QStringLiteral("Lumicraft"), QStringLiteral("--open-design"), file};
    // The path is the argument after the flag. Taking the design out of the arguments removes both
    // the flag and the path, which leaves the program's name.
    ASSERT_EQ(KRDeveloperLaunch::designArgument(arguments), file);
    EXPECT_EQ(KRDeveloperLaunch::withoutDesignArgument(arguments), QStringList{QStringLiteral("Lumicraft")});

    ASSERT_TRUE(KRDeveloperLaunch::openDesign(file));
    runMainQueue();
    KREditPageViewController* page = editPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(session().loadType(), KREditDataManager::loadTypeTemplate);
    ASSERT_EQ(pages().pageDataList().size(), 1);
    EXPECT_EQ(pages().currentPageData()->templateInfo()->editedPaperSize()->paperSizeId(), QStringLiteral("A4"));

    // A file that is no design is refused and the edit page stays as it was.
    QFile broken(work.filePath(QStringLiteral("broken.zip")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a design");
    broken.close();
    EXPECT_FALSE(KRDeveloperLaunch::openDesign(broken.fileName()));
    // The same pointer as before shows that the refused file neither closed the page nor had it
    // built again.
    EXPECT_EQ(editPage(), page);
}

TEST_F(EditPageTest, ADesignThatCannotBeOpenedEndsTheProgramOnlyOnceItsAlertIsAnswered)
{
    QFile broken(work.filePath(QStringLiteral("broken.lcpx")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a design");
    broken.close();
    // The alerts on screen, as the program shows them.
    KRAlertPresenter::install(nullptr);
    EXPECT_FALSE(KRDeveloperLaunch::openDesign(broken.fileName()));
    // Called before the event loop runs, so it can only arrange the exit. The program has to end
    // with this status once no alert is waiting.
    KRDeveloperLaunch::exitAfterAlerts(3);
    QString shownAlert;
    QTimer answer;
    // Looks for a modal dialog every 20 ms, because the alert appears only once the loop below is
    // running. The stored text also marks the alert as found, so that its answer is set up just
    // once.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* alert = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!alert || !shownAlert.isEmpty())
            return;
        for (const QLabel* label : alert->findChildren<QLabel*>())
            shownAlert += label->text();
        // Answered after a while, as a user reads it.
        QTimer::singleShot(300, alert, [alert] { alert->accept(); });
    });
    answer.start(20);
    const int status = QCoreApplication::exec();

    // exec returns the status the program was told to exit with, so 3 shows the arranged exit took
    // effect. The text checked next shows that the alert came up before it.
    EXPECT_EQ(status, 3);
    EXPECT_FALSE(shownAlert.isEmpty());
}

}  // namespace

namespace {

// The error alerts, with the thread they were shown on and the pages built by then.
class RecordingErrorAlerts : public KRErrorAlerts
{
public:
    void alertImageReadFailed() override { }
    void alertNoTemplatePhoto() override
    {
        // The application object lives on the main thread, so its thread is the one to compare
        // with. One entry is added per call, so the length of the lists also tells how often the
        // alert was shown.
        onMainThread << (QThread::currentThread() == QCoreApplication::instance()->thread());
        pagesWhenShown << KRPageDataManager::sharedManager().pageDataList().size();
    }
    void alertOverLimitImage() override { }
    void alertOverLimitStamp() override { }
    void alertOverLimitText() override { }
    void alertOverLimitShape() override { }
    QList<bool> onMainThread;
    QList<qsizetype> pagesWhenShown;
};

TEST_F(EditPageTest, MissingPhotosOfAProjectBuiltOffTheMainThreadAreShownOnceAfterLoading)
{
    auto alertsShown = std::make_shared<RecordingErrorAlerts>();
    KRErrorAlerts::install(alertsShown);
    KRTemplateReports::install(std::make_shared<KRAlertingTemplateReports>());
    loadDesign(writeDesign(QStringLiteral("Missing"), QStringLiteral("LA"), 1), 3);
    // Every one of the three templates gets a photo whose file was never written, so each page
    // meets a missing photo while it is built.
    for (const auto& record : session().loadedProject()->templates()) {
        auto photo = std::make_shared<KRTemplatePhoto>();
        photo->setImagePath(work.filePath(QStringLiteral("gone.jpg")));
        photo->setOriginalSize(QSizeF(40, 30));
        photo->setFrameIndex(1);
        record->editedPaperSize()->addPhotosWithArray({photo});
    }
    KREditPageViewController* page = showEditPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(pages().pageDataList().size(), 3);
    // A list with the single entry true says two things: three missing photos led to one alert,
    // and it was shown on the main thread. The next line adds that all three pages stood by then.
    EXPECT_EQ(alertsShown->onMainThread, QList<bool>{true});
    EXPECT_EQ(alertsShown->pagesWhenShown, QList<qsizetype>{3});
    KRTemplateReports::install(nullptr);
    KRErrorAlerts::install(nullptr);
}

}  // namespace


// A text dragged on the canvas repaints only around the text, never the containers below the
// canvas; a move that moves nothing leaves the inspector's values, so it is not repainted.
TEST_F(EditPageTest, aDraggedTextRepaintsOnlyWhereItWasAndIs)
{
    loadDesign(writeDesign("Layout", "LA", 2), 24);
    KREditPageViewController* page = showEditPage();
    ASSERT_NE(page, nullptr);
    const auto pageView = KRObjectOperation::sharedOperation().currentPage();
    ASSERT_TRUE(pageView && !pageView->textObjects().isEmpty());
    const auto text = pageView->textObjects().first();
    QWidget* canvas = page->editAreaViewController()->canvasHost();
    // The lambda asks the text for its place each time, so the last check can compare the centre
    // after the drag with the start kept before it.
    const auto centre = [&text] { return text->convertPointToView(text->bounds().center(), nullptr); };
    const auto send = [canvas](QEvent::Type type, const QPointF& at) { sendToCanvas(canvas, type, at); };
    host->mouseDrag(canvas, centre(), centre());  // selects the text; the inspector opens beside the canvas
    ASSERT_EQ(KRObjectOperation::sharedOperation().selectedFirstObject(), text);
    const QPointF start = centre();

    CanvasPaintLog log(canvas);
    // The filter is set on the application and so sees the paint events of all widgets, including
    // the containers below the canvas and the inspector beside it.
    qApp->installEventFilter(&log);
    send(QEvent::MouseButtonPress, start);
    // The press may repaint for reasons of its own, so the log is emptied after it and holds only
    // what the moves paint.
    log.clear();
    constexpr int moves = 10;
    for (int move = 1; move <= moves; ++move)
        send(QEvent::MouseMove, start + QPointF(move, move));
    EXPECT_GT(log.painted.count(canvas), 0);
    // The painted area is summed over the ten moves, so it is divided by them before the
    // comparison: on a canvas of 800 by 600 a move may paint 120000 of the 480000 pixels on
    // average.
    EXPECT_LT(log.canvasArea / moves, 0.25 * canvas->width() * canvas->height());
    EXPECT_EQ(log.paintedBelowCanvas, QStringList());

    log.clear();
    // The same point as the last move, so the text stays where it is and its values do not change.
    // The inspector and the widgets inside it must then not be painted.
    send(QEvent::MouseMove, start + QPointF(moves, moves));
    QWidget* inspector = page->objectEditView();
    for (QWidget* widget : log.painted)
        EXPECT_FALSE(widget == inspector || inspector->isAncestorOf(widget)) << widget->metaObject()->className();
    // The button is released so that the drag ends before the test does and the text keeps its new
    // place.
    send(QEvent::MouseButtonRelease, start + QPointF(moves, moves));
    qApp->removeEventFilter(&log);
    EXPECT_GT(centre().x(), start.x());
}

// While a text is dragged, the canvas repaints from a picture of the page standing still under it: a
// move draws under 15 % of the nodes a whole repaint draws (the text and its selection frame), and a
// background changed under the text shows at once, each frame as a repaint of the whole canvas draws it.
TEST_F(EditPageTest, aDragDrawsFewNodesAndShowsABackgroundChangedUnderIt)
{
    loadDesign(writeDesign("Layout", "LA", 2), 24);
    KREditPageViewController* page = showEditPage();
    ASSERT_NE(page, nullptr);
    const auto pageView = KRObjectOperation::sharedOperation().currentPage();
    ASSERT_TRUE(pageView && !pageView->textObjects().isEmpty());
    const auto text = pageView->textObjects().first();
    ViewHostWidget* canvas = page->editAreaViewController()->canvasHost();
    const auto centre = [&text] { return text->convertPointToView(text->bounds().center(), nullptr); };
    // What the window shows of the canvas, as the repaints left it.
    const auto shown = [canvas] {
        const QPoint place = canvas->mapTo(canvas->window(), QPoint(0, 0));
        // Takes the pixels from the window as they stand. Grabbing the widget instead would paint
        // it anew and so hide a part that a move failed to repaint.
        return canvas->screen()
            ->grabWindow(canvas->window()->winId(), place.x(), place.y(), canvas->width(), canvas->height())
            .toImage();
    };
    const auto repaintWholeCanvas = [canvas] {
        // Marks the root view as changed and runs the queue, so the whole canvas has been drawn
        // again when this returns.
        canvas->rootView()->setNeedsDisplay();
        QCoreApplication::processEvents();
    };
    host->mouseDrag(canvas, centre(), centre());  // selects the text
    const QPointF start = centre();
    qint64 drawn = 0;
    // The canvas adds to this local variable through the pointer, so the pointer has to be taken
    // back before the test ends.
    canvas->setDrawnNodeCounter(&drawn);

    sendToCanvas(canvas, QEvent::MouseButtonPress, start);
    // The first move paints the picture of what stands still; the moves after it draw from it.
    sendToCanvas(canvas, QEvent::MouseMove, start + QPointF(1, 0.5));
    // Leaves out the nodes drawn for the picture itself, which the first move pays for once.
    drawn = 0;
    constexpr int moves = 10;
    for (int move = 2; move <= moves; ++move)
        sendToCanvas(canvas, QEvent::MouseMove, start + QPointF(move, move * 0.5));
    // The counted moves run from 2 to 10, which is nine, hence moves - 1.
    const double drawnPerMove = double(drawn) / (moves - 1);
    drawn = 0;
    repaintWholeCanvas();
    // The counter now holds one whole repaint. If that draws 200 nodes, a move must stay under 30
    // on average.
    EXPECT_LT(drawnPerMove, 0.15 * double(drawn)) << "a whole repaint draws " << drawn << ", a move " << drawnPerMove;

    // A point of the page's background far below the text and the photo frames.
    const QPoint below = pageView
                             ->convertPointToView(QPointF(pageView->bounds().width() * 0.1, pageView->bounds().height() * 0.9),
                                                  nullptr)
                             .toPoint();
    auto pattern = std::make_shared<KRTemplateBackgroundPattern>();
    pattern->setType(KRBackgroundType::color);
    pattern->setPatternColor(KRColor{0.25, 0.5, 0.75, 1.0});
    // The background is changed with the button still down, so the picture made at the first move
    // is out of date. Drawing the next move from it would show the old background.
    pageView->updateBackgroundPattern(pattern);
    sendToCanvas(canvas, QEvent::MouseMove, start + QPointF(moves + 1, moves * 0.5));
    const QImage afterChange = shown();
    // Both sides go through the same rounding to 8 bits a channel, so the colours can be compared
    // exactly.
    EXPECT_EQ(afterChange.pixelColor(below).rgb(), KRColor({0.25, 0.5, 0.75, 1.0}).toQColor().rgb());
    repaintWholeCanvas();
    // The frame left by the move is compared pixel by pixel with a full repaint at the same drag
    // position, so anything out of date in the picture, not just the background at one point,
    // makes this fail.
    EXPECT_EQ(shown(), afterChange) << "the frame drawn from the picture is the frame of a whole repaint";

    sendToCanvas(canvas, QEvent::MouseButtonRelease, start + QPointF(moves + 1, moves * 0.5));
    canvas->setDrawnNodeCounter(nullptr);
    EXPECT_GT(centre().x(), start.x());
}
