/*
 * Follows text objects from a template message or a printing frame through layout, painting,
 * thumbnail and print copies, and back to a message. messageOfType supplies a message with a fixed
 * size, centre and font for a test to vary; renderedObject, inkedPixels and lineRanges reduce the
 * outcome to values that can be compared. Two kinds of object behave differently throughout: word
 * art fits its frame to its text, while a text frame keeps its size and wraps the text. An
 * environment installs the object context before the first test and removes it after the last.
 */
#include "KRTextObject.h"

#include "KRLocalization.h"
#include "KRObjectContextStandIn.h"
#include "KRTemplateArchInfo.h"
#include "KRTemplateFontInfo.h"
#include "KRTemplateMessage.h"
#include "KRTemplateShadowInfo.h"
#include "KRTextLayout.h"
#include "PinnedFont.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// The text tests of this program run with a session and page stand-in installed.
class SessionEnvironment : public testing::Environment
{
public:
    // Runs once for the whole program, not before each test, so anything changed in this context
    // carries over to the tests that follow.
    void SetUp() override { KRObjectContext::install(std::make_shared<KRObjectContextStandIn>()); }
    void TearDown() override { KRObjectContext::install(nullptr); }
};
// The initialiser registers the environment before the tests start. GoogleTest owns the object
// from then on, so nothing here may delete it.
const testing::Environment* const sessionEnvironment = testing::AddGlobalTestEnvironment(new SessionEnvironment);

std::shared_ptr<KRTemplateMessage> messageOfType(KRTextType type, const QString& content)
{
    auto message = std::make_shared<KRTemplateMessage>();
    message->setType(type);
    message->setContent(content);
    message->setSize(QSizeF(1200, 600));
    message->setCenter(QPointF(100, -50));
    auto font = std::make_shared<KRTemplateFontInfo>();
    font->setFontName(pinnedFontFamily());
    font->setSize(20);
    message->setFontInfo(font);
    return message;
}

// Paints the view alone at its frame size. toSize rounds to the nearest pixel, so the added pixel
// keeps a fractional right or bottom edge inside the image.
QImage renderedObject(KREditView& view, PaintContext::Target target)
{
    QImage image(view.frameSize().toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without this fill the alpha tests below would read
    // noise as ink.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    view.paintInBounds(painter, PaintContext(target));
    return image;
}

// Counts any alpha above zero, so even a faint antialiased edge is ink.
int inkedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

// Describes each line by its start and length in the text instead of its position, so layouts at
// different scales can be compared directly.
QList<QPair<qsizetype, qsizetype>> lineRanges(const KRTextObject& object)
{
    QList<QPair<qsizetype, qsizetype>> ranges;
    for (const KRTextLayout::Line& line : object.textLayout()->lines())
        ranges.append({line.start, line.length});
    return ranges;
}

}  // namespace

TEST(KRTextObject, sizeIsClampedAndScalingBelongsToWordArt)
{
    KRTextObject frame;
    const struct
    {
        qint64 given;
        qint64 stored;
    } sizes[] = {{2, 3}, {3, 3}, {500, 192}, {192, 192}, {40, 40}};
    // The stored size stays within 3 to 192: 2 becomes 3 and 500 becomes 192, while the limits
    // themselves pass unchanged.
    for (const auto& c : sizes) {
        frame.setSize(c.given);
        EXPECT_EQ(frame.size(), c.stored) << c.given;
    }
    frame.setSize(20);
    // 20 lies well inside the range, so both refusals come from the object not being word art and
    // not from a limit.
    EXPECT_FALSE(frame.canExpand());
    EXPECT_FALSE(frame.canShrink());

    const auto wordArt = KRTextObject::initWithTemplateMessage(messageOfType(KRTextType::wordArt, "abc"), 0.5);
    const struct
    {
        qint64 size;
        bool expand;
        bool shrink;
    } limits[] = {{192, false, true}, {3, true, false}, {20, true, true}};
    for (const auto& c : limits) {
        wordArt->setSize(c.size);
        EXPECT_EQ(wordArt->canExpand(), c.expand) << c.size;
        EXPECT_EQ(wordArt->canShrink(), c.shrink) << c.size;
    }
    const struct
    {
        qint64 size;
        double factor;
        qint64 result;
    } scaling[] = {{20, 1.1, 22}, {20, 1.0 / 1.1, 18}, {190, 1.1, 192}, {3, 0.5, 3}};
    // The product is brought to a whole size and then clamped: 20 / 1.1 = 18.18 gives 18, 190 x
    // 1.1 = 209 gives 192, and 3 x 0.5 = 1.5 gives 3.
    for (const auto& c : scaling) {
        wordArt->setSize(c.size);
        wordArt->resizeWithScale(c.factor);
        EXPECT_EQ(wordArt->size(), c.result) << c.size << " x " << c.factor;
    }
}

TEST(KRTextObject, messageAlignmentCodesBothWays)
{
    // Reading takes the code of the axis the text runs along and ignores the other: horizontal
    // text with start across and end down is left. For vertical text the vertical code counts, so
    // left means the top. Writing puts the one remaining alignment on both axes, which is why that
    // first case comes back as start and start.
    const struct
    {
        KRTextDirection layout;
        KRBoxAlignment horizontal;
        KRBoxAlignment vertical;
        KRTextAlignment object;
        KRBoxAlignment written;
    } cases[] = {
        {KRTextDirection::horizontal, KRBoxAlignment::start, KRBoxAlignment::end, KRTextAlignment::left, KRBoxAlignment::start},
        {KRTextDirection::horizontal, KRBoxAlignment::center, KRBoxAlignment::start, KRTextAlignment::center,
         KRBoxAlignment::center},
        {KRTextDirection::horizontal, KRBoxAlignment::end, KRBoxAlignment::center, KRTextAlignment::right, KRBoxAlignment::end},
        {KRTextDirection::vertical, KRBoxAlignment::end, KRBoxAlignment::start, KRTextAlignment::left, KRBoxAlignment::start},
        {KRTextDirection::vertical, KRBoxAlignment::start, KRBoxAlignment::center, KRTextAlignment::center,
         KRBoxAlignment::center},
        {KRTextDirection::vertical, KRBoxAlignment::center, KRBoxAlignment::end, KRTextAlignment::right, KRBoxAlignment::end},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << qint64(c.layout) << " h " << qint64(c.horizontal) << " v "
                                        << qint64(c.vertical));
        auto message = messageOfType(KRTextType::textFrame, "abc");
        message->setLayout(c.layout);
        message->setHorizontalAlignment(c.horizontal);
        message->setVerticalAlignment(c.vertical);
        const auto object = KRTextObject::initWithTemplateMessage(message, 0.5);
        EXPECT_EQ(object->direction(), c.layout);
        EXPECT_EQ(object->alignment(), c.object);
        const auto written = object->createTemplateMessage();
        EXPECT_EQ(written->layout(), c.layout);
        EXPECT_EQ(written->horizontalAlignment(), c.written);
        EXPECT_EQ(written->verticalAlignment(), c.written);
    }
}

TEST(KRTextObject, messageShadowAndArcRecords)
{
    // No shadow record: the defaults, shadow switched on or not.
    for (const bool shadow : {false, true}) {
        auto message = messageOfType(KRTextType::textFrame, "abc");
        message->fontInfo()->setShadow(shadow);
        const auto object = KRTextObject::initWithTemplateMessage(message, 1.0);
        EXPECT_EQ(object->isShadow(), shadow);
        EXPECT_EQ(object->shadowBlur(), 5);
        EXPECT_EQ(object->shadowOffset(), 2);
        EXPECT_EQ(object->shadowAngle(), 135.0);
        EXPECT_EQ(object->shadowColor(), (KRColor{0, 0, 0, 1}));
        // Plain text writes no arc, but always its shadow.
        const auto written = object->createTemplateMessage();
        EXPECT_FALSE(written->arcInfo());
        ASSERT_TRUE(written->fontInfo()->shadowInfo());
        EXPECT_EQ(written->fontInfo()->shadowInfo()->offset(), 2);
    }
    // An arc clears underline and line spacing, whatever the record asks.
    auto message = messageOfType(KRTextType::textFrame, "abc");
    // Underline and a spacing of 10 are set so that their loss through the arc is visible;
    // otherwise the checks would pass on default values.
    message->fontInfo()->setUnderline(true);
    message->fontInfo()->setLineSpacing(10);
    auto arc = std::make_shared<KRTemplateArchInfo>();
    arc->setDiameter(1000);
    arc->setStartAngle(190);
    arc->setEndAngle(350);
    message->setArcInfo(arc);
    const auto arch = KRTextObject::initWithTemplateMessage(message, 1.0);
    EXPECT_TRUE(arch->isArch());
    EXPECT_FALSE(arch->isUnderline());
    EXPECT_EQ(arch->lineSpacing(), 0);
    // The object keeps half the diameter, 1000 as 500, and the written record doubles it again.
    EXPECT_EQ(arch->storedRadius(), 500.0);
    const auto written = arch->createTemplateMessage();
    ASSERT_TRUE(written->arcInfo());
    EXPECT_EQ(written->arcInfo()->diameter(), 1000.0);
    EXPECT_EQ(written->arcInfo()->startAngle(), 190.0);
    EXPECT_EQ(written->arcInfo()->endAngle(), 350.0);
    EXPECT_FALSE(written->fontInfo()->underline());
}

TEST(KRTextObject, wordArtTakesItsSizeFromItsTextAroundItsCentre)
{
    auto message = messageOfType(KRTextType::wordArt, QString::fromUtf8("ワードアート"));
    message->setAngle(30.0);
    const auto object = KRTextObject::initWithTemplateMessage(message, 0.5);
    // Checks the two rules that must hold after every change: the frame is the text's natural size
    // times the preview scale, and the frame's centre, taken back to print coordinates, is still
    // the printing centre. A refit therefore grows or shrinks the frame on both sides instead of
    // from a corner.
    const auto expectNatural = [&object](const char* step) {
        SCOPED_TRACE(step);
        const QSizeF natural = object->textLayout()->naturalSize();
        EXPECT_EQ(object->frameSize(), natural * object->previewScale());
        const QPointF centre = object->centerPoint() * object->printScale();
        EXPECT_NEAR(centre.x(), object->printingCenter().x(), 1e-6);
        EXPECT_NEAR(centre.y(), object->printingCenter().y(), 1e-6);
    };
    expectNatural("read");
    EXPECT_NEAR(object->frameRotation(), 30.0, 1e-9);
    // Taken before the edits, so the comparison after them proves that longer text, a larger size
    // and a new preview scale all left the centre in place.
    const QPointF centre = object->printingCenter();
    const auto written = object->createTemplateMessage();
    EXPECT_NEAR(written->center().x(), 100.0, 1e-4);
    EXPECT_NEAR(written->center().y(), -50.0, 1e-4);
    // The 1200 x 600 of the message that was read is not kept; the size the text needs is written
    // instead.
    EXPECT_EQ(written->size(), object->textLayout()->naturalSize());
    EXPECT_EQ(written->type(), KRTextType::wordArt);

    object->setTextValue(QString::fromUtf8("もっと長いワードアート"));
    expectNatural("text");
    object->setSize(60);
    // Unlike the text change above, a new type size is followed by an explicit update before the
    // frame is checked.
    object->updateTextView();
    expectNatural("size");
    object->resizeWithPreviewScale(0.3);
    expectNatural("scale");
    EXPECT_EQ(object->printingCenter(), centre);

    // The thumbnail shows the whole text at a tenth.
    const auto thumbnail = std::dynamic_pointer_cast<KRTextObject>(object->thumbnailView());
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->frameSize(), object->textLayout()->naturalSize() * 0.1);
    const QImage image = renderedObject(*thumbnail, PaintContext::Target::Thumbnail);
    // Finds the last column with ink. It starts at -1 so that a blank image fails, and ink beyond
    // 80 % of the width shows that the text was scaled to fill the small frame.
    int rightmost = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                rightmost = std::max(rightmost, x);
    EXPECT_GT(rightmost, image.width() * 0.8);
}

TEST(KRTextObject, verticalTextStandsInColumns)
{
    // Word art of one vertical line: as wide as the line is high, as high as the line is long.
    auto message = messageOfType(KRTextType::wordArt, QString::fromUtf8("縦書きテキスト"));
    message->setLayout(KRTextDirection::vertical);
    const auto wordArt = KRTextObject::initWithTemplateMessage(message, 0.5);
    const KRTextLayout* layout = wordArt->textLayout();
    EXPECT_EQ(wordArt->frameSize().width(), std::ceil(layout->firstLineHeight()) * 0.5);
    EXPECT_EQ(wordArt->frameSize().height(), std::ceil(layout->lines()[0].rect.height()) * 0.5);
    // Seven characters stand in the one column, so a factor of three leaves ample room for line
    // height and still fails if the text lies flat.
    EXPECT_GT(wordArt->frameSize().height(), 3 * wordArt->frameSize().width());
    const auto thumbnail = std::dynamic_pointer_cast<KRTextObject>(wordArt->thumbnailView());
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->frameSize(), wordArt->frameSize() * 0.2);  // 0.1 against 0.5

    // A two-line vertical frame: the first column at the right edge, the second left of it.
    const auto frame = KRTextObject::initWithPrintingFrame(QRectF(0, 0, 1200, 1000), 0.3);
    frame->setFontName(pinnedFontFamily());
    frame->setDirection(KRTextDirection::vertical);
    frame->setTextValue(QString::fromUtf8("東京都千代田区\n「テスト」"));
    const QList<KRTextLayout::Line>& columns = frame->textLayout()->lines();
    ASSERT_EQ(columns.size(), 2);
    const double right = frame->textLayout()->size().width();
    // Columns advance leftwards from the layout's right edge and touch: the second one's right
    // side is the first one's left.
    EXPECT_DOUBLE_EQ(columns[0].rect.right(), right);
    EXPECT_DOUBLE_EQ(columns[1].rect.right(), columns[0].rect.left());
    EXPECT_LE(columns[0].rect.height(), 1000.0);
}

TEST(KRTextObject, textFrameBreaksItsLinesAlikeAtEveryScale)
{
    const auto object = KRTextObject::initWithPrintingFrame(QRectF(0, 0, 900, 3000), 0.3);
    object->setFontName(pinnedFontFamily());
    object->setTextValue(QString::fromUtf8("これは長い文章で、枠の幅で折り返されます。 Words wrap too."));
    // The 900 wide frame measures 270 on screen at 0.3 and 450 at 0.5. Were lines broken by glyph
    // widths measured at the shown size, rounding could push a word to another line and the print
    // would differ from the preview.
    const auto atPreview = lineRanges(*object);
    // Demands several breaks, since a text on one line would match at every scale and prove
    // nothing.
    EXPECT_GT(atPreview.size(), 3);
    object->resizeWithPreviewScale(0.5);
    EXPECT_EQ(lineRanges(*object), atPreview);
    const auto print = std::dynamic_pointer_cast<KRTextObject>(object->printingView());
    ASSERT_TRUE(print);
    EXPECT_EQ(lineRanges(*print), atPreview);
    EXPECT_EQ(print->frame(), object->printingFrame());
    // The frame keeps its size when the text is longer than it.
    EXPECT_EQ(object->printingFrame().size(), QSizeF(900, 3000));
}

TEST(KRTextObject, attributesFollowTheFields)
{
    KRTextObject object;
    // Angles run clockwise from straight up: x is offset x scale x sin(angle), y is minus offset x
    // scale x cos(angle). With the default offset of 2, 90 degrees at 0.5 gives (1, 0), and 135
    // degrees at 1.0 gives 1.41421 on both axes, down and to the right.
    const struct
    {
        double angle;
        double scale;
        QPointF offset;  // y downward
    } shadows[] = {{90, 0.5, {1, 0}}, {180, 0.5, {0, 1}}, {0, 1.0, {0, -2}}, {135, 1.0, {1.41421, 1.41421}}};
    for (const auto& c : shadows) {
        object.setShadowAngle(c.angle);
        const KRTextShadowStyle shadow = object.shadowAttribute(c.scale);
        EXPECT_NEAR(shadow.offset.x(), c.offset.x(), 1e-5) << c.angle;
        EXPECT_NEAR(shadow.offset.y(), c.offset.y(), 1e-5) << c.angle;
        // The alpha is the same at both scales, whereas the blur shrinks with the text: 5 at 1.0,
        // 2.5 at 0.5.
        EXPECT_EQ(shadow.color.alpha, 0.5);
        EXPECT_EQ(shadow.blurRadius, 5 * c.scale);
    }
    // Kerning is set even at 0.
    EXPECT_TRUE(object.charFormat().hasProperty(QTextFormat::FontLetterSpacing));
    // Vertical text loses its underline for good.
    object.setIsUnderline(true);
    object.setDirection(KRTextDirection::vertical);
    EXPECT_FALSE(object.isUnderline());
    object.setDirection(KRTextDirection::horizontal);
    EXPECT_FALSE(object.isUnderline());
    // The underline of outlined text takes the outline colour.
    object.setIsUnderline(true);
    object.setIsOutline(true);
    object.setOutlineColor(KRColor{1, 0, 0, 1});
    EXPECT_EQ(object.textAttributes(1.0).underlineColor, (KRColor{1, 0, 0, 1}));
    // The default size 20 is multiplied by 5 and then by the scale, giving 50 here.
    EXPECT_EQ(object.textAttributes(0.5).font->pointSizeF(), 20 * 5 * 0.5);
}

TEST(KRTextObject, emptyTextFrameShowsItsPlaceholderOnlyWhileEditing)
{
    const auto object = KRTextObject::initWithPrintingFrame(QRectF(0, 0, 1000, 600), 0.4);
    const QString tip = KRLocalizedString("edit_textframe");
    // A result equal to the key would mean that no translation was found, and the tool tip
    // comparison would say little.
    EXPECT_NE(tip, "edit_textframe");
    EXPECT_EQ(object->toolTip(), tip);
    const QImage edit = renderedObject(*object, PaintContext::Target::Screen);
    // The frame is 400 x 240 at scale 0.4, so this samples (250, 238): near the bottom edge and
    // off the centre, clear of the icon. It expects a grey at about 70 % opacity, 178 of 255.
    const QRgb middle = edit.pixel(edit.width() / 2 + edit.width() / 8, edit.height() - 3);
    EXPECT_NEAR(qAlpha(middle), 178, 2);
    EXPECT_NEAR(qRed(middle), qGreen(middle), 1);
    EXPECT_GT(qRed(edit.pixel(edit.width() / 2, edit.height() / 2)), 200);  // the icon, centred
    const auto print = object->printingView();
    // The placeholder must not reach paper, so a single inked pixel is a failure.
    EXPECT_EQ(inkedPixels(renderedObject(*print, PaintContext::Target::Print)), 0);
    object->setTextValue("a");
    EXPECT_TRUE(object->toolTip().isEmpty());
}
