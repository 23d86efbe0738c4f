// The page background: colours, tiles that overlap on screen and abut in copies, the custom tile,
// and the record written back.

#include "KRBackgroundPatternView.h"

#include "KRCustom.h"
#include "KREditDataManager.h"
#include "KRErrorUtils.h"
#include "PageTestSupport.h"
#include "ViewRenderer.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

const QColor green(0, 255, 0);
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

// An image of width x height whose left half is left and right half is right.
QImage halves(int width, int height, const QColor& left, const QColor& right)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, left);
    painter.fillRect(width / 2, 0, width - width / 2, height, right);
    return image;
}

bool near(const QColor& actual, const QColor& expected)
{
    return std::abs(actual.red() - expected.red()) < 40 && std::abs(actual.green() - expected.green()) < 40
        && std::abs(actual.blue() - expected.blue()) < 40;
}

class PatternViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        KRErrorAlerts::install(alertsShown);
        KREditDataManager::sharedManager().reset();
    }
    void TearDown() override
    {
        KRErrorAlerts::install(nullptr);
        KREditDataManager::sharedManager().reset();
    }

    // A record of type with the file (written from image when given) in the folder.
    std::shared_ptr<KRTemplateBackgroundPattern> pattern(qint64 type, qint64 size, const QString& name,
                                                         const QImage& image = QImage())
    {
        if (!image.isNull()) {
            EXPECT_TRUE(image.save(folder.filePath(name)));
        }
        auto record = std::make_shared<KRTemplateBackgroundPattern>();
        record->setType(KRBackgroundType(type));
        record->setSize(KRPatternSize(size));
        record->setFilePath(folder.filePath(name));
        return record;
    }

    static QImage rendered(KRBackgroundPatternView& view) { return ViewRenderer::renderImage(view, PaintContext(), Qt::black); }

    QTemporaryDir folder;
    std::shared_ptr<PageAlerts> alertsShown = std::make_shared<PageAlerts>();
    PageAlerts& alerts = *alertsShown;
};

}  // namespace

TEST_F(PatternViewTest, smallTilesOverlapOnScreenAndAbutInCopies)
{
    // Each tile is green on its left half and red on its right half. Small tiles at 0.25 are
    // ceil(567 x 0.25) = 142 points wide; on screen the fourth tile starts at 3 x 141.75 = 425.25,
    // in a copy at 3 x 142 = 426, so the point 425 is that tile's green on screen only.
    const auto record = pattern(1, 1, "ptS.png", halves(100, 100, green, red));
    auto view = KRBackgroundPatternView::initWithPrintingFrame(QRectF(0, 0, 2098, 2976), record, 0.25);
    view->resizeWithPreviewScale(0.25);
    EXPECT_TRUE(alerts.shown.isEmpty());
    EXPECT_EQ(view->pattarnSize(), QSizeF(567, 567));
    const QImage screen = rendered(*view);
    // The point 425 is three quarters covered by the fourth tile's green.
    EXPECT_GT(screen.pixelColor(425, 10).green(), 150) << screen.pixelColor(425, 10).name().toStdString();
    EXPECT_TRUE(near(screen.pixelColor(424, 10), red));

    auto copy = std::static_pointer_cast<KRBackgroundPatternView>(view->printingView());
    ASSERT_TRUE(copy->isPrinting());
    EXPECT_EQ(copy->frame(), QRectF(0, 0, 2098, 2976));
    const QImage print = rendered(*copy);
    EXPECT_TRUE(near(print.pixelColor(566, 10), red));  // tiles of 567 units laid edge to edge
    EXPECT_TRUE(near(print.pixelColor(567, 10), green));
    EXPECT_TRUE(near(print.pixelColor(10, 566), green));
    copy->resizeWithPreviewScale(0.25);
    EXPECT_TRUE(near(rendered(*copy).pixelColor(425, 10), red));
}

TEST_F(PatternViewTest, customImageCoversTheLargeTileFromItsCentre)
{
    // 1000 x 500 scaled by 850 / 500 = 1.7 to 1700 x 850, moved by -425: the tile shows the image's
    // columns 250 to 750, blue on the left of the middle and red on the right.
    const auto record = pattern(2, 0, "custom.png", halves(1000, 500, blue, red));
    auto view = KRBackgroundPatternView::initWithPrintingFrame(QRectF(0, 0, 850, 850), record, 1.0);
    const QImage tile = view->drawCustomImage();
    ASSERT_EQ(tile.size(), QSize(850, 850));
    EXPECT_TRUE(near(tile.pixelColor(5, 425), blue));
    EXPECT_TRUE(near(tile.pixelColor(420, 425), blue));
    EXPECT_TRUE(near(tile.pixelColor(430, 425), red));
    EXPECT_TRUE(near(tile.pixelColor(844, 5), red));
    EXPECT_EQ(view->image(), tile);
}

TEST_F(PatternViewTest, choicesWithoutAReadableImageShowTheirColourOrWhite)
{
    struct Case
    {
        const char* name;
        std::shared_ptr<KRTemplateBackgroundPattern> record;
        KRColor expected;
        QStringList alerts;
    };
    auto colour = std::make_shared<KRTemplateBackgroundPattern>();
    colour->setType(KRBackgroundType::color);
    colour->setPatternColor(KRColor{1, 0, 0, 1});
    const QList<Case> cases{
        {"no choice", nullptr, KRCustom::G1(), {}},
        {"colour", colour, KRColor{1, 0, 0, 1}, {}},
        {"missing tile", pattern(1, 1, "gone.png"), KRCustom::G1(), {"alert_non_template_photo"}},
        {"missing custom image", pattern(2, 0, "gone.jpg"), KRCustom::G1(), {"alert_non_template_photo"}},
    };
    for (const Case& c : cases) {
        alerts.shown.clear();
        KREditDataManager::sharedManager().setIsEdited(false);
        auto view = KRBackgroundPatternView::initWithPrintingFrame(QRectF(0, 0, 100, 100), c.record, 1.0);
        EXPECT_EQ(view->backgroundColor(), std::optional(c.expected)) << c.name;
        EXPECT_EQ(alerts.shown, c.alerts) << c.name;
        EXPECT_TRUE(view->image().isNull()) << c.name;
        EXPECT_TRUE(KREditDataManager::sharedManager().isEdited()) << c.name;
    }
}

TEST_F(PatternViewTest, savedChoiceKeepsOnlyFileNames)
{
    auto tile = pattern(1, 1, "ptS.png", halves(10, 10, green, red));
    tile->setPatternName(QStringLiteral("old/ptS.png"));
    auto saved = KRBackgroundPatternView::initWithPrintingFrame(QRectF(0, 0, 100, 100), tile, 1.0)->templateBackgroundPattern();
    EXPECT_EQ(saved->patternName(), QStringLiteral("ptS.png"));
    EXPECT_NE(saved, tile);

    auto custom = pattern(2, 0, "mine.png", halves(10, 10, green, red));
    saved = KRBackgroundPatternView::initWithPrintingFrame(QRectF(0, 0, 100, 100), custom, 1.0)->templateBackgroundPattern();
    ASSERT_TRUE(saved->customImage());
    EXPECT_EQ(saved->customImage()->imageName(), QStringLiteral("mine.png"));

    // A choice whose file was missing keeps the name it was read with.
    auto missing = std::make_shared<KRTemplateBackgroundPattern>();
    missing->setType(KRBackgroundType::patternFile);
    missing->setPatternName(QStringLiteral("ptL.png"));
    saved = KRBackgroundPatternView::initWithPrintingFrame(QRectF(0, 0, 100, 100), missing, 1.0)->templateBackgroundPattern();
    EXPECT_EQ(saved->patternName(), QStringLiteral("ptL.png"));
}
