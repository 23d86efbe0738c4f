/*
 * Tests custom template editing on three levels: the paper view, which scales a sheet and turns
 * saved image frames into slots and back; the editor, with its limits, undo steps and files; and
 * the sheet, driven by clicks, keys and number fields. Frames are kept in print units, while the
 * editor's fields take millimetres, at 360 units to 25.4 mm. The undo manager and the object
 * operation are shared by the whole process, so the fixture clears them between tests. A paper has
 * to be chosen before frames can be added, and a saved template is checked by reading its file
 * again.
 */
#include "SelectionTestSupport.h"

#include "KRCustomPaperView.h"
#include "KRCustomPhotoFrame.h"
#include "KRCustomTemplateEditor.h"
#include "KRCustomTemplateWindowController.h"
#include "KRCustomTemplateWindowServices.h"
#include "KRNumberField.h"
#include "KRNumberStepper.h"
#include "KRLocalization.h"
#include "KRObjectOperation.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"
#include "KRPath.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplateInfo.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRUndoRedoManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

// A variant whose printable area is its whole sheet of size.
std::shared_ptr<KRTemplatePaperSizeObject> wholeSheet(const QSizeF& size)
{
    auto variant = std::make_shared<KRTemplatePaperSizeObject>();
    variant->setPaperSizeId(QStringLiteral("DL"));
    variant->setSize(size);
    return variant;
}

// The index is left unset, because saving is expected to number the records itself.
std::shared_ptr<KRTemplateImageFrame> imageFrame(const QPointF& topleft, const QSizeF& size, double angle)
{
    auto record = std::make_shared<KRTemplateImageFrame>();
    record->setTopleft(topleft);
    record->setSize(size);
    record->setAngle(angle);
    return record;
}

// The parent is 500 x 400 and 468 x 368 of it may be used, 16 less on each side. The scale is the
// smaller of 468 / width and 368 / height. For 1800 x 1261.4 the width gives 0.26, and 1261.4 x
// 0.26 is about 328, which fits. For 1800 x 1700 the same 0.26 would need a height of 442, so the
// height decides and gives about 0.216.
TEST(CustomPaperView, fitsThePrintableAreaIntoItsParentLessTheMargin)
{
    struct Case
    {
        QSizeF paper;
        double scale;
    };
    const Case cases[] = {
        {{1261.4, 1800}, 368.0 / 1800},  // upright: the height fits
        {{1800, 1261.4}, 468.0 / 1800},  // wide: the width fits and the scaled height stays under 368
        {{1800, 1700}, 368.0 / 1700},    // wide, but 1700 x 468 / 1800 is taller than 368
        {{1000, 1800}, 368.0 / 1800},
        {{1800, 200}, 468.0 / 1800},
    };
    for (const Case& c : cases) {
        auto parent = std::make_shared<KREditView>(QRectF(0, 0, 500, 400));
        auto paper = KRPage::create<KRCustomPaperView>(QRectF());
        // The paper has to be in its parent before makeWithPaperSizeInfo(), which takes the scale
        // from the parent's size.
        parent->addSubview(paper);
        paper->makeWithPaperSizeInfo(wholeSheet(c.paper));
        EXPECT_DOUBLE_EQ(paper->previewScale(), c.scale) << c.paper.width() << "x" << c.paper.height();
        // The printing frame stays in print units; the scale affects just the view's frame.
        EXPECT_EQ(paper->printingFrame().size(), c.paper);
        const QRectF frame = paper->frame();
        EXPECT_NEAR(frame.center().x(), 250, 1.0);
        EXPECT_NEAR(frame.center().y(), 200, 1.0);
    }
    // Without a parent there is nothing to fit into, so the scale stays 1.
    auto alone = KRPage::create<KRCustomPaperView>(QRectF());
    alone->makeWithPaperSizeInfo(wholeSheet({1261.4, 1800}));
    EXPECT_EQ(alone->previewScale(), 1.0);
}

// A record holds the upright area a slot covers on the page, while the printing frame is the slot
// before it is turned about its own origin. At 90 degrees the frame has its origin at (400, 200)
// and is 400 x 300. Turned, its 400 runs down from 200 to 600 and its 300 runs left from 400 to
// 100, which is the record's area again: (100, 200), 300 x 400. Width and height therefore change
// places at 90 and 270 degrees, but not at 180.
TEST(CustomPaperView, recordsAndSlotsTurnIntoEachOther)
{
    struct Case
    {
        double angle;
        QRectF printingFrame;
    };
    // Top-left (100, 200), 300 x 400, turned about the printing frame's origin.
    const Case cases[] = {
        {0, {100, 200, 300, 400}},
        {90, {400, 200, 400, 300}},
        {180, {400, 600, 300, 400}},
        {270, {100, 600, 400, 300}},
    };
    auto paper = KRPage::create<KRCustomPaperView>(QRectF());
    paper->makeWithPaperSizeInfo(wholeSheet({1800, 1800}));
    for (const Case& c : cases) {
        const auto record = imageFrame({100, 200}, {300, 400}, c.angle);
        EXPECT_EQ(KRCustomPhotoFrame::printingFrameWithImageFrame(*record), c.printingFrame) << c.angle;
        // The factor 0.5 must not show in the saved record, which comes back in the same units as
        // the one that went in.
        const auto slot = KRCustomPhotoFrame::initWithImageFrame(*record, 0.5);
        ASSERT_TRUE(paper->addObject(slot));
        EXPECT_EQ(slot->frameRotation(), c.angle);
        const auto saved = slot->createImageFrame();
        // The turned corners are computed in single precision.
        EXPECT_NEAR(saved->topleft().x(), 100, 1e-3) << c.angle;
        EXPECT_NEAR(saved->topleft().y(), 200, 1e-3) << c.angle;
        EXPECT_NEAR(saved->size().width(), 300, 1e-9) << c.angle;
        EXPECT_NEAR(saved->size().height(), 400, 1e-9) << c.angle;
        EXPECT_EQ(saved->angle(), c.angle);
        // The record was made without a fitting, so this is the value a slot saves when none was
        // chosen.
        EXPECT_EQ(saved->fitting(), KRPhotoFitting::fill);
    }
    // Saving renumbers the records by position; the thumbnail holds each slot at 0.1.
    const auto variant = paper->savePaperSizeObject();
    ASSERT_TRUE(variant->imageFrames());
    ASSERT_EQ(variant->imageFrames()->size(), 4);
    // The numbers start at 1 and follow the order of the saved list.
    QList<qint64> indexes;
    for (const auto& record : *variant->imageFrames())
        indexes.append(record->index());
    EXPECT_EQ(indexes, QList<qint64>({1, 2, 3, 4}));
    const auto thumbnail = paper->thumbnailView();
    EXPECT_EQ(thumbnail->frame().size(), QSizeF(180, 180));
    int frames = 0;
    for (const auto& view : thumbnail->subviews()) {
        // Subviews of other kinds are passed over. The count after the loop makes sure that the
        // slots were really there, as the check inside would pass without any.
        if (const auto slot = std::dynamic_pointer_cast<KRCustomPhotoFrame>(view)) {
            EXPECT_EQ(slot->previewScale(), 0.1);
            ++frames;
        }
    }
    EXPECT_EQ(frames, 4);
}

// The custom template editor over the built-in base template and the private CUPS printers, with
// the ID-photo purpose chosen.
class CustomTemplateEditor : public SelectionScreens
{
protected:
    void SetUp() override
    {
        SelectionScreens::SetUp();
        // A fatal assertion in the base class leaves just its own SetUp(), so this one has to stop
        // by itself before it uses screens that were not made.
        if (HasFatalFailure())
            return;
        // The chosen category takes part in the results: new templates get the id
        // "IP_PHOTO_Custom" and their paper lies on its side.
        navigation().setSelectedCategoryInfo(category("IP_PHOTO"));
        area = std::make_shared<KREditView>(QRectF(0, 0, 600, 500));
        // Steps left by an earlier test would otherwise count as this one's.
        KRUndoRedoManager::sharedManager().clearRecords();
    }
    // The shared operation and the undo records are emptied while the screens of the base class
    // still exist.
    void TearDown() override
    {
        KRObjectOperation::sharedOperation().reset();
        KRUndoRedoManager::sharedManager().clearRecords();
        SelectionScreens::TearDown();
    }
    // A new template on the paper of the short name.
    void openNew(KRCustomTemplateEditor& editor, const QString& shortName)
    {
        // The base template comes first, since the paper is chosen from it. A failed assertion
        // here ends just this helper and not the test that called it.
        ASSERT_TRUE(editor.loadBaseTemplate());
        ASSERT_TRUE(editor.changePaperSize(KRPrinterManager::sharedManager().paperSizeIDWithSN(shortName), *area, nullptr));
    }
    static QSizeF frameSize(const KRCustomPhotoFrame& frame) { return frame.printingFrame().size(); }

    // The parent the paper view is fitted into. It belongs to the fixture and so outlives the
    // editors, which are local to the tests.
    std::shared_ptr<KREditView> area;
};

TEST_F(CustomTemplateEditor, offersThePhotoSizesThePrinterHas)
{
    KRCustomTemplateEditor editor;
    ASSERT_TRUE(editor.loadBaseTemplate());
    auto& printer = KRPrinterManager::sharedManager();
    const auto items = editor.paperSizeItems();
    // Fatal, because the next lines index both items.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].paperSizeID, printer.paperSizeIDWithSN("LB"));
    EXPECT_EQ(items[1].paperSizeID, printer.paperSizeIDWithSN("KG"));
    EXPECT_FALSE(items[0].title.isEmpty());
    // LB is the first item, yet KG is the default here, so the default is not simply the head of
    // the list. With the flag set it is LB.
    EXPECT_EQ(editor.defaultPaperSizeID(items, false), printer.paperSizeIDWithSN("KG"));
    EXPECT_EQ(editor.defaultPaperSizeID(items, true), printer.paperSizeIDWithSN("LB"));
    // The ID-photo purpose lays a new template's paper on its side.
    EXPECT_EQ(editor.editTemplatePaperInfo(items[0].paperSizeID)->orientation(), KROrientation::landscape);

    // The plain queue has none of the photo sizes. That has to give an empty list and no default,
    // not a paper the printer cannot take.
    ASSERT_TRUE(selectPrinter(CupsFixture::shared().plainQueue()));
    EXPECT_TRUE(editor.paperSizeItems().isEmpty());
    EXPECT_EQ(editor.defaultPaperSizeID({}, false), std::nullopt);
}

// Fills the page to kFrameLimit and then tries both ways of adding one more. Each refusal must
// leave the count alone and show an alert of its own, hence the two alerts.
TEST_F(CustomTemplateEditor, theSixteenthFrameIsRefusedWithTheAlert)
{
    KRCustomTemplateEditor editor;
    openNew(editor, "KG");
    // A template without frames cannot be saved; the same call gives true at the end, when the
    // page is full.
    EXPECT_FALSE(editor.canSave());
    for (int frame = 0; frame < KRCustomPaperView::kFrameLimit; ++frame)
        ASSERT_TRUE(editor.addNewPhotoFrame()) << frame;
    EXPECT_FALSE(editor.addNewPhotoFrame());
    EXPECT_FALSE(editor.duplicatePhotoFrame());
    EXPECT_EQ(editor.paperView()->customPhotoFrames().size(), KRCustomPaperView::kFrameLimit);
    // The alerts do not have to be up when the calls return, so the test waits for both before it
    // reads the first.
    ASSERT_TRUE(waitFor([&] { return alerts->shown.size() == 2; }));
    EXPECT_EQ(alerts->shown.first().messageText, "No more photo frames can be added to this page.");
    EXPECT_TRUE(editor.canSave());
}

// Follows one frame through refused values, an accepted one, and undo and redo, to show that
// refusals leave no trace and that each accepted change is a single step.
TEST_F(CustomTemplateEditor, aTypedWidthIsOneUndoStepAndUnrepresentableValuesAreRefused)
{
    KRCustomTemplateEditor editor;
    openNew(editor, "LB");
    ASSERT_TRUE(editor.addNewPhotoFrame());
    const auto frame = editor.selectedFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frameSize(*frame), KRCustomTemplateEditor::kNewFrameSize);
    // The limits of an L-size paper laid on its side (1688 x 1188 print units printable).
    EXPECT_EQ(editor.minimumSizeMillimetres(), QSizeF(10.0, 10.0));
    // 1688 units are 1688 / 360 x 25.4 = 119.1 mm and 1188 units are 83.8 mm, both rounded to one
    // decimal.
    EXPECT_EQ(editor.maximumSizeMillimetres(), QSizeF(119.1, 83.8));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Sizes must be finite and above zero and positions finite. An angle of 10 is refused although
    // it is an ordinary number.
    const struct
    {
        const char* field;
        double value;
    } refused[] = {{"width", 0.0}, {"width", -5.0}, {"height", nan}, {"width", infinity}, {"origin_x", nan},
                   {"origin_y", -infinity}, {"angle", 10.0}};
    for (const auto& c : refused)
        EXPECT_FALSE(editor.changeDetail(c.field, c.value)) << c.field << " " << c.value;
    EXPECT_EQ(frameSize(*frame), KRCustomTemplateEditor::kNewFrameSize);
    // A negative position can be represented, unlike a negative size.
    EXPECT_TRUE(KRCustomTemplateEditor::isRepresentableValue(KRDetailType::x, -2.0));

    // 25 mm are 25 / 25.4 x 360 = 354.33 print units. The height must stay as it was, so the
    // proportions are not held.
    ASSERT_TRUE(editor.changeDetail("width", 25.0));
    EXPECT_NEAR(frame->printingFrame().width(), 354.33, 0.005);
    EXPECT_EQ(frame->printingFrame().height(), KRCustomTemplateEditor::kNewFrameSize.height());
    auto& operation = KRObjectOperation::sharedOperation();
    // Had the refused values been recorded, this undo would meet one of them and the width would
    // not return.
    operation.undoEdit();
    EXPECT_NEAR(frame->printingFrame().width(), KRCustomTemplateEditor::kNewFrameSize.width(), 1e-6);
    // The addition was one step of its own.
    operation.undoEdit();
    EXPECT_TRUE(editor.paperView()->customPhotoFrames().isEmpty());
    // The first redo brings the frame back, the second its typed width.
    operation.redoEdit();
    operation.redoEdit();
    ASSERT_EQ(editor.paperView()->customPhotoFrames().size(), 1);
    // The frame is fetched from the paper again, as redo need not put back the same object.
    EXPECT_NEAR(editor.paperView()->customPhotoFrames().first()->printingFrame().width(), 354.33, 0.005);
}

// 140 mm are about 1984 print units, which is more than the 1688 an L-size sheet can print across.
// The first frame therefore cannot keep its width on the new paper, and the test shows that it is
// brought inside and not dropped.
TEST_F(CustomTemplateEditor, anotherPaperKeepsTheFramesInsideItAndForgetsUndo)
{
    KRCustomTemplateEditor editor;
    openNew(editor, "KG");
    ASSERT_TRUE(editor.addNewPhotoFrame());
    ASSERT_TRUE(editor.changeDetail("width", 140.0));
    ASSERT_TRUE(editor.addNewPhotoFrame());
    auto& printer = KRPrinterManager::sharedManager();
    ASSERT_TRUE(editor.changePaperSize(printer.paperSizeIDWithSN("LB"), *area, nullptr));
    const auto frames = editor.paperView()->customPhotoFrames();
    ASSERT_EQ(frames.size(), 2);
    const QSizeF paper = editor.paperView()->printingFrame().size();
    // The paper is widened by a tiny amount on each side so that a frame lying exactly on the edge
    // does not fail through rounding.
    for (const auto& frame : frames) {
        EXPECT_TRUE(QRectF(QPointF(0, 0), paper).adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(frame->printingFrame()))
            << frame->printingFrame().x() << "," << frame->printingFrame().width();
    }
    // The recorded steps belong to the former paper's view, so none may be left to undo.
    EXPECT_FALSE(KRUndoRedoManager::sharedManager().canUndo());
    // The current page has to follow to the new view as well, or later operations would work on
    // the old one.
    EXPECT_EQ(KRPageDataManager::sharedManager().currentPageData()->pageView(), editor.paperView());
}

// Saves a new template, edits it from its file and saves it again, then saves a second new one.
// The file name is made at the first save and kept from then on, so an edit replaces its file and
// two new templates never share one.
TEST_F(CustomTemplateEditor, savingNamesANewTemplateOnceAndAnEditKeepsTheNames)
{
    // Upper-case hexadecimal digits in groups of 8, 4, 4, 4 and 12, followed by the extension.
    const QRegularExpression uuidName("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.lcpx$");
    KRCustomTemplateEditor editor;
    openNew(editor, "KG");
    ASSERT_TRUE(editor.addNewPhotoFrame());
    ASSERT_TRUE(editor.addNewPhotoFrame());
    ASSERT_TRUE(editor.saveTemplate());
    const auto saved = editor.templateInfo();
    EXPECT_EQ(saved->templateId(), "IP_PHOTO_Custom");
    const QString fileName = saved->fileName().value_or(QString());
    EXPECT_TRUE(uuidName.match(fileName).hasMatch()) << fileName.toStdString();
    // The thumbnail differs from the template file in its extension alone, but lies in a folder of
    // its own under infofiles.
    EXPECT_EQ(saved->thumbnail(), QString(fileName).replace(".lcpx", ".png"));
    EXPECT_EQ(saved->function(), KRTemplateFunction::idPhoto);
    EXPECT_EQ(saved->mediaTypeIds(), QJsonArray({"photo"}));
    const QString path = KRPath::customTemplatesPath() + "/IP_PHOTO_Custom/" + fileName;
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(KRPath::customTemplatesPath() + "/infofiles/IP_PHOTO_Custom/" + *saved->thumbnail()));
    {
        // Reads the file afresh, so the checks cover what was written and not what the editor
        // still holds.
        const auto reread = KRTemplateInfo::initWithTemplatePath(path);
        ASSERT_NE(reread, nullptr);
        ASSERT_EQ(reread->paperSizeList()->size(), 1);
        EXPECT_EQ(reread->paperSizeList()->first()->paperSizeId(), "KG");
        EXPECT_EQ(reread->paperSizeList()->first()->hasImageFramesCount(), 2);
    }

    // Edited again: one paper offered, the names kept, the frames as they were saved.
    KRCustomTemplateEditor again;
    // Takes the place of loadBaseTemplate(); a paper still has to be chosen afterwards, as for a
    // new template.
    ASSERT_TRUE(again.loadTemplateWithPath(path));
    const auto items = again.paperSizeItems();
    // A saved template offers just the paper it was made for, although the printer has two.
    ASSERT_EQ(items.size(), 1);
    ASSERT_TRUE(again.changePaperSize(items.first().paperSizeID, *area, nullptr));
    ASSERT_EQ(again.paperView()->customPhotoFrames().size(), 2);
    ASSERT_TRUE(again.addNewPhotoFrame());
    ASSERT_TRUE(again.saveTemplate());
    EXPECT_EQ(again.templateInfo()->fileName(), fileName);
    EXPECT_EQ(again.templateInfo()->templateId(), "IP_PHOTO_Custom");
    EXPECT_EQ(KRTemplateInfo::initWithTemplatePath(path)->paperSizeList()->first()->hasImageFramesCount(), 3);
    QDir folder(KRPath::customTemplatesPath() + "/IP_PHOTO_Custom");
    // One file in the folder proves that the second save wrote over the first and left no other
    // file behind.
    EXPECT_EQ(folder.entryList(QDir::Files), QStringList{fileName});

    // A second new template gets names of its own.
    KRCustomTemplateEditor second;
    openNew(second, "LB");
    ASSERT_TRUE(second.addNewPhotoFrame());
    ASSERT_TRUE(second.saveTemplate());
    EXPECT_NE(second.templateInfo()->fileName(), fileName);
    // Without a root category there is no custom category either; the missing value is passed on
    // and no id is made up.
    EXPECT_EQ(KRCustomTemplateEditor::customCategoryIDWithRootID(std::nullopt), std::nullopt);
}

}  // namespace

namespace {

// The keys of the sheet: a held arrow is one undo step, copy and paste add a slot, Escape closes
// the sheet without saving.
TEST_F(CustomTemplateEditor, sheetKeysMoveAsOneStepCopyAndClose)
{
    // Stays empty until the callback runs, which tells "not finished yet" from "finished without
    // saving".
    std::optional<bool> saved;
    KRCustomTemplateWindowServices().createNewTemplate([&](bool done, const QString&) { saved = done; });
    // The controller deletes its sheet once closed.
    const QPointer<QDialog> sheet = openSheet("KRCustomTemplateWindowController");
    ASSERT_FALSE(sheet.isNull());
    click(sheet, "addFrameButton");
    // The editor belongs to the controller, so this pointer may be used just as long as the
    // sheet's controller lives.
    KRCustomTemplateEditor* editor = nullptr;
    for (auto* controller : shell->mainWindow()->findChildren<KRCustomTemplateWindowController*>())
        editor = &controller->editor();
    ASSERT_NE(editor, nullptr);
    const auto frame = editor->selectedFrame();
    ASSERT_NE(frame, nullptr);
    const double x = frame->printingFrame().x();
    // Sends the event straight to the sheet, so the test does not depend on which widget has the
    // focus. sendEvent() returns after delivery, which is why the event can be a local.
    auto key = [&](QEvent::Type type, int code, Qt::KeyboardModifiers modifiers, bool repeat) {
        QKeyEvent event(type, code, modifiers, QString(), repeat);
        QApplication::sendEvent(sheet, &event);
    };
    auto& undo = KRUndoRedoManager::sharedManager();
    // Drops the step made by adding the frame. After this, one undo that empties the records
    // proves that the whole key run was one step.
    undo.clearRecords();
    // One press, two repeats as from a held key, and the release that ends the run: three moves in
    // all.
    key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, false);
    key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, true);
    key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, true);
    key(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, false);
    EXPECT_NEAR(frame->printingFrame().x() - x, 3 * KRCustomPhotoFrame::kKeyStepPrint, 0.01);
    KRObjectOperation::sharedOperation().undoEdit();
    EXPECT_NEAR(frame->printingFrame().x(), x, 0.01);
    EXPECT_FALSE(undo.canUndo());

    key(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, false);
    key(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, false);
    EXPECT_EQ(editor->paperView()->customPhotoFrames().size(), 2);

    // Escape has to report false through the callback even though the layout holds two frames.
    key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, false);
    ASSERT_TRUE(waitFor([&] { return saved.has_value(); }));
    EXPECT_FALSE(*saved);
    // Closing may have deleted the sheet already or just hidden it, and either will do.
    EXPECT_TRUE(!sheet || !sheet->isVisible());
}

// A save the catalogue refuses (the list of custom templates stands there unread) keeps the sheet up
// with its layout, saying why; once the list is mended, the same sheet saves that layout.
TEST_F(CustomTemplateEditor, aRefusedSaveKeepsTheSheetWithItsLayout)
{
    // Empty as long as the sheet has not finished; afterwards it holds the result and the file
    // name, which the end of the test needs to find the file.
    std::optional<std::pair<bool, QString>> finished;
    KRCustomTemplateWindowServices().createNewTemplate(
        [&](bool saved, const QString& fileName) { finished = std::make_pair(saved, fileName); });
    const QPointer<QDialog> sheet = openSheet("KRCustomTemplateWindowController");
    ASSERT_FALSE(sheet.isNull());
    click(sheet, "addFrameButton");
    click(sheet, "addFrameButton");
    const QString list = KRPath::customTemplatesPath() + "/_info.json";
    // Makes a folder where the list file belongs, so the list can be neither read nor written as a
    // file.
    ASSERT_TRUE(QDir().mkpath(list));

    click(sheet, "saveButton");
    ASSERT_TRUE(waitFor([&] { return !alerts->shown.isEmpty(); }));
    EXPECT_EQ(alerts->shown.first().messageText, KRLocalizedString("alert_save_failed"));
    EXPECT_TRUE(alerts->shown.first().informativeText.contains(list)) << alerts->shown.first().informativeText.toStdString();
    // Gives a close that may be waiting in the event queue the chance to run, so that finding the
    // sheet still visible means something.
    QCoreApplication::processEvents();
    ASSERT_FALSE(sheet.isNull());
    EXPECT_TRUE(sheet->isVisible());
    // A refused save must not count as finished, or the caller would take the sheet for closed.
    EXPECT_FALSE(finished.has_value());
    KRCustomTemplateEditor* editor = nullptr;
    for (auto* controller : shell->mainWindow()->findChildren<KRCustomTemplateWindowController*>())
        editor = &controller->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->paperView()->customPhotoFrames().size(), 2);
    EXPECT_TRUE(QFileInfo(list).isDir()) << "the list is left as it is";

    // With the folder gone there is simply no list, and saving must work from that state without
    // the frames being added again.
    ASSERT_TRUE(QDir(list).removeRecursively());
    click(sheet, "saveButton");
    ASSERT_TRUE(waitFor([&] { return finished.has_value(); }));
    EXPECT_TRUE(finished->first);
    const auto saved
        = KRTemplateInfo::initWithTemplatePath(KRPath::customTemplatesPath() + "/IP_PHOTO_Custom/" + finished->second);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->paperSizeList()->first()->hasImageFramesCount(), 2);
    // Just the file of the successful save may be there.
    EXPECT_EQ(QDir(KRPath::customTemplatesPath() + "/IP_PHOTO_Custom").entryList(QDir::Files), QStringList{finished->second})
        << "the refused attempt left no file of its own";
}

// The sheet's fields keep the frame on the paper and take numbers only, saying their range.
TEST_F(CustomTemplateEditor, sheetFieldsKeepTheFrameOnThePaperAndRefuseLetters)
{
    // The callback does nothing, since this test looks at the fields and not at the outcome.
    KRCustomTemplateWindowServices().createNewTemplate([](bool, const QString&) {});
    QDialog* sheet = openSheet("KRCustomTemplateWindowController");
    ASSERT_NE(sheet, nullptr);
    click(sheet, "addFrameButton");
    KRCustomTemplateEditor* editor = nullptr;
    for (auto* controller : shell->mainWindow()->findChildren<KRCustomTemplateWindowController*>())
        editor = &controller->editor();
    ASSERT_NE(editor, nullptr);
    const auto frame = editor->selectedFrame();
    ASSERT_NE(frame, nullptr);
    const QSizeF paper = editor->maximumSizeMillimetres();
    auto* x = sheet->findChild<KRNumberStepper*>("xNumber");
    auto* width = sheet->findChild<KRNumberStepper*>("widthNumber");
    ASSERT_TRUE(x && width);
    // Moves the frame first, so that less than the full width is left for it. On a paper 100 mm
    // wide, x would be 40 and the width could be at most 60.
    x->setValue(paper.width() * 0.4);
    // Entered as text, the way a user types it, and far beyond any paper.
    width->setStringValue("99999");
    const QRectF detail = frame->detailRect();
    // The fields show one decimal, so half of its last digit, 0.05, is allowed for rounding.
    EXPECT_LE(KRCustomTemplateEditor::millimetresFromPrintUnits(detail.right()), paper.width() + 0.05)
        << "the frame stays on the paper";
    // The upper limit of the width depends on x: together they make up the paper's width.
    EXPECT_NEAR(width->max() + x->value(), paper.width(), 0.05);

    auto* field = width->findChild<KRNumberField*>();
    ASSERT_NE(field, nullptr);
    // The tool tip must name the present limit with one decimal, not the limit from before the
    // frame was moved.
    EXPECT_TRUE(field->toolTip().contains(QString::number(width->max(), 'f', 1))) << field->toolTip().toStdString();
    const QString before = field->text();
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // Goes to the inner text field and not to the stepper, because that is where typed characters
    // arrive.
    QApplication::sendEvent(field, &letter);
    EXPECT_EQ(field->text(), before) << "a letter is refused";
    // Closes the sheet, so that it is not left open when the test ends.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(sheet, &escape);
}

}  // namespace
