// End to end: a turned sender box dragged in the sender window, saved with OK, and the design's
// postcard page printed into a 360 dpi PDF, read back with pdftoppm.

#include "../../pages/PageTestSupport.h"
#include "KRAddressBookWindowServices.h"
#include "KRAlertController.h"
#include "KRApplicationShellStandIn.h"
#include "ScriptedAlertPresenter.h"
#include "SenderEditorFixture.h"
#include "ViewRenderer.h"
#include "WaitFor.h"

#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using namespace SenderEditorFixture;

namespace {

// The pixels darker than light grey on a page rendered at 72 dpi (one pixel per 5 print units).
QRect inkBounds(const QImage& page)
{
    // The rectangle starts out null, and uniting with a null rectangle gives the other one, so the
    // first dark pixel sets the bounds. A page with no dark pixel returns an empty rectangle,
    // which the test rejects before it compares positions.
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 160)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

class SenderPrintEndToEndTest : public PageTest
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        setPaper(AddressSideFixture::postcard);
        KRApplicationShell::install(shell);
        KRAlertPresenter::install(std::make_shared<ScriptedAlertPresenter>());
        KRAddressStoreServices::install(std::make_shared<KRAddressBookStoreServices>(book));
    }
    void TearDown() override
    {
        // The installed services are process-wide, so they are taken out again in the reverse
        // order of SetUp and do not reach the next test.
        KRAddressStoreServices::install(nullptr);
        KRAlertPresenter::install(nullptr);
        KRApplicationShell::install(nullptr);
        PageTest::TearDown();
    }

    // The design's postcard page printed into a PDF and rendered back at 72 dpi.
    QImage printedPage(const std::shared_ptr<KRTemplateInfo>& design, const QString& name)
    {
        const std::shared_ptr<KREditView> page = AddressSideFixture::printedPage(design, std::nullopt);
        // Each failure on the way to the picture ends in a null image, and the test asserts on
        // that before it measures anything.
        if (!page)
            return QImage();
        const QString pdf = folder.filePath(name + ".pdf");
        QString error;
        if (!ViewRenderer::writePdf({page.get()}, pdf, PaintContext(PaintContext::Target::Print), &error))
            return QImage();
        QProcess pdftoppm;
        // With -singlefile, pdftoppm adds no page number to the output name but still appends
        // ".png" to the prefix. That is why the picture is read from name + ".png" below.
        pdftoppm.start(QStringLiteral("pdftoppm"), {"-r", "72", "-png", "-singlefile", pdf, folder.filePath(name)});
        // waitForFinished() also returns false when the program could not be started, so a machine
        // without pdftoppm ends here too.
        if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
            return QImage();
        return QImage(folder.filePath(name + ".png"));
    }

    // Must stay declared before book, whose initialiser takes a path from it. Members are
    // destroyed in reverse order, so the store goes before its directory is removed.
    QTemporaryDir folder;
    std::shared_ptr<KRApplicationShellStandIn> shell = std::make_shared<KRApplicationShellStandIn>();
    KRAddressDataManager book{QUrl::fromLocalFile(folder.filePath(QStringLiteral("Database")))};
};

}  // namespace

TEST_F(SenderPrintEndToEndTest, aTurnedBoxDraggedInTheSenderWindowPrintsWhereItWasDropped)
{
    ASSERT_TRUE(book.registerSenderFontDataWithFontDataInfo(font()));
    KRSenderDataInfo onlyAddress;
    // One address line is the only sender text filled in, so the ink bounds can follow a single
    // line.
    onlyAddress.setAddress1(QStringLiteral("大阪市北区梅田"));
    ASSERT_TRUE(book.registerSenderDataWithSenderDataInfo(onlyAddress));
    auto design = AddressSideFixture::addressSideDesign(QStringLiteral("PAH"), false, folder.path(), false);
    // The turn comes before the first print, so the two prints differ by the drag alone.
    turnAddress1(*design, 90);

    const QImage before = printedPage(design, QStringLiteral("before"));
    ASSERT_FALSE(before.isNull());
    const QRect inkBefore = inkBounds(before);
    ASSERT_FALSE(inkBefore.isEmpty());
    EXPECT_GT(inkBefore.height(), inkBefore.width()) << "the turned line runs down the page";

    KRAddressBookWindowServices windows(book);
    int changes = 0;
    windows.showEditSenderWindow(design, [&] { ++changes; });
    auto* editor = shell->mainWindow()->findChild<KRAdjustSenderViewController*>();
    ASSERT_NE(editor, nullptr);
    const auto address1 = item(*editor, QStringLiteral("Address1"));
    ASSERT_TRUE(address1);
    ASSERT_EQ(address1->frameRotation(), 90.0);
    const QPointF dragged(30, 20);  // view points
    drag(editor->adjustHostView(), centreInHost(*address1), {QPointF(10, 5), dragged});
    // The expected move is the last drag point alone, not the sum of both points. At a print scale
    // of 2, for example, (30, 20) becomes (60, 40) print units, which is (12, 8) pixels at 5 units
    // per pixel.
    const QPointF moved = dragged * address1->printScale();  // print units
    editor->window()->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    // The second print must not start until the change callback has run, so the test waits for it
    // instead of expecting it when click() returns.
    ASSERT_TRUE(waitFor([&] { return changes == 1; }));

    const QImage after = printedPage(design, QStringLiteral("after"));
    ASSERT_FALSE(after.isNull());
    const QRect inkAfter = inkBounds(after);
    // An unchanged size shows that the box was moved without being turned back or scaled. One
    // pixel of tolerance covers edges that fall differently on the pixel grid.
    EXPECT_NEAR(inkAfter.width(), inkBefore.width(), 1);
    EXPECT_NEAR(inkAfter.height(), inkBefore.height(), 1);
    EXPECT_NEAR(inkAfter.x() - inkBefore.x(), moved.x() / 5.0, 1.0);
    EXPECT_NEAR(inkAfter.y() - inkBefore.y(), moved.y() / 5.0, 1.0);
}
