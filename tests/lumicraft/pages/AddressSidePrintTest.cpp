// End to end: a recipient and a sender in a real address book, postcard address-side designs
// printed through page entries into one 360 dpi PDF, read back with the poppler tools.

#include "AddressSideFixture.h"
#include "KRAddressObject.h"
#include "KRImageView.h"
#include "KRPage.h"
#include "KRSenderObject.h"
#include "PageTestSupport.h"
#include "ViewRenderer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Gives the tool's standard output, or nothing when it cannot start, runs past 60 seconds, crashes
// or exits with a code other than 0. A tool that succeeds silently still gives a value, an empty
// string.
std::optional<QString> runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Pixels of rect (print units; the image has one pixel per 5 units) darker than light grey.
int inkIn(const QImage& page, const QRectF& rect)
{
    int ink = 0;
    // toAlignedRect rounds outwards to whole pixels, and the intersection keeps every pixel read
    // inside the image; a rect fully off the page counts 0. Postcode box 0, (600, 120) with 90 x
    // 140 units, becomes 18 x 28 pixels at (120, 24). The next box starts at pixel 140, so
    // neighbours share no pixels.
    const QRect pixels = QRectF(rect.topLeft() / 5.0, rect.size() / 5.0).toAlignedRect() & page.rect();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ink += qGray(page.pixel(x, y)) < 160 ? 1 : 0;
    return ink;
}

int pixelsWhere(const QImage& page, const std::function<bool(QRgb)>& test)
{
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            count += test(page.pixel(x, y)) ? 1 : 0;
    return count;
}

// Gives each test an address book in a temporary folder of its own and makes it the one behind the
// shared address services.
class AddressSidePrintTest : public PageTest
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        setPaper(AddressSideFixture::postcard);
        book = std::make_unique<KRAddressDataManager>(QUrl::fromLocalFile(folder.filePath("store")));
        KRAddressStoreServices::install(std::make_shared<KRAddressBookStoreServices>(*book));
    }
    void TearDown() override
    {
        // The installed services are built on *book, so they are removed before the book is
        // destroyed.
        KRAddressStoreServices::install(nullptr);
        book.reset();
        PageTest::TearDown();
    }

    // Declared before the book, so the folder is deleted after it.
    QTemporaryDir folder;
    std::unique_ptr<KRAddressDataManager> book;
};

}  // namespace

// Pages 1 to 3 show the recipient in the vertical, horizontal and background designs; page 4 has a
// background but neither recipient nor sender.
TEST_F(AddressSidePrintTest, printsVectorTextWithoutBackgroundOrPlaceholders)
{
    using namespace AddressSideFixture;
    // The temporary folder exists already, but its "store" subfolder, which the book was given in
    // SetUp, does not.
    ASSERT_TRUE(QDir().mkpath(folder.filePath("store")));
    fillAddressBook(*book, true);
    const QList<KRAddressDataInfo> selected = KRAddressStoreServices::shared().selectedAddressList();
    ASSERT_EQ(selected.size(), 1);
    const QString designs = folder.path();
    QList<std::shared_ptr<KREditView>> pages{
        printedPage(addressSideDesign("PAV", true, designs, false), selected.first()),
        printedPage(addressSideDesign("PAH", false, designs, false), selected.first()),
        printedPage(addressSideDesign("PAB", true, designs, true), selected.first()),
    };
    // The sender hidden, no recipient: nothing of the address side prints.
    KRSenderDataInfo hidden = book->registeredSenderDataInfo();
    // Changed only after the first three pages were made, so they are built while the sender is
    // still shown.
    hidden.setShow(false);
    ASSERT_TRUE(book->registerSenderDataWithSenderDataInfo(hidden));
    pages.append(printedPage(addressSideDesign("PAV", true, designs, true), std::nullopt));

    // Plain pointers; the pages list keeps the views alive until the PDF is written.
    QList<ViewNode*> nodes;
    for (const auto& page : pages) {
        ASSERT_TRUE(page);
        nodes.append(page.get());
    }
    const QString pdf = folder.filePath("postcard-address.pdf");
    QString error;
    ASSERT_TRUE(ViewRenderer::writePdf(nodes, pdf, PaintContext(PaintContext::Target::Print), &error)) << error.toStdString();

    const QString info = runTool("pdfinfo", {pdf}).value_or(QString());
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+4"))) << info.toStdString();
    // Vector text only: no image, and the pinned font embedded.
    const QString images = runTool("pdfimages", {"-list", pdf}).value_or(QStringLiteral("failed"));
    // With no images, pdfimages prints just its two header lines. The fallback text "failed" is a
    // single line, so a tool that did not run fails this check too.
    EXPECT_EQ(images.trimmed().split('\n').size(), 2) << images.toStdString();
    const QString fonts = runTool("pdffonts", {pdf}).value_or(QString());
    EXPECT_TRUE(fonts.contains(QRegularExpression("NotoSansCJK\\S*\\s+[^\\n]*\\s+yes\\s+(yes|no)\\s"))) << fonts.toStdString();

    const QString prefix = folder.filePath("page");
    // 72 dpi against 360 print units per inch gives the 5 units per pixel that inkIn divides by.
    // With fewer than ten pages the file numbers have one digit, as in page-1.png.
    ASSERT_TRUE(runTool("pdftoppm", {"-r", "72", "-png", pdf, prefix}));
    for (int number = 1; number <= 4; ++number) {
        const QImage page(QStringLiteral("%1-%2.png").arg(prefix).arg(number));
        ASSERT_FALSE(page.isNull()) << number;
        // 1417 x 2098 print units are 283.4 x 419.6 points: whole pixels at 72 dpi round up.
        ASSERT_EQ(page.size(), QSize(284, 420)) << number;
        // No background image (pure green) and no placeholder grey on any page.
        EXPECT_EQ(pixelsWhere(page, [](QRgb p) { return qGreen(p) > 200 && qRed(p) < 80 && qBlue(p) < 80; }), 0) << number;
        // The recipient's postcode 1000001 has seven digits, one for each box.
        for (int box = 0; box < 7; ++box) {
            const int ink = inkIn(page, recipientPostcodeBox(box));
            if (number < 4) {
                EXPECT_GT(ink, 0) << "page " << number << " box " << box;
            } else {
                EXPECT_EQ(ink, 0) << "box " << box;
            }
        }
        // Stricter than the green check: nearly any mark counts. Even the pure green background
        // has a qGray of 255 * 16 / 32 = 127, well below 250.
        if (number == 4) {
            EXPECT_EQ(pixelsWhere(page, [](QRgb p) { return qGray(p) < 250; }), 0);
        }
    }
}

// The page is made straight from the design, with nothing registered in the book, and painted for
// the screen, where empty blocks show a placeholder.
TEST_F(AddressSidePrintTest, screenShowsBothPlaceholdersWithoutRecipientOrSender)
{
    using namespace AddressSideFixture;
    ASSERT_TRUE(QDir().mkpath(folder.filePath("store")));
    auto page = KRPage::create(QRectF());
    page->makeWithTemplate(addressSideDesign("PAV", true, folder.path(), false));
    ASSERT_TRUE(page->addressSide().addressObject());
    ASSERT_TRUE(page->addressSide().senderObject());
    const QImage screen = ViewRenderer::renderImage(*page, PaintContext(PaintContext::Target::Screen), Qt::white);
    const QList<QPair<QRectF, QImage>> blocks{{page->addressSide().addressObject()->frame(), page->addressSide().addressObject()->imageView()->image()},
                                              {page->addressSide().senderObject()->frame(), page->addressSide().senderObject()->imageView()->image()}};
    // At exactly half opacity, a grey of 169 over white gives (169 + 255) / 2 = 212. The frame is
    // used directly as a pixel position, so the image needs one pixel per view unit.
    for (const auto& [frame, icon] : blocks) {
        // The half transparent grey over white, near the block's corner (the icon sits in the middle).
        const QRgb grey = screen.pixel((frame.topLeft() + QPointF(3, 3)).toPoint());
        EXPECT_NEAR(qRed(grey), 212, 3);
        EXPECT_EQ(qRed(grey), qBlue(grey));
        EXPECT_FALSE(icon.isNull());
    }
}
