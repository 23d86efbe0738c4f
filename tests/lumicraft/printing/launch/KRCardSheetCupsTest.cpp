// ID cards on card paper and the test print sheet, printed to the photo printer of the private CUPS
// server and to queues over it whose margins differ (made from its PPD, edited): the page the
// printer receives is rendered at 300 dpi and its inked box measured against the PPD's printable
// area.
#include "PrintLaunchCups.h"

#include "KRConfigPrinterRecords.h"
#include "KRDiscGuide.h"
#include "KRDiscSettings.h"
#include "KRIDCardPage.h"
#include "KRPrintRun.h"
#include "KRWorkView.h"
#include "PrintedSheet.h"
#include "widgets/KRTestPrintSheetSource.h"

#include <QMarginsF>
#include <QRegularExpression>

namespace cardsheet {

constexpr double kRenderDpi = 300;
constexpr double kPointInMillimetres = 25.4 / 72;
constexpr int64_t kBorderedCardMedia = 198;
constexpr int64_t kA4 = 1;
const KRColor kRed{1, 0, 0, 1};
const KRColor kBlue{0, 0, 1, 1};

// The box of a page rendered at kRenderDpi (points), millimetres in from each edge of the sheet as
// the printer gets it.
QMarginsF marginsOnSheet(const QImage& picture, const QRectF& box)
{
    const QRectF sheet(QPointF(), QSizeF(picture.size()) * 72 / kRenderDpi);
    return QMarginsF(box.left() - sheet.left(), box.top() - sheet.top(), sheet.right() - box.right(),
                     sheet.bottom() - box.bottom())
        * kPointInMillimetres;
}

// The inked box of a received page, millimetres in from each edge of the sheet as the printer
// gets it.
std::optional<QMarginsF> inkedMargins(const QString& pdf, int page)
{
    const QImage picture = PrintedSheet::renderedPage(pdf, page, kRenderDpi);
    const QRectF inked = PrintedSheet::inkedBounds(picture, kRenderDpi);
    if (inked.isEmpty())
        return std::nullopt;
    return marginsOnSheet(picture, inked);
}

// The same for the faintest trace: every pixel that is not the paper's pure white.
std::optional<QMarginsF> tracedMargins(const QString& pdf, int page)
{
    const QImage picture = PrintedSheet::renderedPage(pdf, page, kRenderDpi);
    const QRect traced
        = PrintedSheet::pixelBounds(picture, picture.rect(), [](QRgb pixel) { return qRgb(255, 255, 255) != pixel; });
    if (traced.isEmpty())
        return std::nullopt;
    const double scale = 72 / kRenderDpi;
    return marginsOnSheet(picture, QRectF(QRectF(traced).topLeft() * scale, QRectF(traced).size() * scale));
}

int pageCount(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(-1);
    const QRegularExpressionMatch pages
        = QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromUtf8(info.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

// The white band the entry's first card shows on screen, millimetres, turned as the card lies upright
// on its paper (a landscape card's top on the paper's left).
QMarginsF shownBand(KRPageData& entry, qint64 orientation)
{
    entry.loadPageView();
    const auto page = std::dynamic_pointer_cast<KRIDCardPage>(entry.pageView());
    if (!page || page->workSpaces().isEmpty())
        return {};
    const std::shared_ptr<KRWorkView>& card = page->workSpaces().first();
    const QMarginsF band = card->outlineSpace()->bandWidths() / card->previewScale() * 25.4 / 360;
    return orientation == 0 ? band : QMarginsF(band.top(), band.right(), band.bottom(), band.left());
}

void expectMargins(const QMarginsF& measured, const QMarginsF& expected)
{
    EXPECT_NEAR(measured.left(), expected.left(), kPointInMillimetres);
    EXPECT_NEAR(measured.top(), expected.top(), kPointInMillimetres);
    EXPECT_NEAR(measured.right(), expected.right(), kPointInMillimetres);
    EXPECT_NEAR(measured.bottom(), expected.bottom(), kPointInMillimetres);
}

class KRCardSheetCupsTest : public PrintLaunchCups
{
protected:
    // Starts on a new queue over the photo printer with these margins (millimetres) on every paper.
    void startOnMargins(const QMarginsF& margins)
    {
        ASSERT_TRUE(folder.isValid());
        const QString name = QStringLiteral("Margins%1").arg(++sQueues);
        const QString printer = fixture().photoQueue();
        ASSERT_TRUE(PrintedSheet::addQueueWithMargins(name, fixture().printerUri(printer), fixture().ppdPath(printer), margins,
                                                      folder.path()));
        startOn(name, CAPSBRIDGE_LIBRARY);
    }
    // The same with margins left 3, top 11, right 8 and bottom 5 mm.
    void startOnUnevenMargins() { startOnMargins(kUneven); }
    // The documents of the photo printer's next jobs, once they have arrived and are completed.
    static QStringList printedSince(qsizetype before, int jobs)
    {
        QStringList documents;
        for (const CupsFixture::Print& print : fixture().waitForPrints(fixture().photoQueue(), before, jobs))
            documents << print.document;
        return documents;
    }
    static qsizetype receivedSoFar() { return fixture().receivedFiles(fixture().photoQueue()).size(); }
    // Test-prints the first page as the test print window does; the sheet the printer received, or
    // nothing when the print failed.
    QString testPrintedSheet()
    {
        KRTestPrintSheetSource source(*manager, [this] { return pages.pages[0]->createPrintView(true); });
        QObject guard;
        KRPrintRun printRun(source, *manager, &guard);
        const qsizetype before = receivedSoFar();
        WNError error;
        if (!printRun.printJob({0}, 1, QStringLiteral("test print"), true, &error)) {
            ADD_FAILURE() << error.message.toStdString();
            return {};
        }
        const QStringList received = printedSince(before, 1);
        return received.size() == 1 ? received.first() : QString();
    }
    // Test-prints a red design of the function on A4 as the test print window does: the inked
    // margins of the sheet the printer received; none when nothing was printed or inked.
    std::optional<QMarginsF> testPrintedInk(KRTemplateFunction function)
    {
        pages.pageSize = QSizeF(1701, 1701);
        pages.addPage(kRed, 0, function);
        manager->selectPaperSize(kA4);
        const QString sheet = testPrintedSheet();
        const std::optional<QMarginsF> inked = sheet.isEmpty() ? std::nullopt : inkedMargins(sheet, 1);
        pages.pages.clear();
        launch.reset();
        return inked;
    }

    static constexpr QMarginsF kUneven{3, 11, 8, 5};
    static inline int sQueues = 0;
    QTemporaryDir folder;
};

// Bordered ID cards print on the printable part of the card paper, white where the printer cannot
// print, in both orientations and on both sides of a two-sided card: on the photo printer's own
// card paper (3 mm all round, just wider than the card's white band), on uneven margins, and on a
// card paper printable to its edges, where the white band alone keeps the design off the edges.
// Not even a trace of the design's colour lies outside what is inked (the band is left bare: white
// painted over the design would let its soft edge show along the card's edge). The card shows on
// screen the white band the print leaves, side by side.
TEST_F(KRCardSheetCupsTest, borderedCardsKeepToThePrintablePartOfTheCardPaper)
{
    struct Case
    {
        qint64 orientation;
        bool twoSided;
    };
    struct Queue
    {
        const char* name;
        std::optional<QMarginsF> margins;  // none: the photo printer's own queue
        QMarginsF inked;
    };
    constexpr double kBand = KRWorkView::kBleed * 25.4 / 360;
    const Queue queues[] = {{"photo printer", std::nullopt, {3, 3, 3, 3}},
                            {"uneven margins", kUneven, kUneven},
                            {"to the edges", QMarginsF(), {kBand, kBand, kBand, kBand}}};
    constexpr double kPixelInMillimetres = 25.4 / kRenderDpi;
    for (const Queue& queue : queues) {
        for (const Case c : {Case{0, false}, Case{1, false}, Case{0, true}, Case{1, true}}) {
            SCOPED_TRACE(testing::Message()
                         << queue.name << ", orientation " << c.orientation << (c.twoSided ? " two-sided" : ""));
            if (queue.margins)
                startOnMargins(*queue.margins);
            else
                startOn(fixture().photoQueue(), CAPSBRIDGE_LIBRARY);
            pages.addPage(kRed, c.orientation, KRTemplateFunction::idCard);
            if (c.twoSided)
                pages.addPage(kBlue, c.orientation, KRTemplateFunction::idCard);
            pages.mode = KREditMode::idCard;
            pages.cardDuplex = c.twoSided;
            ASSERT_TRUE(manager->setPrinterSettingWithTemplate(*pages.pageTemplate(0)));
            manager->selectMediaType(kBorderedCardMedia);
            ASSERT_TRUE(manager->drawCardOutline());
            ASSERT_TRUE(launch->printsOnCardPaper());

            const qsizetype before = receivedSoFar();
            ASSERT_TRUE(run(1));
            const QStringList received = printedSince(before, c.twoSided ? 2 : 1);
            ASSERT_EQ(received.size(), c.twoSided ? 2 : 1);
            for (qsizetype side = 0; side < received.size(); ++side) {
                const QString& document = received.at(side);
                ASSERT_EQ(pageCount(document), 1);
                const std::optional<QMarginsF> inked = inkedMargins(document, 1);
                ASSERT_TRUE(inked);
                expectMargins(*inked, queue.inked);
                expectMargins(shownBand(*pages.pages[side], c.orientation), *inked);
                // Only the pixel the edge of the inked box crosses may be partly covered.
                const std::optional<QMarginsF> traced = tracedMargins(document, 1);
                ASSERT_TRUE(traced);
                EXPECT_GE(traced->left(), inked->left() - kPixelInMillimetres);
                EXPECT_GE(traced->top(), inked->top() - kPixelInMillimetres);
                EXPECT_GE(traced->right(), inked->right() - kPixelInMillimetres);
                EXPECT_GE(traced->bottom(), inked->bottom() - kPixelInMillimetres);
            }
            pages.pages.clear();
            launch.reset();
        }
    }
}

// A borderless card covers its card paper, whose size (54 x 86 mm) is no whole number of points nor
// of print units, to every edge, in both orientations.
TEST_F(KRCardSheetCupsTest, borderlessCardCoversTheCardPaperToEveryEdge)
{
    QSizeF paper;
    ASSERT_FALSE(
        PrintedSheet::imageableArea(fixture().ppdPath(fixture().photoQueue()), QStringLiteral("54x86mm.Borderless"), &paper)
            .isEmpty());
    for (const qint64 orientation : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "orientation " << orientation);
        startOn(fixture().photoQueue(), CAPSBRIDGE_LIBRARY);
        pages.addPage(kRed, orientation, KRTemplateFunction::idCard);
        pages.mode = KREditMode::idCard;
        ASSERT_TRUE(manager->setPrinterSettingWithTemplate(*pages.pageTemplate(0)));
        const QList<QorSettingData> borderless = manager->cardMediaListIsBorder(false);
        ASSERT_FALSE(borderless.isEmpty());
        manager->selectMediaType(borderless.first().value());
        ASSERT_FALSE(manager->drawCardOutline());
        ASSERT_TRUE(launch->printsOnCardPaper());

        const qsizetype before = receivedSoFar();
        ASSERT_TRUE(run(1));
        const QStringList received = printedSince(before, 1);
        ASSERT_EQ(received.size(), 1);
        const QImage picture = PrintedSheet::renderedPage(received.first(), 1, kRenderDpi);
        EXPECT_TRUE(PrintedSheet::coveredToTheEdges(picture, paper, kRenderDpi, [](QRgb pixel) {
            return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
        }));
        pages.pages.clear();
        launch.reset();
    }
}

// A test print lands at the same place on the paper whatever the printer's margins, where they
// leave it whole: the ID-card test print's first card where the tray holds the card, measured from
// the paper's corner, and on the queue with uneven margins what the printer with even (smaller)
// margins inks. A disc that the uneven margins would cut (its top lies in the 11 mm) is moved the
// least way inside them instead, its outline whole.
TEST_F(KRCardSheetCupsTest, testPrintSheetLandsAtTheSamePlaceOnEveryQueue)
{
    const QPointF card = KRIDCardPage::cardRectWithOrientation(KROrientation::portrait, 1, false).topLeft() * 25.4 / 360;
    for (const KRTemplateFunction function : {KRTemplateFunction::idCard, KRTemplateFunction::discLabel}) {
        SCOPED_TRACE(function == KRTemplateFunction::idCard ? "ID card" : "disc label");
        QList<QMarginsF> inked;
        for (const bool uneven : {false, true}) {
            if (uneven)
                startOnUnevenMargins();
            else
                startOn(fixture().photoQueue(), CAPSBRIDGE_LIBRARY);
            const std::optional<QMarginsF> measured = testPrintedInk(function);
            ASSERT_TRUE(manager->selectedPrinterInfo()->isMarginExists());
            ASSERT_TRUE(measured);
            inked << *measured;
        }
        if (function == KRTemplateFunction::idCard) {
            EXPECT_NEAR(inked.first().left(), card.x(), kPointInMillimetres);
            EXPECT_NEAR(inked.first().top(), card.y(), kPointInMillimetres);
        }
        const QMarginsF& even = inked.first();
        if (function == KRTemplateFunction::idCard) {
            expectMargins(inked.last(), even);
            continue;
        }
        ASSERT_LT(even.top(), kUneven.top());
        const double down = kUneven.top() - even.top();
        expectMargins(inked.last(), QMarginsF(even.left(), even.top() + down, even.right(), even.bottom() - down));
    }
}

// Where the printer's margins (15 mm on every side) would cut them, the test print's cards and its
// disc are moved the least way inside the printable page by one rule: each prints whole, at its own
// size, just inside the margin that would cut it and where the tray holds it along the other axis.
TEST_F(KRCardSheetCupsTest, testPrintSheetMovesCardAndDiscWholeInsideWideMargins)
{
    constexpr double kMargin = 15;
    constexpr QSizeF kA4Millimetres(210, 297);
    const QRectF card = KRIDCardPage::cardRectWithOrientation(KROrientation::portrait, 1, false);
    const QSizeF disc = QSizeF(120, 120) + QSizeF(KRDiscGuide::kLineWidth, KRDiscGuide::kLineWidth) * 25.4 / 360;
    struct Case
    {
        KRTemplateFunction function;
        QSizeF whole;  // millimetres
    };
    for (const Case& c :
         {Case{KRTemplateFunction::idCard, card.size() * 25.4 / 360}, Case{KRTemplateFunction::discLabel, disc}}) {
        SCOPED_TRACE(c.function == KRTemplateFunction::idCard ? "ID card" : "disc label");
        startOnMargins(QMarginsF(kMargin, kMargin, kMargin, kMargin));
        const std::optional<QMarginsF> inked = testPrintedInk(c.function);
        ASSERT_TRUE(inked);
        EXPECT_NEAR(kA4Millimetres.width() - inked->left() - inked->right(), c.whole.width(), kPointInMillimetres);
        EXPECT_NEAR(kA4Millimetres.height() - inked->top() - inked->bottom(), c.whole.height(), kPointInMillimetres);
        EXPECT_NEAR(inked->left(), kMargin, kPointInMillimetres);
        if (c.function == KRTemplateFunction::idCard) {
            EXPECT_NEAR(inked->top(), card.top() * 25.4 / 360, kPointInMillimetres);
        }
        EXPECT_GE(inked->top(), kMargin - kPointInMillimetres);
    }
}

// A driverless printer prints a disc without the user's position correction, so the disc test
// print leaves it out too: the disc lands where it does without one.
TEST_F(KRCardSheetCupsTest, driverlessDiscTestPrintLeavesThePositionCorrectionOut)
{
    QList<QMarginsF> inked;
    for (const QPointF& correction : {QPointF(), QPointF(5, 5)}) {
        SCOPED_TRACE(testing::Message() << "correction " << correction.x() << ", " << correction.y() << " mm");
        auto settings = KRConfigPrinterRecords::discSettings();
        settings->setPosition(correction);
        KRConfigPrinterRecords::setDiscSettings(settings);
        startOn(fixture().photoQueue(), CAPSBRIDGE_LIBRARY);
        ASSERT_TRUE(manager->selectedPrinterInfo()->isAirPrint());
        auto paper = std::make_shared<ManagerPaper>(*manager);
        paper->isDriverless = true;
        KRPrinterServices::install(paper);
        const std::optional<QMarginsF> measured = testPrintedInk(KRTemplateFunction::discLabel);
        ASSERT_TRUE(measured);
        inked << *measured;
    }
    ASSERT_EQ(inked.size(), 2);
    expectMargins(inked.last(), inked.first());
}

// The test print of a bordered card shows the white band the card prints with on the card paper,
// side by side, inside the card's dashed outline: on the queue with uneven margins, each side's
// margin, in both orientations (the tray holds the card upright).
TEST_F(KRCardSheetCupsTest, testPrintOfABorderedCardShowsTheBandItPrintsWith)
{
    constexpr double kPixelInMillimetres = 25.4 / kRenderDpi;
    for (const qint64 orientation : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "orientation " << orientation);
        startOnUnevenMargins();
        pages.addPage(kRed, orientation, KRTemplateFunction::idCard);
        pages.mode = KREditMode::idCard;
        ASSERT_TRUE(manager->setPrinterSettingWithTemplate(*pages.pageTemplate(0)));
        manager->selectMediaType(kBorderedCardMedia);
        ASSERT_TRUE(manager->drawCardOutline());
        pages.pages[0]->setEditingDrawOutline(true);
        manager->selectPaperSize(kA4);

        const QString sheet = testPrintedSheet();
        ASSERT_FALSE(sheet.isEmpty());
        const QImage picture = PrintedSheet::renderedPage(sheet, 1, kRenderDpi);
        ASSERT_FALSE(picture.isNull());
        // The card's edges are those of its dashed outline, the only ink besides the design.
        const QRectF card = PrintedSheet::inkedBounds(picture, kRenderDpi);
        const QRect design = PrintedSheet::pixelBounds(
            picture, picture.rect(), [](QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; });
        ASSERT_FALSE(card.isEmpty());
        ASSERT_FALSE(design.isEmpty());
        const QRectF designMillimetres(QPointF(design.topLeft()) * kPixelInMillimetres,
                                       QSizeF(design.size()) * kPixelInMillimetres);
        const QRectF cardMillimetres(card.topLeft() * kPointInMillimetres, card.size() * kPointInMillimetres);
        expectMargins(QMarginsF(designMillimetres.left() - cardMillimetres.left(),
                                designMillimetres.top() - cardMillimetres.top(),
                                cardMillimetres.right() - designMillimetres.right(),
                                cardMillimetres.bottom() - designMillimetres.bottom()),
                      kUneven);
        pages.pages.clear();
        launch.reset();
    }
}

}  // namespace cardsheet
