// Writes pictures of text objects for people to look at, each page as the live tree at its preview
// scale ("<name>.png") and as its print view at 360 dpi ("<name>.pdf"): "text-samples" (styles and
// a wrapped frame), "vertical-text" (a two-column vertical frame), "arch-text" and "date-captions".
#include "KRDateObject.h"
#include "KRTextObject.h"
#include "ViewRenderer.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <functional>

namespace {

using Objects = std::vector<std::shared_ptr<KRObject>>;

// The printing frame is set before the preview scale is applied to it: 2000 by 3100 at 0.3 becomes
// 600 by 930. Objects are added in list order, so later ones lie on top.
std::shared_ptr<KREditView> pageOf(const QSizeF& printSize, double scale, const Objects& objects)
{
    auto page = std::make_shared<KREditView>();
    page->setBackgroundColor(KRColor{1, 1, 1, 1});
    page->setPrintingFrame(QRectF(QPointF(0, 0), printSize));
    page->resizeWithPreviewScale(scale);
    for (const auto& object : objects)
        page->addSubview(object);
    return page;
}

// The print page has the size of the live page's printing frame and scale 1.0. It starts empty
// because the objects themselves belong to the live page, and their printing views are added
// instead.
std::shared_ptr<KREditView> printPageOf(const KREditView& page, const Objects& objects)
{
    auto print = pageOf(page.printingFrame().size(), 1.0, {});
    for (const auto& object : objects)
        print->addSubview(object->printingView());
    return print;
}

// The style callback runs before the text is set, so the text arrives at an object that already
// has its direction, size and decoration. Keep that order when adding samples.
std::shared_ptr<KRTextObject> frameText(const QRectF& frame, double scale, const QString& text,
                                        const std::function<void(KRTextObject&)>& style)
{
    auto object = KRTextObject::initWithPrintingFrame(frame, scale);
    style(*object);
    object->setTextValue(text);
    return object;
}

// The PDF is attempted even if the PNG could not be saved, so one run produces as much as it can.
// The result is true when both succeeded.
bool write(const QString& folder, const QString& name, KREditView& page, const Objects& objects)
{
    const QImage image = ViewRenderer::renderImage(page, PaintContext(PaintContext::Target::Screen));
    const bool saved = image.save(folder + "/" + name + ".png");
    auto print = printPageOf(page, objects);
    QString error;
    const bool printed = ViewRenderer::writePdf({print.get()}, folder + "/" + name + ".pdf",
                                                PaintContext(PaintContext::Target::Print), &error);
    // The error text comes from the PDF writer. If just the PNG failed, the message holds the page
    // name and nothing after it.
    if (!saved || !printed)
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error));
    return saved && printed;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    // Without an argument the pictures go to "screenshots" under the current working directory,
    // which is created if needed.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    const KRColor red{0.85, 0.1, 0.1, 1};
    const KRColor blue{0.1, 0.2, 0.8, 1};
    // Results are gathered with &=, which does not short-circuit, so a failed page still lets the
    // later ones be written.
    bool ok = true;

    {
        const double scale = 0.3;
        const QString sample = QString::fromUtf8("文字の見本 Sample text");
        // The frames are stacked downwards without overlapping, and the last one ends at 2950 on a
        // page 3100 high. That last frame has an empty string, to show how an object without text
        // looks.
        const Objects objects = {
            frameText(QRectF(100, 100, 1800, 900), scale,
                      QString::fromUtf8("枠の中で折り返す長い文章です。Preview and print break the lines alike, "
                                        "at every scale."),
                      [](KRTextObject&) {}),
            frameText(QRectF(100, 1100, 1800, 260), scale, sample,
                      [&](KRTextObject& o) {
                          // White text on the white page leaves the red outline as the one thing
                          // that shows the letters.
                          o.setIsOutline(true);
                          o.setOutlineColor(red);
                          o.setTextColor(KRColor{1, 1, 1, 1});
                      }),
            frameText(QRectF(100, 1400, 1800, 260), scale, sample,
                      [&](KRTextObject& o) {
                          // Underline and outline are combined here, and the text colour stays at
                          // its default, unlike in the sample above.
                          o.setIsUnderline(true);
                          o.setIsOutline(true);
                          o.setOutlineColor(blue);
                      }),
            frameText(QRectF(100, 1700, 1800, 260), scale, sample, [](KRTextObject& o) { o.setIsItalic(true); }),
            frameText(QRectF(100, 2000, 1800, 300), scale, sample,
                      [](KRTextObject& o) {
                          o.setIsShadow(true);
                          o.setShadowOffset(12);
                          o.setShadowBlur(8);
                      }),
            frameText(QRectF(100, 2350, 1800, 260), scale, sample,
                      [](KRTextObject& o) {
                          // Bold, wider spacing and centring share one sample, so their combined
                          // effect on the line width can be seen.
                          o.setIsBold(true);
                          o.setCharacterSpacing(15);
                          o.setAlignment(KRTextAlignment::center);
                      }),
            frameText(QRectF(100, 2650, 1800, 300), scale, QString(), [](KRTextObject&) {}),
        };
        auto page = pageOf(QSizeF(2000, 3100), scale, objects);
        ok &= write(folder, "text-samples", *page, objects);
    }
    {
        const double scale = 0.3;
        // The text mixes kanji, full-width digits, dashes, corner brackets, a comma and Latin
        // letters, since vertical setting has to place or turn these differently.
        const Objects objects = {frameText(QRectF(200, 100, 800, 2300), scale,
                                           QString::fromUtf8("東京都千代田区１－２－３「テスト」、ABC"), [](KRTextObject& o) {
                                               o.setDirection(KRTextDirection::vertical);
                                               o.setSize(40);
                                           })};
        auto page = pageOf(QSizeF(1200, 2500), scale, objects);
        ok &= write(folder, "vertical-text", *page, objects);
    }
    {
        const double scale = 0.25;
        // The object is kept in a variable of its own because it needs one more call after the
        // page has been built.
        auto arch = frameText(QRectF(0, 0, 1000, 400), scale, QString::fromUtf8("アーチ文字の見本 Arch text sample"),
                              [](KRTextObject& o) {
                                  o.setIsArch(true);
                                  o.setSize(40);
                                  o.setRadius(700);
                                  o.setAlignment(KRTextAlignment::center);
                                  o.setIsShadow(true);
                              });
        const Objects objects = {arch};
        auto page = pageOf(QSizeF(2400, 2400), scale, objects);
        // The arch view is set up once the object is on the page with its text and style in place,
        // and before either picture is made.
        arch->setArchView();
        ok &= write(folder, "arch-text", *page, objects);
    }
    {
        const double scale = 0.3;
        // A plain coloured view stands for the photo. It spans (100, 100) to (1900, 1300), and the
        // caption position below is worked out from that last corner.
        auto photo = std::make_shared<KREditView>();
        photo->setBackgroundColor(KRColor{0.35, 0.55, 0.8, 1});
        photo->setPrintingFrame(QRectF(100, 100, 1800, 1200));
        photo->resizeWithPreviewScale(scale);
        auto caption = KRDateObject::initWithDateString(QStringLiteral("2026/12/14"), scale);
        // The centre is the photo's lower right corner less a margin of 18 by 12 and a half extent
        // of 250 by 60, which gives (1632, 1228). Change these numbers together with the photo's
        // frame.
        caption->setPrintingCenter(QPointF(1900 - 18 - 250, 1300 - 12 - 60));
        // The preview scale is applied again after the move, so the view frame follows the new
        // print centre.
        caption->resizeWithPreviewScale(scale);
        const Objects objects = {caption};
        // The page is created empty because the photo has to be added before the caption, which
        // would otherwise be covered by it.
        auto page = pageOf(QSizeF(2000, 1400), scale, {});
        page->addSubview(photo);
        page->addSubview(caption);
        ok &= write(folder, "date-captions", *page, objects);
    }
    return ok ? 0 : 1;
}
