// The page's frame, paper size, adding objects within their limits, hit tests, stacking steps and
// panning.

#include "PageTestSupport.h"

#include "KRBackgroundPatternView.h"
#include "KRPageDelegate.h"
#include "ViewEvent.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A line-like object whose hit frame reaches 5 points above and below its frame.
class LineObject : public PrintableObject
{
public:
    // Only the top and bottom edges move, so a line at y 1000 that is 0.5 high answers from 995 to
    // 1005.5, while its left and right ends stay exact.
    QRectF hitFrame() const override { return frame().adjusted(0, -5, 0, 5); }
};

// A page kind that cannot move an object to its centre.
class StuckPage : public KRPage
{
public:
    // The empty override leaves an object where it was put, so one that is still off the page
    // after shrinking stays off it and addObject() has to refuse it.
    void objectMoveCenter(KRObject& /*object*/, bool /*isDefault*/) override { }
};

class ScrollCounter : public KRPageDelegate
{
public:
    // Counts the reports, so a test can tell one report for a whole gesture from none or from one
    // per event.
    int scrolls = 0;
    void pageDidScroll() override { ++scrolls; }
};

// The ids keep the order of the list, so comparing two id lists checks the members and their
// stacking order at once.
QList<qint64> objectIds(const QList<std::shared_ptr<KRObject>>& objects)
{
    QList<qint64> ids;
    for (const auto& object : objects)
        ids << object->objectId();
    return ids;
}

}  // namespace

TEST_F(PageTest, setFrameRoundsAndKeepsTheRequestedAspect)
{
    struct Case
    {
        QRectF request;
        QRectF expected;
    };
    // Differs from every request in position and size, so a refused request can't be mistaken for
    // one that was partly applied.
    const QRectF start(1, 2, 30, 40);
    const QList<Case> cases{
        {QRectF(10.4, 20.6, 100.4, 50.2), QRectF(10, 21, 100, 50)},
        {QRectF(0, 0, 0, 0), start},    // no aspect
        {QRectF(5, 5, 100, 0), start},  // infinite aspect
        {QRectF(5, 5, 0, 100), start},  // zero aspect
    };
    for (const Case& c : cases) {
        // A new page for each case, so a refused request is compared with the start frame and not
        // with the result of the case before.
        auto page = KRPage::create(start);
        page->setFrame(c.request);
        EXPECT_EQ(page->frame(), c.expected) << c.request.width() << "x" << c.request.height();
        // Both inner views must fill the page after a refused request as well as after an accepted
        // one.
        EXPECT_EQ(page->workSpace()->frame(), page->bounds());
        EXPECT_EQ(page->outlineSpace()->frame(), page->bounds());
    }
}

TEST_F(PageTest, paperSizeFollowsThePrinterAndItsOrientation)
{
    struct Case
    {
        qint64 layoutOrientation;
        qint64 printerOrientation;
        QSizeF expected;
    };
    // Only a difference between the two orientations swaps the sides: 1 on 1 gives 2098 x 2976
    // just as 0 on 0 does, while 0 on 1 and 1 on 0 both give 2976 x 2098.
    for (const Case& c : QList<Case>{{0, 0, {2098, 2976}}, {1, 1, {2098, 2976}}, {0, 1, {2976, 2098}}, {1, 0, {2976, 2098}}}) {
        setPaper(QSizeF(2098, 2976), 0, c.printerOrientation);
        auto page = builtPage(design(QSizeF(2098, 2976), c.layoutOrientation));
        EXPECT_EQ(page->applicationPaperSize(), c.expected) << c.layoutOrientation << " on " << c.printerOrientation;
        EXPECT_EQ(page->frame().size(), c.expected);
    }
}

TEST_F(PageTest, noPaperInformationGivesAZeroPage)
{
    printer->paperGeometry = KRPrinterPaperGeometry();
    // The host has a real size, so the zero page can only come from the missing paper. Fitting 632
    // x 832 to a paper of zero size would divide by zero; the page has to fall back to a scale of
    // 1.0 and draw no outline.
    auto host = std::make_shared<ViewNode>(QRectF(0, 0, 632, 832));
    auto page = builtPage(design(QSizeF(2098, 2976)), host);
    EXPECT_EQ(page->applicationPaperSize(), QSizeF(0, 0));
    EXPECT_EQ(page->frame().size(), QSizeF(0, 0));
    EXPECT_EQ(page->previewScale(), 1.0);
    EXPECT_FALSE(page->drawsOutline());
}

// An object over its maximum is shrunk first, and only an object that was shrunk gets the second
// chance of being centred. One that was within its limits but lies off the page is refused at
// once.
TEST_F(PageTest, addObjectFitsPlacesOrRefuses)
{
    struct Case
    {
        const char* name;
        // False picks StuckPage, where centring has no effect.
        bool centres;
        QRectF frame;
        double maximum;  // print units and view points alike at scale 1
        bool added;
        QRectF expected;  // the frame once added
    };
    // Each side is cut to the maximum by itself, so 800 x 600 becomes 500 x 500 and loses its
    // ratio. Centring on the 2098 x 2976 page then gives (2098 - 500) / 2 = 799 and (2976 - 500) /
    // 2 = 1238.
    const QList<Case> cases{
        {"inside and within limits", true, {100, 100, 300, 200}, 1000, true, {100, 100, 300, 200}},
        {"too large is shrunk", true, {100, 100, 800, 600}, 500, true, {100, 100, 500, 500}},
        {"outside after fitting is centred", true, {5000, 5000, 800, 800}, 500, true, {799, 1238, 500, 500}},
        {"outside within limits is deleted", true, {5000, 5000, 300, 200}, 1000, false, {}},
        {"still outside after centring is deleted", false, {5000, 5000, 800, 800}, 500, false, {}},
    };
    for (const Case& c : cases) {
        // The type has to be chosen at creation, because the override decides the last case; the
        // size comes only afterwards, from the layout.
        auto page = c.centres ? KRPage::create(QRectF()) : KRPage::create<StuckPage>(QRectF());
        page->makeWithTemplate(design(QSizeF(2098, 2976)));
        auto added = object(c.frame, KRObjectClass::Stamp);
        added->maximumPrintSize = added->maximumSize = QSizeF(c.maximum, c.maximum);
        ASSERT_EQ(page->addObject(added), c.added) << c.name;
        // The answer, the view tree and the kind list have to agree: a refused object may not stay
        // behind in the workspace or in the stamp list.
        EXPECT_EQ(added->superview() == page->workSpace().get(), c.added) << c.name;
        EXPECT_EQ(page->kindObjects().stampObjects().size(), c.added ? 1 : 0) << c.name;
        if (c.added) {
            EXPECT_EQ(added->frame(), c.expected) << c.name;
        }
    }
    auto page = builtPage(design(QSizeF(2098, 2976)));
    // A null object is nothing to refuse, so the answer is true although no view is added. A
    // caller can't take true as proof that the page has grown.
    EXPECT_TRUE(page->addObject(nullptr));
    EXPECT_TRUE(page->workSpace()->subviews().empty());
}

TEST_F(PageTest, onlyExactKindsJoinTheLists)
{
    auto page = builtPage(design(QSizeF(2098, 2976)));
    // Date and address texts are added next to a plain text, and a photo next to an additional
    // image, to show that related kinds are not counted in each other's lists: seven objects, but
    // one in each list checked below.
    for (const KRObjectClass kind : {KRObjectClass::Text, KRObjectClass::Date, KRObjectClass::AddressText, KRObjectClass::Stamp,
                                     KRObjectClass::Shape, KRObjectClass::AdditionalImage, KRObjectClass::Photo})
        ASSERT_TRUE(page->addObject(object(QRectF(100, 100, 200, 100), kind)));
    EXPECT_EQ(page->textObjects().size(), 1);
    EXPECT_EQ(page->kindObjects().stampObjects().size(), 1);
    EXPECT_EQ(page->kindObjects().shapeObjects().size(), 1);
    EXPECT_EQ(page->kindObjects().additionalImages().size(), 1);
    EXPECT_EQ(page->objectsForClass(KRObjectClass::Text).size(), 1);
    EXPECT_EQ(page->allPageObjects().size(), 7);
    // Each object converts for this page's paper and knows its printing frame.
    const KRObjectContext& context = page->textObjects().first()->objectContext();
    EXPECT_EQ(context.pagePrintingFrame(), page->printingFrame());
    EXPECT_EQ(context.coordinateConverter().applicationPaperSize(), QSizeF(2098, 2976));

    // Removal has to clear both places: the text list goes from 1 to 0 and the page from 7 objects
    // to 6.
    page->removeWithObject(page->textObjects().first());
    EXPECT_TRUE(page->textObjects().isEmpty());
    EXPECT_EQ(page->allPageObjects().size(), 6);
}

// The limit itself is still allowed: the 20th additional image is accepted without an alert, and
// the 21st is refused with exactly one.
TEST_F(PageTest, limitsRefuseTheNextObjectWithTheKindsAlert)
{
    struct Case
    {
        KRObjectClass kind;
        qsizetype limit;
        const char* alert;
    };
    const QList<Case> cases{{KRObjectClass::AdditionalImage, 20, "alert_over_limit_image"},
                            {KRObjectClass::Stamp, 30, "alert_over_limit_stamp"},
                            {KRObjectClass::Text, 40, "alert_over_limit_text"},
                            {KRObjectClass::Shape, 30, "alert_over_limit_shape"}};
    for (const Case& c : cases) {
        // The alert record outlives a case, so it is emptied before each one; otherwise the alert
        // of the previous kind would be found again.
        alerts.shown.clear();
        auto page = builtPage(design(QSizeF(2098, 2976)));
        for (qsizetype i = 0; i < c.limit; ++i)
            ASSERT_TRUE(page->addObject(object(QRectF(100, 100, 50, 50), c.kind)));
        EXPECT_TRUE(alerts.shown.isEmpty());
        auto refused = object(QRectF(100, 100, 50, 50), c.kind);
        EXPECT_FALSE(page->addObject(refused)) << c.alert;
        // Refusal comes before the object gets a parent, or has to undo it: either way it ends up
        // in no view.
        EXPECT_EQ(refused->superview(), nullptr);
        EXPECT_EQ(alerts.shown, QStringList{c.alert});
    }
    alerts.shown.clear();
    auto page = builtPage(design(QSizeF(2098, 2976)));
    // 50 is above the highest limit in the table, 40, so no limit of another kind is applied to
    // plain objects.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(page->addObject(object(QRectF(100, 100, 50, 50))));
    EXPECT_TRUE(page->kindObjects().checkOverLimitForObjectType(KRLimitedObjectType::none));
    EXPECT_TRUE(alerts.shown.isEmpty());
}

TEST_F(PageTest, hitTestsTurnThePointBackAndTakeTheTopmost)
{
    auto page = builtPage(design(QSizeF(2098, 2976)));
    auto turned = object(QRectF(100, 100, 200, 50), KRObjectClass::Text);
    ASSERT_TRUE(page->addObject(turned));
    // The turn is about the frame's origin (100, 100), so the 200 x 50 object now covers x from 50
    // to 100 and y from 100 to 300.
    turned->setFrameRotation(90.0, false);
    auto line = std::make_shared<LineObject>();
    // The view frame is derived from the printing frame by the resize call, so the line has to go
    // through both steps before it can be hit.
    line->setPrintingFrame(QRectF(1000, 1000, 300, 0.5));
    line->resizeWithPreviewScale(1.0);
    ASSERT_TRUE(page->addObject(line));
    auto lower = object(QRectF(1500, 1500, 200, 100));
    auto upper = object(QRectF(1600, 1500, 200, 100));
    ASSERT_TRUE(page->addObject(lower));
    ASSERT_TRUE(page->addObject(upper));

    struct Case
    {
        QPointF point;
        std::shared_ptr<KRObject> expected;
    };
    // The first point is (-20, 50) from the origin; turned back by 90 degrees it is (50, 20),
    // which lies within 200 x 50. The second is (150, 20) from it and turns back to (20, -150),
    // which lies above the frame.
    const QList<Case> cases{
        {{80, 150}, turned},      // inside only once turned back by -90 about the origin
        {{250, 120}, nullptr},    // inside the unturned frame, outside the turned one
        {{1100, 996}, line},      // 4 points above the line
        {{1100, 994}, nullptr},   // 6 points above it
        {{1500, 1500}, lower},    // minimum edges are inside
        {{1700, 1550}, upper},    // the upper of two overlapping objects
        {{1800, 1550}, nullptr},  // maximum edge
        {{1700, 1600}, nullptr},  // maximum edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(page->topObjectAtPoint(c.point), c.expected) << c.point.x() << "," << c.point.y();
}

// Selected objects are listed from the top down, the reverse of allPageObjects(): the object added
// last comes first.
TEST_F(PageTest, rectangleSelectionNeedsAllFourTurnedCorners)
{
    auto page = builtPage(design(QSizeF(2098, 2976)));
    auto first = object(QRectF(100, 100, 200, 100));
    auto turned = object(QRectF(500, 100, 200, 100));
    ASSERT_TRUE(page->addObject(first));
    ASSERT_TRUE(page->addObject(turned));
    turned->setFrameRotation(30.0, false);
    // The turned object's corner (x, y + h) lies left of its origin: about (450, 186.6).
    EXPECT_EQ(objectIds(page->objectsAtRect(QRectF(0, 0, 1000, 1000))), (QList<qint64>{turned->objectId(), first->objectId()}));
    // The left edge at 460 cuts off only the corner at 450. The turned object's other corners,
    // about (500, 100), (673, 200) and (623, 287), are inside, and it still isn't selected.
    EXPECT_EQ(objectIds(page->objectsAtRect(QRectF(460, 0, 540, 1000))), QList<qint64>{});
    EXPECT_EQ(objectIds(page->objectsAtRect(QRectF(100, 100, 200, 100))), QList<qint64>{});  // maximum edges are outside
    // Single-precision cosine puts the unturned corner (x, y + h) a few millionths left of x.
    EXPECT_EQ(objectIds(page->objectsAtRect(QRectF(100, 100, 200.5, 100.5))), QList<qint64>{});
    // A margin of 0.1 on the left and top absorbs that rounding; the right and bottom edges, at
    // 300.4 and 200.4, still clear the object's 300 and 200.
    EXPECT_EQ(objectIds(page->objectsAtRect(QRectF(99.9, 99.9, 200.5, 100.5))), QList<qint64>{first->objectId()});
    // An empty rectangle selects nothing, so a press without a drag can't pick up objects this
    // way.
    EXPECT_TRUE(page->objectsAtRect(QRectF()).isEmpty());
}

TEST_F(PageTest, orderStepsStopAtTheEndsAndAtSelectedNeighbours)
{
    struct Case
    {
        const char* name;
        int moved;  // index of the object moved among a, b, c (bottom to top)
        bool up;
        int selected;  // index of a selected object, -1 for none
        // Indexes of a, b and c as they lie after the step, bottom to top; {1, 0, 2} means that a
        // has moved above b.
        QList<int> expected;
    };
    // A step swaps the object with its direct neighbour. With no neighbour in that direction, or
    // with a selected one, the order stays as it is.
    const QList<Case> cases{
        {"top up", 2, true, -1, {0, 1, 2}},
        {"bottom down", 0, false, -1, {0, 1, 2}},
        {"up past a selected neighbour", 0, true, 1, {0, 1, 2}},
        {"up", 0, true, -1, {1, 0, 2}},
        {"down", 2, false, -1, {0, 2, 1}},
    };
    for (const Case& c : cases) {
        auto page = builtPage(design(QSizeF(2098, 2976)));
        QList<std::shared_ptr<KRObject>> objects;
        for (int i = 0; i < 3; ++i) {
            objects << object(QRectF(100 + 10 * i, 100, 100, 100));
            ASSERT_TRUE(page->addObject(objects.last()));
        }
        if (c.selected >= 0)
            objects.at(c.selected)->setIsSelected(true);
        page->changeOrder(c.up, objects.at(c.moved));
        QList<qint64> expected;
        for (const int index : c.expected)
            expected << objects.at(index)->objectId();
        EXPECT_EQ(objectIds(page->allPageObjects()), expected) << c.name;
        // Only the order of the views changes. After a step up, a lies above b but still has z
        // index 0, so sorting by z index before updateAllObjectZIndex() would put it back at the
        // bottom.
        EXPECT_EQ(objects.at(c.moved)->zIndex(), c.moved) << c.name;  // unchanged by the step
    }
}

TEST_F(PageTest, topZIndexAndStableSortByZIndex)
{
    auto page = builtPage(design(QSizeF(2098, 2976)));
    // An empty page answers -1, so one more than the top gives 0 for the first object.
    EXPECT_EQ(page->topZIndexWithWorkspaceNumber(1), -1);
    QList<std::shared_ptr<KRObject>> objects;
    for (const qint64 zIndex : {3, 1, 3, 2}) {
        objects << object(QRectF(100, 100, 100, 100));
        objects.last()->setZIndex(zIndex);
        // This way of adding keeps the z index set above, duplicates included, which the sort
        // below depends on.
        page->addObjectToWorkView(objects.last());
    }
    // The z indexes 3, 1, 3, 2 sort to 1, 2, 3, 3. The two objects with 3 are the first and third
    // added, and they have to stay in that order; an unstable sort could swap them.
    page->workSpaceObjectSort();
    EXPECT_EQ(objectIds(page->allPageObjects()),
              (QList<qint64>{objects[1]->objectId(), objects[3]->objectId(), objects[0]->objectId(), objects[2]->objectId()}));
    EXPECT_EQ(page->topZIndexWithWorkspaceNumber(1), 3);
    // Renumbers by position from 0, which removes the duplicate: the object that had 1 gets 0, and
    // the two that shared 3 get 2 and 3.
    page->updateAllObjectZIndex();
    EXPECT_EQ(objects[2]->zIndex(), 3);
    EXPECT_EQ(objects[1]->zIndex(), 0);
}

TEST_F(PageTest, panningKeepsALargePageWithin48PointsAndAFittingOneStill)
{
    struct Case
    {
        const char* name;
        double width;
        double delta;
        bool wheel;
        double expectedX;
    };
    // The host is 600 wide. A page 1000 wide may go right to 48 and left to 600 - 1000 - 48 =
    // -448, so 48 points of the host stay free at most. A page 500 wide fits and doesn't move.
    // Dragging by -10.7 drops the fraction and gives -10.
    const QList<Case> cases{
        {"far left by wheel", 1000, -5000, true, -448},
        {"far right by wheel", 1000, 5000, true, 48},
        {"drag truncates", 1000, -10.7, false, -10},
        {"fitting page stays", 500, -5000, true, 0},
    };
    for (const Case& c : cases) {
        auto host = std::make_shared<ViewNode>(QRectF(0, 0, 600, 600));
        auto page = KRPage::create(QRectF(0, 0, c.width, 400));
        host->addSubview(page);
        page->setPreviewScale(0.5);
        ScrollCounter counter;
        page->setDelegate(&counter);
        ViewEvent event;
        // The wheel carries its distance in scrollingDelta and a drag carries it in delta. A drag
        // also needs the press before it and the release after it.
        if (c.wheel) {
            event.type = ViewEvent::Type::ScrollWheel;
            event.scrollingDelta = QPointF(c.delta, 5000);
            page->scrollWheel(event);
        } else {
            page->mouseDown(event);
            event.type = ViewEvent::Type::MouseDragged;
            event.delta = QPointF(c.delta, 5000);
            page->mouseDragged(event);
            event.type = ViewEvent::Type::MouseUp;
            page->mouseUp(event);
        }
        EXPECT_EQ(page->frame().x(), c.expectedX) << c.name;
        EXPECT_EQ(page->frame().y(), 0) << c.name;  // 400 fits in 600
        // The printing frame is the view frame divided by the preview scale of 0.5: -448 on the
        // screen is -896 in print units.
        EXPECT_EQ(page->printingFrame().x(), c.expectedX * 2) << c.name;
        // One report is expected in every case, also for the fitting page that has not moved, and
        // for the press, drag and release taken together.
        EXPECT_EQ(counter.scrolls, 1) << c.name;
    }
}

// The same drag is sent three times and only the one between press and release may count. All
// three would give -300, which is still within the page's limit of -448, so the limit can't hide a
// drag that was wrongly taken.
TEST_F(PageTest, dragsMoveThePageOnlyAfterAPressOnIt)
{
    auto host = std::make_shared<ViewNode>(QRectF(0, 0, 600, 600));
    auto page = KRPage::create(QRectF(0, 0, 1000, 400));
    host->addSubview(page);
    page->setPreviewScale(1.0);
    ViewEvent drag;
    drag.type = ViewEvent::Type::MouseDragged;
    drag.delta = QPointF(-100, 0);
    page->mouseDragged(drag);
    EXPECT_EQ(page->frame().x(), 0);
    page->mouseDown(ViewEvent());
    page->mouseDragged(drag);
    page->mouseUp(ViewEvent());
    page->mouseDragged(drag);
    EXPECT_EQ(page->frame().x(), -100);
}

TEST_F(PageTest, stampFilesAreLookedUpInTheTemplatesFolderByTheirOwnName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Opening for writing creates an empty file, which is enough here because the maker below
    // never reads it.
    QFile(folder.filePath("star.png")).open(QIODevice::WriteOnly);
    QStringList givenPaths;
    KRPageKinds::shared().stamp
        = {[&](const std::shared_ptr<KRTemplateClipArt>& clipart, double scale) -> std::shared_ptr<KRObject> {
               // An unset path is written down as "none", so an empty string in the result means a
               // path that was set and is empty.
               givenPaths << clipart->filePath().value_or(QStringLiteral("none"));
               return object(QRectF(100, 100, 100, 100), KRObjectClass::Stamp, scale);
           },
           [](KRObject&) { return std::make_shared<KRTemplateClipArt>(); }};
    auto record = design(QSizeF(2098, 2976));
    record->setDirectory(folder.path());
    KRRecordList<KRTemplateClipArt> cliparts;
    for (const QString& name : {QStringLiteral("star.png"), QStringLiteral("../star.png"), QStringLiteral("/etc/passwd")}) {
        cliparts << std::make_shared<KRTemplateClipArt>();
        cliparts.last()->setClipartName(name);
    }
    cliparts << std::make_shared<KRTemplateClipArt>();
    cliparts.last()->setClipartName(QStringLiteral("elsewhere.png"));
    // This record already has a path, so it keeps it and its name is not looked up in the folder.
    cliparts.last()->setFilePath(QStringLiteral("/kept/elsewhere.png"));
    record->editedPaperSize()->setCliparts(cliparts);
    auto page = builtPage(record);
    // A name that is not one file of the folder is a missing file (an empty path).
    EXPECT_EQ(givenPaths, (QStringList{QDir(folder.path()).canonicalPath() + "/star.png", "", "", "/kept/elsewhere.png"}));
    // A missing file doesn't drop the stamp: all four records still become objects on the page.
    EXPECT_EQ(page->kindObjects().stampObjects().size(), 4);
}

TEST_F(PageTest, newBackgroundChoiceIsShownWhileTheLayoutKeepsItsRecord)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage tile(10, 10, QImage::Format_RGB32);
    tile.fill(Qt::green);
    ASSERT_TRUE(tile.save(folder.filePath("ptS.png")));

    auto record = design(QSizeF(2098, 2976));
    // The layout's own record is red, unlike the blue chosen later, so each check below can tell
    // which of the two a colour came from.
    auto stored = std::make_shared<KRTemplateBackgroundPattern>();
    stored->setType(KRBackgroundType::color);
    stored->setSize(KRPatternSize::small);
    stored->setPatternColor(KRColor{1, 0, 0, 1});
    auto background = std::make_shared<KRTemplateBackgroundData>();
    background->setBackgroundPattern(stored);
    record->editedPaperSize()->setBackgroundData(background);
    auto page = builtPage(record);

    auto colour = std::make_shared<KRTemplateBackgroundPattern>();
    colour->setType(KRBackgroundType::color);
    colour->setPatternColor(KRColor{0, 0, 1, 1});
    colour->setFilePath(folder.filePath("ptS.png"));  // not taken for a colour
    page->updateBackgroundPattern(colour);
    EXPECT_EQ(page->patternView()->backgroundColor(), std::optional(KRColor{0, 0, 1, 1}));
    EXPECT_EQ(page->currentBackgroundPattern()->filePath(), std::nullopt);
    // The same record has to be there and still be red: comparing the pointer alone would miss a
    // change made inside the record.
    EXPECT_EQ(page->backgroundData()->backgroundPattern(), stored);
    EXPECT_EQ(stored->patternColor(), std::optional(KRColor{1, 0, 0, 1}));

    // No colour is set on this choice. The current pattern is then expected to be red, from the
    // layout's record, and not blue from the choice before it.
    auto tiles = std::make_shared<KRTemplateBackgroundPattern>();
    tiles->setType(KRBackgroundType::patternFile);
    tiles->setSize(KRPatternSize::small);
    tiles->setFilePath(folder.filePath("ptS.png"));
    page->updateBackgroundPattern(tiles);
    // Tiles replace the plain colour in the view, so the blue set before must be gone and not lie
    // under the image.
    EXPECT_EQ(page->patternView()->backgroundColor(), std::nullopt);
    EXPECT_FALSE(page->patternView()->image().isNull());
    EXPECT_EQ(page->currentBackgroundPattern()->patternName(), QStringLiteral("ptS.png"));
    EXPECT_EQ(page->currentBackgroundPattern()->patternColor(),
              std::optional(KRColor{1, 0, 0, 1}));  // the rest from the layout's
    EXPECT_TRUE(alerts.shown.isEmpty());
}
