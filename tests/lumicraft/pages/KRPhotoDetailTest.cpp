// Photo captions: the font follows the scale (screen, print copy, thumbnail), and the lines drawn
// depend on the record's flags and on the photo having an image.

#include "../objects/PhotoFixture.h"

#include "KRPhotoDetail.h"
#include "KRPhotoFrameObject.h"
#include "KRTemplatePhotoDetail.h"
#include "ViewRenderer.h"

#include <QFontDatabase>

namespace {

class PhotoDetailTest : public PhotoFixture
{
protected:
    static std::shared_ptr<KRTemplatePhotoDetail> record(bool date, bool name, qint64 points = 8)
    {
        auto detail = std::make_shared<KRTemplatePhotoDetail>();
        detail->setTopleft(QPointF(100, 200));
        detail->setSize(QSizeF(1200, 200));
        auto font = std::make_shared<KRTemplateFontInfo>();
        font->setSize(points);
        font->setFontName(QStringLiteral("No Such Font Family"));
        font->setColor(KRColor{0, 0, 0, 1});
        detail->setFontInfo(font);
        auto lines = std::make_shared<KRTemplatePhotoDetailInfo>();
        lines->setDate(date);
        lines->setName(name);
        detail->setDetails(lines);
        return detail;
    }

    std::shared_ptr<KRPhotoFrameObject> photo(bool withImage)
    {
        auto made = std::make_shared<KRPhotoFrameObject>(QRectF(0, 0, 100, 100), 1, 1.0, std::nullopt);
        if (withImage) {
            EXPECT_TRUE(made->setImageWithPath(writeImage("holiday.png", {40, 30}), false));
        }
        return made;
    }

    // Whether the band of rows holds any dark pixel.
    static bool hasInk(const QImage& image, int top, int bottom)
    {
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 128 && qGray(image.pixel(x, y)) < 100)
                    return true;
            }
        }
        return false;
    }
};

}  // namespace

TEST_F(PhotoDetailTest, fontFollowsTheScaleOfEachCopy)
{
    auto caption = KRPhotoDetail::initWithPhotoDetail(record(true, true), photo(false), 0.5);
    EXPECT_EQ(caption->frame(), QRectF(50, 100, 600, 100));
    EXPECT_EQ(caption->printingFrame(), QRectF(100, 200, 1200, 200));
    EXPECT_DOUBLE_EQ(caption->displayFont().pointSizeF(), 20.0);
    const auto print = std::static_pointer_cast<KRPhotoDetail>(caption->printingView());
    EXPECT_TRUE(print->isPrinting());
    EXPECT_EQ(print->frame(), QRectF(100, 200, 1200, 200));
    EXPECT_DOUBLE_EQ(print->displayFont().pointSizeF(), 40.0);
    const auto thumbnail = std::static_pointer_cast<KRPhotoDetail>(caption->thumbnailView());
    EXPECT_FALSE(thumbnail->isPrinting());
    EXPECT_DOUBLE_EQ(thumbnail->displayFont().pointSizeF(), 4.0);
    // The missing family gives the system font; the colour is the record's.
    EXPECT_EQ(caption->detailAttributes().font->family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    EXPECT_EQ(caption->detailAttributes().color, QColor(Qt::black));

    auto plain = record(true, true);
    plain->setFontInfo(nullptr);
    const auto attributes = KRPhotoDetail::initWithPhotoDetail(plain, photo(false), 1.0)->detailAttributes();
    EXPECT_FALSE(attributes.font || attributes.color);
}

TEST_F(PhotoDetailTest, linesDrawnFollowTheFlagsAndThePhoto)
{
    const struct
    {
        bool date, name, image;
        bool upperInk, lowerInk;
    } cases[] = {
        {true, true, true, true, true},      // date in the upper half, name in the lower
        {false, true, true, true, false},    // the name alone: one line from the top
        {true, false, true, true, false},    // the date alone likewise
        {false, false, true, false, false},  // no flag: nothing
        {true, true, false, false, false},   // an empty slot: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date << c.name << c.image);
        // 30-point type (30 view points at 0.2) on a caption 120 points high: one line of
        // glyphs stays in the upper half.
        auto detail = record(c.date, c.name, 30);
        detail->setSize(QSizeF(3000, 600));
        auto caption = KRPhotoDetail::initWithPhotoDetail(detail, photo(c.image), 0.2);
        const QImage image = ViewRenderer::renderImage(*caption, PaintContext(), Qt::white);
        const int half = image.height() / 2;
        EXPECT_EQ(hasInk(image, 0, half), c.upperInk);
        EXPECT_EQ(hasInk(image, half, image.height()), c.lowerInk);
    }
}
