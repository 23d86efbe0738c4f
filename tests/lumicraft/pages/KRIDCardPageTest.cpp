// The ID-card tray page: card geometry, margins, which card takes an object, placement by overlap,
// hit tests, the guide, saving and printing (also through a PDF).

#include "CardPageTestSupport.h"

#include "KRCardGuideView.h"
#include "KRCardSettings.h"
#include "KRConfigPrinterRecords.h"
#include "KRIDCardPage.h"
#include "KRImageView.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRTemplateImageFrame.h"
#include "KRPrintView.h"
#include "KRWorkView.h"
#include "ViewRenderer.h"

#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

namespace {

const QColor kCardOneColour(255, 0, 0);
const QColor kCardTwoColour(0, 0, 255);

void setCardSettings(double longSide, double shortSide)
{
    auto settings = std::make_shared<KRCardSettings>();
    settings->setLongSideAdjustment(longSide);
    settings->setShortSideAdjustment(shortSide);
    KRConfigPrinterRecords::setCardSettings(settings);
}

QPointF centreOf(const QRectF& rect)
{
    return rect.center();
}

}  // namespace

class IDCardPageTest : public CardPageTest
{
protected:
    // A built tray page of that design, shown at scale 1.0 with the paper at the tray's size.
    std::shared_ptr<KRIDCardPage> trayPage(const std::shared_ptr<KRTemplateInfo>& record)
    {
        auto page = KRPage::create<KRIDCardPage>(QRectF());
        page->makeWithTemplate(record);
        page->setDisplayScale(1.0);
        return page;
    }

    // The sheet written to a PDF and rendered back: at 36 dpi one pixel is ten print units.
    static QImage printedPicture(const std::shared_ptr<KREditView>& sheet, int dpi = 36)
    {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("tray.pdf");
        QString error;
        EXPECT_TRUE(ViewRenderer::writePdf({sheet.get()}, pdf, PaintContext(PaintContext::Target::Print), &error))
            << error.toStdString();
        QProcess pdftoppm;
        pdftoppm.start("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pdf, folder.filePath("tray")});
        EXPECT_TRUE(pdftoppm.waitForFinished(60000));
        return QImage(folder.filePath("tray.png"));
    }

    // The bounds of the picture's pixels of that colour, print units.
    static QRectF printedBounds(const QImage& picture, const QColor& colour, double unitsPerPixel = 10.0)
    {
        QRect bounds;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (pixel(picture, QPointF(x, y)) == colour)
                    bounds |= QRect(x, y, 1, 1);
        return QRectF(QPointF(bounds.topLeft()) * unitsPerPixel, QSizeF(bounds.size()) * unitsPerPixel);
    }
};

TEST_F(IDCardPageTest, cardRectanglesForPrintAndScreen)
{
    struct Case
    {
        qint64 orientation;
        quint64 number;
        bool isPreview;
        QRectF expected;
    };
    const QList<Case> cases{
        {0, 1, false, {151.5, 549.5, 765, 1219}}, {0, 2, false, {1207.5, 549.5, 765, 1219}},
        {1, 1, false, {355.5, 151.5, 1219, 765}}, {1, 2, false, {355.5, 1207.5, 1219, 765}},
        {0, 1, true, {222, 390, 765, 1219}},      {0, 2, true, {1137, 390, 765, 1219}},
        {1, 1, true, {515, 222, 1219, 765}},      {1, 2, true, {515, 1137, 1219, 765}},
        {2, 1, true, {515, 222, 1219, 765}},  // any orientation but 0 is landscape
    };
    for (const Case& c : cases)
        EXPECT_EQ(KRIDCardPage::cardRectWithOrientation(KROrientation(c.orientation), c.number, c.isPreview), c.expected)
            << c.orientation << " " << c.number << " " << c.isPreview;
}

TEST_F(IDCardPageTest, borderlessMarginsFollowTheCardSettingsAndOrientation)
{
    setCardSettings(1.0, 2.0);
    const QPointF portrait = KRIDCardPage::borderlessMargins(true);
    EXPECT_NEAR(portrait.x(), 14.1732, 1e-4);
    EXPECT_NEAR(portrait.y(), 28.3465, 1e-4);
    EXPECT_EQ(KRIDCardPage::borderlessMargins(false), portrait.transposed());

    // Every card takes them at the build; updateCardView brings later settings to all of them.
    const auto page = trayPage(cardDesign(1, 2, {2}));
    ASSERT_EQ(page->workSpaces().size(), 1);
    ASSERT_EQ(page->desableWorkSpaces().size(), 1);
    EXPECT_EQ(page->workSpaces().first()->borderlessMargins(), portrait.transposed());
    setCardSettings(0.0, 1.0);
    page->updateCardView();
    for (const auto& card : page->workSpaces() + page->desableWorkSpaces())
        EXPECT_NEAR(card->borderlessMargins().y(), 0.0, 1e-9);
    EXPECT_NEAR(page->desableWorkSpaces().first()->borderlessMargins().x(), 14.1732, 1e-4);
}

TEST_F(IDCardPageTest, buildMakesEnabledAndDisabledCards)
{
    const auto page = trayPage(cardDesign(0, 2, {2}));
    EXPECT_EQ(page->applicationPaperSize(), QSizeF(2124, 2124));
    EXPECT_EQ(page->printSizeWithMargin(), QSizeF(2124, 2124));
    EXPECT_EQ(page->coordinatePaperSize(), QSizeF(765, 1219));
    ASSERT_EQ(page->workSpaces().size(), 1);
    const auto card = page->workSpaces().first();
    EXPECT_EQ(card->workViewNumber(), 2u);
    EXPECT_EQ(card->frame(), QRectF(1137, 390, 765, 1219));
    EXPECT_DOUBLE_EQ(card->cornerRadius(), 14.173228346456694);
    EXPECT_EQ(page->desableWorkSpaces().first()->workViewNumber(), 1u);
    EXPECT_EQ(page->desableWorkSpaces().first()->superview(), nullptr);
    // Children: the guide at the back, then the enabled card; the base spaces are not shown.
    ASSERT_EQ(page->subviews().size(), 2u);
    EXPECT_EQ(page->subviews().front(), page->guideView());
    EXPECT_EQ(page->subviews().back(), card);
    EXPECT_EQ(page->workSpace()->superview(), nullptr);

    // The guide's icon: a 500 square centred in card 1's place.
    ASSERT_EQ(page->guideView()->disableImages().size(), 1);
    EXPECT_EQ(page->guideView()->disableImages().first()->frame(), QRectF(354.5, 749.5, 500, 500));

    // No work spaces at all: no cards, the base hit test answers, an empty tray prints.
    const auto empty = trayPage(cardDesign(0, 0, {}));
    EXPECT_TRUE(empty->workSpaces().isEmpty() && empty->desableWorkSpaces().isEmpty());
    EXPECT_EQ(empty->topObjectAtPoint(QPointF(500, 800)), nullptr);
    EXPECT_EQ(empty->printCardAreaView(false)->subviews().size(), 0u);

    // A crafted count builds at most 16 cards.
    const auto many = trayPage(cardDesign(0, 1u << 30, {1}));
    EXPECT_EQ(many->workSpaces().size() + many->desableWorkSpaces().size(), 16);
}

TEST_F(IDCardPageTest, landscapeGuideShowsEachIconUprightOnItsCard)
{
    const auto page = trayPage(cardDesign(1, 2, {2}));
    const auto guide = page->guideView();
    EXPECT_EQ(guide->frame(), QRectF(2124, 0, 2124, 2124));
    ASSERT_EQ(guide->disableImages().size(), 1);
    const auto icon = guide->disableImages().first();
    const QRectF onPage = icon->convertRectToView(icon->bounds(), page.get());
    const QPointF cardCentre = centreOf(KRIDCardPage::cardRectWithOrientation(KROrientation::landscape, 1, true));
    EXPECT_NEAR(onPage.center().x(), cardCentre.x(), 1e-6);
    EXPECT_NEAR(onPage.center().y(), cardCentre.y(), 1e-6);
    // Upright: the icon's own axes are the page's.
    const QTransform toPage = icon->transformToView(page.get());
    EXPECT_NEAR(toPage.m12(), 0.0, 1e-9);
    EXPECT_NEAR(toPage.m11(), 1.0, 1e-9);

    // At another scale the icon stays on its card.
    page->setPreviewScale(0.5);
    page->changeObjectsScale();
    const QRectF scaled = icon->convertRectToView(icon->bounds(), page.get());
    EXPECT_NEAR(scaled.center().x(), cardCentre.x() * 0.5, 1e-6);
    EXPECT_NEAR(scaled.center().y(), cardCentre.y() * 0.5, 1e-6);
    EXPECT_NEAR(scaled.width(), 250.0, 1e-6);
}

TEST_F(IDCardPageTest, objectsGoToTheCardTheyBelongTo)
{
    const auto page = trayPage(cardDesign(0, 2, {2}));
    const auto enabled = page->workSpaces().first();
    const auto disabled = page->desableWorkSpaces().first();

    const auto created = object(QRectF(10, 10, 100, 100));
    created->setWorkSpaceNumber(1);
    created->setIsNewCreate(true);
    EXPECT_EQ(page->workSpaceWithBelongObject(created), enabled);  // new: the first enabled card
    const auto kept = object(QRectF(10, 10, 100, 100));
    kept->setWorkSpaceNumber(1);
    EXPECT_EQ(page->workSpaceWithBelongObject(kept), disabled);  // else the disabled card of its number
    const auto lost = object(QRectF(10, 10, 100, 100));
    lost->setWorkSpaceNumber(3);
    EXPECT_EQ(page->workSpaceWithBelongObject(lost), nullptr);

    ASSERT_TRUE(page->addObject(kept));
    EXPECT_EQ(kept->superview(), disabled->workSpace().get());
    EXPECT_FALSE(page->addObject(lost));  // put nowhere
    ASSERT_TRUE(page->addObject(created));
    EXPECT_EQ(created->workSpaceNumber(), 2);

    // Objects of the disabled card are saved but not shown, hit or printed.
    EXPECT_EQ(page->objectsForClass(KRObjectClass::Object), (QList<std::shared_ptr<KRObject>>{created, kept}));
    EXPECT_EQ(page->allPageObjects(), QList<std::shared_ptr<KRObject>>{created});
    const auto area = page->printCardAreaView(false);
    ASSERT_EQ(area->subviews().size(), 1u);
    EXPECT_EQ(std::static_pointer_cast<KRWorkView>(area->subviews().front())->workViewNumber(), 2u);

    // Hit tests and rectangles go to the card under the point.
    EXPECT_EQ(page->topObjectAtPoint(QPointF(1137 + 50, 390 + 50)), created);
    EXPECT_EQ(page->workViewAtPoint(QPointF(300, 500)), nullptr);  // the disabled card's place
    EXPECT_EQ(page->objectsAtRect(QRectF(1100, 350, 300, 300)), QList<std::shared_ptr<KRObject>>{created});
    EXPECT_EQ(page->topZIndexWithWorkspaceNumber(2), created->zIndex());
    EXPECT_EQ(page->topZIndexWithWorkspaceNumber(1), 0);  // no enabled card 1
}

TEST_F(IDCardPageTest, photoSlotsGoToTheCardOfTheirWorkSpace)
{
    auto record = cardDesign(0, 2, {2});
    KRRecordList<KRTemplateImageFrame> frames;
    for (qint64 number : {1, 2}) {
        auto frame = std::make_shared<KRTemplateImageFrame>();
        frame->setTopleft(QPointF(100, 200));
        frame->setSize(QSizeF(300, 400));
        frame->setIndex(number);
        frame->setWorksSaceNumber(number);
        frames.append(frame);
    }
    record->editedPaperSize()->setImageFrames(frames);
    const auto page = trayPage(record);
    // Both are listed (and so saved); only card 2's is shown, on card 2.
    ASSERT_EQ(page->photoFrames().size(), 2);
    const auto shown = page->photoFrames().at(1);
    EXPECT_EQ(shown->superview(), page->workSpaces().first().get());
    EXPECT_EQ(page->photoFrames().at(0)->superview(), nullptr);
    EXPECT_EQ(page->workSpaces().first()->photoFrames(), QList<std::shared_ptr<KRPhotoFrame>>{shown});

    const QPointF inSlot(1137 + 150, 390 + 300);
    EXPECT_EQ(page->photoFrameAtPoint(inSlot), shown);
    EXPECT_EQ(page->photoFrameAtPoint(QPointF(1137 + 50, 390 + 50)), nullptr);
    EXPECT_EQ(page->photoFrameAtPoint(QPointF(222 + 150, 390 + 300)), nullptr);  // the disabled card's place
    EXPECT_EQ(page->topObjectAtPoint(inSlot), shown->photoFrameObject());
    EXPECT_EQ(page->allPageObjects(), QList<std::shared_ptr<KRObject>>{shown->photoFrameObject()});
}

TEST_F(IDCardPageTest, objectsMoveOnlyToAnotherEnabledCard)
{
    const auto page = trayPage(cardDesign(0, 2, {1, 2}));
    const auto moved = object(QRectF(10, 20, 100, 100));
    moved->setWorkSpaceNumber(1);
    ASSERT_TRUE(page->addObject(moved));
    EXPECT_FALSE(page->moveObjectToSelectedWorkSpace(moved, 1));  // its own card
    EXPECT_FALSE(page->moveObjectToSelectedWorkSpace(moved, 3));  // no such card
    ASSERT_TRUE(page->moveObjectToSelectedWorkSpace(moved, 2));
    EXPECT_EQ(moved->workSpaceNumber(), 2);
    EXPECT_EQ(moved->superview(), page->workSpaces().at(1)->workSpace().get());
    EXPECT_EQ(moved->frame(), QRectF(10, 20, 100, 100));  // the same place on the other card
}

TEST_F(IDCardPageTest, freePlacementByOverlapWithACard)
{
    struct Case
    {
        const char* name;
        QRectF pageFrame;
        double rotation;
        qint64 card;  // the card chosen; 0: refused
        bool kept;    // the card's base add keeps it
    };
    // Screen cards: 1 at (222, 390, 765, 1219), 2 at (1137, 390, 765, 1219).
    const QList<Case> cases{
        {"inside card 1", {300, 500, 100, 100}, 0, 1, true},
        {"inside card 2", {1200, 500, 100, 100}, 0, 2, true},
        {"only a corner touching card 1's top right corner", {987, 300, 100, 90}, 0, 1, false},
        {"in the gap between the cards", {1000, 500, 130, 130}, 0, 0, false},
        {"turned so that a corner reaches card 2", {1000, 500, 130, 130}, -45, 2, true},
        {"outside the cards", {10, 10, 100, 100}, 0, 0, false},
        {"holding all of card 1", {150, 300, 900, 1400}, 0, 1, true},
    };
    for (const Case& c : cases) {
        const auto page = trayPage(cardDesign(0, 2, {1, 2}));
        const auto placed = object(c.pageFrame);
        placed->setFrameRotation(c.rotation);
        placed->setIsNewCreate(true);
        const bool added = page->addedFreePlacementObject(placed);
        if (c.card == 0) {
            EXPECT_FALSE(added) << c.name;
            EXPECT_EQ(placed->superview(), nullptr) << c.name;
            continue;
        }
        EXPECT_EQ(placed->workSpaceNumber(), c.card) << c.name;
        // The card's base add decides the rest: a frame that only touches the card is not kept.
        EXPECT_EQ(added, c.kept) << c.name;
        if (!added)
            continue;
        const QRectF card = page->workSpaces().at(c.card - 1)->frame();
        EXPECT_EQ(placed->frame().topLeft(), c.pageFrame.topLeft() - card.topLeft()) << c.name;
        EXPECT_EQ(placed->superview(), page->workSpaces().at(c.card - 1)->workSpace().get()) << c.name;
    }
}

TEST_F(IDCardPageTest, backgroundChoiceGoesToEveryCardAndIsSaved)
{
    const auto page = trayPage(cardDesign(0, 2, {1, 2}));
    auto choice = std::make_shared<KRTemplateBackgroundPattern>();
    choice->setType(KRBackgroundType::color);
    choice->setPatternColor(KRColor{0, 1, 0, 1});
    page->updateBackgroundPattern(choice);
    for (const auto& card : page->workSpaces())
        EXPECT_EQ(card->templateBackgroundPattern()->patternColor(), choice->patternColor());
    // What is shown is answered at once, before any save (no stale pattern).
    ASSERT_TRUE(page->currentBackgroundPattern());
    EXPECT_EQ(page->currentBackgroundPattern()->patternColor(), choice->patternColor());
    const auto saved = page->templateDataForSaving();
    const auto background = saved->editedPaperSize()->backgroundData();
    ASSERT_TRUE(background && background->backgroundPattern());
    EXPECT_EQ(background->backgroundPattern()->patternColor(), choice->patternColor());
}

TEST_F(IDCardPageTest, printPlacesCardsOnTheTray)
{
    setCardSettings(1.0, 2.0);
    const QPointF margins = KRIDCardPage::borderlessMargins(true);
    const auto page = trayPage(cardDesign(0, 2, {1, 2}));
    auto printed = page->printCardAreaView(false);
    ASSERT_EQ(printed->subviews().size(), 2u);
    // Borderless: each copy is larger by the margins and starts that much before its place.
    EXPECT_EQ(printed->subviews().at(0)->frame().topLeft(), QPointF(151.5, 549.5) - margins);
    EXPECT_EQ(printed->subviews().at(1)->frame().topLeft(), QPointF(1207.5, 549.5) - margins);

    // Test print: no bleed, a dashed black outline 10 units wide on each card.
    auto test = page->printCardAreaView(true);
    const auto copy = test->subviews().at(0);
    EXPECT_EQ(copy->frame(), QRectF(151.5, 549.5, 765, 1219));
    const auto outline = std::dynamic_pointer_cast<KREditView>(copy->subviews().back());
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->borderWidth(), 10.0);
    EXPECT_EQ(outline->dottedLineLength(), 10.0);
    EXPECT_EQ(outline->borderColor(), std::optional<KRColor>(KRColor{0, 0, 0, 1}));

    // Bordered card media: a white outline and no bleed.
    printer->paperGeometry.drawCardOutline = true;
    const auto bordered = trayPage(cardDesign(0, 2, {1, 2}));
    EXPECT_TRUE(bordered->workSpaces().first()->drawsOutline());
    EXPECT_EQ(bordered->printCardAreaView(false)->subviews().at(0)->frame(), QRectF(151.5, 549.5, 765, 1219));
}

TEST_F(IDCardPageTest, landscapePrintTurnsCardOneOntoThePortraitPlaceOfThePdf)
{
    setCardSettings(0.0, 0.0);
    setPaper(QSizeF(2124, 2124));
    const auto page = trayPage(cardDesign(1, 2, {1, 2}));
    page->workSpaces().at(0)->addObject(colouredObject(QRectF(0, 0, 1219, 765), kCardOneColour));
    page->workSpaces().at(1)->addObject(colouredObject(QRectF(0, 0, 1219, 765), kCardTwoColour));
    const std::shared_ptr<KREditView> sheet = page->printView();
    EXPECT_EQ(sheet->frame(), QRectF(0, 0, 2124, 2124));
    const auto area = sheet->subviews().front();
    EXPECT_EQ(area->frameCenterRotation(), -90.0);

    const QImage picture = printedPicture(sheet);
    ASSERT_FALSE(picture.isNull());
    const auto at = [&](const QRectF& printRect) { return pixel(picture, printRect.center() / 10.0); };
    EXPECT_EQ(at(KRIDCardPage::cardRectWithOrientation(KROrientation::portrait, 1, false)), kCardOneColour);
    EXPECT_EQ(at(KRIDCardPage::cardRectWithOrientation(KROrientation::portrait, 2, false)), kCardTwoColour);
    EXPECT_EQ(pixel(picture, QPointF(100, 20)), QColor(Qt::white));  // the tray between the cards
}

// A paper smaller than the tray (a driverless printer's 120 mm disc page) takes the whole tray,
// shrunk to fit and centred: both cards print whole, neither is cut at the paper's edge. Portrait
// and landscape designs put each card on its portrait place.
TEST_F(IDCardPageTest, paperSmallerThanTheTrayTakesTheWholeTrayShrunk)
{
    setCardSettings(0.0, 0.0);
    constexpr double kDiscPage = 1701;
    setPaper(QSizeF(kDiscPage, kDiscPage));
    const double shrink = kDiscPage / KRIDCardPage::kTraySide;
    for (const qint64 orientation : {0, 1}) {
        SCOPED_TRACE(orientation);
        const auto page = trayPage(cardDesign(orientation, 2, {1, 2}));
        const QRectF card(QPointF(), orientation == 0 ? QSizeF(765, 1219) : QSizeF(1219, 765));
        page->workSpaces().at(0)->addObject(colouredObject(card, kCardOneColour));
        page->workSpaces().at(1)->addObject(colouredObject(card, kCardTwoColour));
        const std::shared_ptr<KREditView> sheet = page->printView();
        EXPECT_EQ(sheet->frame(), QRectF(0, 0, kDiscPage, kDiscPage));
        const QImage picture = printedPicture(sheet);
        ASSERT_FALSE(picture.isNull());
        for (const auto& [number, colour] : {std::pair{1, kCardOneColour}, std::pair{2, kCardTwoColour}}) {
            const QRectF place = KRIDCardPage::cardRectWithOrientation(KROrientation::portrait, number, false);
            const QRectF expected(place.topLeft() * shrink, place.size() * shrink);
            const QRectF printed = printedBounds(picture, colour);
            SCOPED_TRACE(number);
            EXPECT_NEAR(printed.left(), expected.left(), 15);
            EXPECT_NEAR(printed.top(), expected.top(), 15);
            EXPECT_NEAR(printed.right(), expected.right(), 15);
            EXPECT_NEAR(printed.bottom(), expected.bottom(), 15);
        }
    }
}

// A card on the printer's card paper, one to a sheet, whose margins differ per side (left 3, top
// 11, right 8, bottom 5 mm; the driverless printer reports the left and top ones and the printable
// size). The bordered card media prints the card on the printable part of the paper only, white
// where the printer cannot print, and the card shows that white band on screen, side by side; the
// borderless one covers the whole paper. Both orientations.
TEST_F(IDCardPageTest, cardSheetsKeepToThePrintablePartOfTheCardPaper)
{
    setCardSettings(1.0, 1.0);
    const auto units = [](double millimetres) { return millimetres * 360.0 / 25.4; };
    const QSizeF paper(765, 1219);
    KRPrinterPaperGeometry& cardPaper = printer->cardPaper;
    cardPaper.applicationPaperRect = KRPaperEdges{0, 0, paper.width(), paper.height()};
    cardPaper.applicationPageRect
        = KRPaperEdges{0, 0, paper.width() - units(3) - units(8), paper.height() - units(11) - units(5)};
    cardPaper.pageMarginRect = KRPaperEdges{units(3), units(11), -units(8), -units(5)};
    const QRectF printable(units(3), units(11), paper.width() - units(11), paper.height() - units(16));
    constexpr int kDpi = 72;
    constexpr double kUnitsPerPixel = 360.0 / kDpi;

    for (const bool bordered : {true, false}) {
        printer->paperGeometry.drawCardOutline = bordered;
        for (const qint64 orientation : {0, 1}) {
            SCOPED_TRACE(testing::Message() << (bordered ? "bordered" : "borderless") << " orientation " << orientation);
            const auto page = trayPage(cardDesign(orientation, 1, {1}));
            const QRectF card(QPointF(), orientation == 0 ? QSizeF(765, 1219) : QSizeF(1219, 765));
            page->workSpaces().at(0)->addObject(colouredObject(card, kCardOneColour));
            const QList<std::shared_ptr<KREditView>> sheets = page->cardSheets();
            ASSERT_EQ(sheets.size(), 1);
            EXPECT_EQ(sheets.first()->frame(), QRectF(QPointF(), paper));
            const QImage picture = printedPicture(sheets.first(), kDpi);
            ASSERT_FALSE(picture.isNull());
            const QRectF printed = printedBounds(picture, kCardOneColour, kUnitsPerPixel);
            const QRectF expected = bordered ? printable : QRectF(QPointF(), paper);
            EXPECT_NEAR(printed.left(), expected.left(), kUnitsPerPixel);
            EXPECT_NEAR(printed.top(), expected.top(), kUnitsPerPixel);
            EXPECT_NEAR(printed.right(), expected.right(), kUnitsPerPixel);
            EXPECT_NEAR(printed.bottom(), expected.bottom(), kUnitsPerPixel);
            if (!bordered)
                continue;
            // A landscape card lies on the upright paper turned anticlockwise: its top on the left.
            const std::shared_ptr<KRWorkView>& shown = page->workSpaces().at(0);
            const QMarginsF band = shown->outlineSpace()->bandWidths() / shown->previewScale();
            const QMarginsF upright = orientation == 0 ? band : QMarginsF(band.top(), band.right(), band.bottom(), band.left());
            EXPECT_NEAR(upright.left(), printed.left(), kUnitsPerPixel);
            EXPECT_NEAR(upright.top(), printed.top(), kUnitsPerPixel);
            EXPECT_NEAR(upright.right(), paper.width() - printed.right(), kUnitsPerPixel);
            EXPECT_NEAR(upright.bottom(), paper.height() - printed.bottom(), kUnitsPerPixel);
        }
    }
}
