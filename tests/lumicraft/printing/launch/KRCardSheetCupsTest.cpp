// ID cards on card paper and the test print sheet, printed to a queue of the private CUPS server
// whose margins differ per side (made from the photo printer's PPD, edited): the page the printer
// receives is rendered at 300 dpi and its inked box measured against the PPD's printable area.
#include "PrintLaunchCups.h"

#include "KRIDCardPage.h"
#include "KRPrintRun.h"
#include "widgets/KRTestPrintSheetSource.h"

#include <QFile>
#include <QRegularExpression>

namespace cardsheet {

constexpr double kRenderDpi = 300;
constexpr double kMillimetresPerPixel = 25.4 / kRenderDpi;
constexpr double kPointInMillimetres = 25.4 / 72;
constexpr int64_t kBorderedCardMedia = 198;
constexpr int64_t kA4 = 1;
const KRColor kRed{1, 0, 0, 1};
const KRColor kBlue{0, 0, 1, 1};

// Margins of the upright sheet, millimetres.
struct Margins
{
    double left, top, right, bottom;
};

// The photo printer's queue again under another name, every paper with these margins (the
// borderless papers stay borderless).
QString addQueueWithMargins(const CupsFixture& fixture, const QString& name, const Margins& margins, const QString& folder)
{
    QFile source(fixture.ppdPath(fixture.photoQueue()));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const auto points = [](double millimetres) { return millimetres * 72 / 25.4; };
    QMap<QString, QSizeF> dimensions;
    const QStringList lines = QString::fromUtf8(source.readAll()).split(u'\n');
    const QRegularExpression dimension(R"re(^\*PaperDimension ([^:]+): "([0-9.]+) ([0-9.]+)")re");
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = dimension.match(line);
        if (match.hasMatch())
            dimensions.insert(match.captured(1), QSizeF(match.captured(2).toDouble(), match.captured(3).toDouble()));
    }
    QStringList edited;
    const QRegularExpression area(R"re(^\*ImageableArea ([^:.]+):)re");
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = area.match(line);
        const QSizeF paper = match.hasMatch() ? dimensions.value(match.captured(1)) : QSizeF();
        if (paper.isEmpty()) {
            edited << line;
            continue;
        }
        edited << QStringLiteral("*ImageableArea %1: \"%2 %3 %4 %5\"")
                      .arg(match.captured(1))
                      .arg(points(margins.left))
                      .arg(points(margins.bottom))
                      .arg(paper.width() - points(margins.right))
                      .arg(paper.height() - points(margins.top));
    }
    const QString ppd = folder + QStringLiteral("/") + name + QStringLiteral(".ppd");
    QFile file(ppd);
    if (!file.open(QIODevice::WriteOnly) || file.write(edited.join(u'\n').toUtf8()) < 0)
        return {};
    file.close();
    const int status
        = QProcess::execute(QStringLiteral("lpadmin"), {"-h", fixture.serverAddress(), "-p", name, "-E", "-v",
                                                        fixture.printerUri(fixture.photoQueue()), "-P", ppd});
    return status == 0 ? name : QString();
}

// The inked box of a received page, millimetres in from each edge of the sheet as the printer
// gets it (left, top, right, bottom).
std::optional<Margins> inkedMargins(const QString& pdf, int page)
{
    QTemporaryDir folder;
    QProcess::execute(QStringLiteral("pdftoppm"), {"-r", QString::number(kRenderDpi), "-png", "-f", QString::number(page),
                                                   "-l", QString::number(page), "-singlefile", pdf, folder.filePath("page")});
    const QImage picture(folder.filePath("page.png"));
    QRect inked;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            if (std::min({colour.red(), colour.green(), colour.blue()}) < 200)
                inked |= QRect(x, y, 1, 1);
        }
    if (inked.isEmpty())
        return std::nullopt;
    return Margins{inked.left() * kMillimetresPerPixel, inked.top() * kMillimetresPerPixel,
                   (picture.width() - inked.right() - 1) * kMillimetresPerPixel,
                   (picture.height() - inked.bottom() - 1) * kMillimetresPerPixel};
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

void expectMargins(const Margins& measured, const Margins& expected)
{
    EXPECT_NEAR(measured.left, expected.left, kPointInMillimetres);
    EXPECT_NEAR(measured.top, expected.top, kPointInMillimetres);
    EXPECT_NEAR(measured.right, expected.right, kPointInMillimetres);
    EXPECT_NEAR(measured.bottom, expected.bottom, kPointInMillimetres);
}

class KRCardSheetCupsTest : public PrintLaunchCups
{
protected:
    // Starts on a new queue over the photo printer with margins left 3, top 11, right 8 and
    // bottom 5 mm on every paper.
    void startOnUnevenMargins()
    {
        ASSERT_TRUE(folder.isValid());
        const QString name = QStringLiteral("Uneven%1").arg(++sQueues);
        queue = addQueueWithMargins(fixture(), name, kUneven, folder.path());
        ASSERT_FALSE(queue.isEmpty());
        startOn(queue, CAPSBRIDGE_LIBRARY);
    }
    // How many jobs the photo printer has completed.
    static int completedJobs() { return int(fixture().completedJobs(fixture().photoQueue()).size()); }
    // The documents of the photo printer's last jobs, once it has completed them.
    static QStringList receivedAfter(int before, int jobs)
    {
        const QString printer = fixture().photoQueue();
        EXPECT_EQ(fixture().waitForCompletedJobs(printer, before + jobs).size(), before + jobs);
        const QStringList received = fixture().receivedFiles(printer);
        return received.mid(std::max<qsizetype>(0, received.size() - jobs));
    }

    static constexpr Margins kUneven{3, 11, 8, 5};
    static inline int sQueues = 0;
    QTemporaryDir folder;
    QString queue;
};

// Bordered ID cards print on the printable part of the card paper, white where the printer cannot
// print, in both orientations and on both sides of a two-sided card.
TEST_F(KRCardSheetCupsTest, borderedCardsKeepToThePrintablePartOfTheCardPaper)
{
    struct Case
    {
        qint64 orientation;
        bool twoSided;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{0, true}, Case{1, true}}) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << (c.twoSided ? " two-sided" : ""));
        startOnUnevenMargins();
        pages.addPage(kRed, c.orientation, KRTemplateFunction::idCard);
        if (c.twoSided)
            pages.addPage(kBlue, c.orientation, KRTemplateFunction::idCard);
        pages.mode = KREditMode::idCard;
        pages.cardDuplex = c.twoSided;
        ASSERT_TRUE(manager->setPrinterSettingWithTemplate(*pages.pageTemplate(0)));
        manager->selectMediaType(kBorderedCardMedia);
        ASSERT_TRUE(manager->drawCardOutline());
        ASSERT_TRUE(launch->printsOnCardPaper());

        const int before = completedJobs();
        ASSERT_TRUE(run(1));
        const QStringList received = receivedAfter(before, c.twoSided ? 2 : 1);
        ASSERT_EQ(received.size(), c.twoSided ? 2 : 1);
        for (const QString& document : received) {
            ASSERT_EQ(pageCount(document), 1);
            const std::optional<Margins> inked = inkedMargins(document, 1);
            ASSERT_TRUE(inked);
            expectMargins(*inked, kUneven);
        }
        pages.pages.clear();
        launch.reset();
    }
}

// A test print lands at the same place on the paper whatever the printer's margins: the ID-card
// test print's first card where the tray holds the card, measured from the paper's corner, and on
// the queue with uneven margins what the printer with even (smaller) margins inks, cut only where
// the uneven margins are wider (the disc label's top).
TEST_F(KRCardSheetCupsTest, testPrintSheetLandsAtTheSamePlaceOnEveryQueue)
{
    const QPointF card = KRIDCardPage::cardRectWithOrientation(KROrientation::portrait, 1, false).topLeft() * 25.4 / 360;
    for (const KRTemplateFunction function : {KRTemplateFunction::idCard, KRTemplateFunction::discLabel}) {
        SCOPED_TRACE(function == KRTemplateFunction::idCard ? "ID card" : "disc label");
        QList<Margins> inked;
        for (const bool uneven : {false, true}) {
            if (uneven)
                startOnUnevenMargins();
            else
                startOn(fixture().photoQueue(), CAPSBRIDGE_LIBRARY);
            pages.pageSize = QSizeF(1701, 1701);
            pages.addPage(kRed, 0, function);
            manager->selectPaperSize(kA4);
            ASSERT_TRUE(manager->selectedPrinterInfo()->isMarginExists());

            KRTestPrintSheetSource source(*manager, [this] { return pages.pages[0]->createPrintView(true); });
            QObject guard;
            KRPrintRun printRun(source, *manager, &guard);
            const int before = completedJobs();
            WNError error;
            ASSERT_TRUE(printRun.printJob({0}, 1, QStringLiteral("test print"), true, &error)) << error.message.toStdString();
            const QStringList received = receivedAfter(before, 1);
            ASSERT_EQ(received.size(), 1);
            const std::optional<Margins> measured = inkedMargins(received.first(), 1);
            ASSERT_TRUE(measured);
            inked << *measured;
            pages.pages.clear();
            launch.reset();
        }
        if (function == KRTemplateFunction::idCard) {
            EXPECT_NEAR(inked.first().left, card.x(), kPointInMillimetres);
            EXPECT_NEAR(inked.first().top, card.y(), kPointInMillimetres);
        }
        const Margins& even = inked.first();
        expectMargins(inked.last(), Margins{std::max(even.left, kUneven.left), std::max(even.top, kUneven.top),
                                            std::max(even.right, kUneven.right), std::max(even.bottom, kUneven.bottom)});
    }
}

}  // namespace cardsheet
