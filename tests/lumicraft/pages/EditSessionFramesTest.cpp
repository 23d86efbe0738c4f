// A fixture template and a fixture project opened into the edit session give layout objects whose
// frames are the ones their records say, at full size and at half size, for a version 3 template
// and for a project saved before version 3.

#include "KRCoordinateConverter.h"
#include "KREditDataManager.h"
#include "KREditSessionObjectContext.h"
#include "KREditSessionProjectInfoStore.h"
#include "KRNavigationServicesStandIn.h"
#include "KRObject.h"
#include "KRPrinterServicesStandIn.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString frameFixtures = QStringLiteral(LUMICRAFT_FIXTURES_DIR "/pages");

// What a text record of a page gives its object, in print units: for a version 3 page the turned
// centre, turned about itself by the stored angle; for an older page the frame origin, the pivot
// of a turn by the negated angle.
struct ExpectedFrame
{
    QString content;
    QPointF point;
    QSizeF size;
    double rotation;
};

class EditSessionFramesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid() && work.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        session().reset();
        KRNavigationServices::install(navigation);
        KRObjectContext::install(std::make_shared<KREditSessionObjectContext>());
        KRPrinterServices::install(std::make_shared<KRPrinterServicesStandIn>());
        KRProjectInfoStore::install(std::make_shared<KREditSessionProjectInfoStore>());
    }
    void TearDown() override
    {
        session().reset();
        KRNavigationServices::install(nullptr);
        KRObjectContext::install(nullptr);
        KRPrinterServices::install(nullptr);
        KRProjectInfoStore::install(nullptr);
        qunsetenv("XDG_RUNTIME_DIR");
    }

    static KREditDataManager& session() { return KREditDataManager::sharedManager(); }

    QString zipped(const QString& fixture)
    {
        const QString path = work.filePath(fixture + ".lcpx");
        QProcess zip;
        zip.setWorkingDirectory(frameFixtures + "/" + fixture);
        zip.start("/usr/bin/zip", {"-q", "-r", path, "."});
        EXPECT_TRUE(zip.waitForFinished() && zip.exitCode() == 0);
        return path;
    }

    // Builds one object per text record of the session's first page, as a page does: the page
    // tells the session its coordinate form and the converter its paper, then each object takes
    // its frame and angle from the record.
    static void expectFrames(const QList<ExpectedFrame>& expected)
    {
        const auto page = session().loadedProject()->templateInfoWithIndex(0);
        ASSERT_TRUE(page && page->editedPaperSize() && page->editedPaperSize()->messages());
        const auto layout = page->editedPaperSize();
        ASSERT_EQ(layout->messages()->size(), expected.size());
        for (const double scale : {1.0, 0.5}) {
            session().setIsCreateByVer3OrlaterPage(page->isCreatedByVer3Orlater());
            KRCoordinateConverter::converter().initApplicationPaperSize(layout->size());
            for (qsizetype i = 0; i < expected.size(); ++i) {
                const auto& record = layout->messages()->at(i);
                const ExpectedFrame& want = expected.at(i);
                ASSERT_EQ(record->content(), want.content);
                KRObject object;
                object.setPrintingFrame(object.initPrintingFrameWithCenter(record->center(), record->size(), record->angle()));
                object.resizeWithPreviewScale(scale);
                object.initFrameRotation(record->angle());
                const QString where = want.content + QStringLiteral(" at %1").arg(scale);
                const bool version3 = page->isCreatedByVer3Orlater();
                const QPointF point = version3 ? object.centerPoint() : object.frame().topLeft();
                EXPECT_NEAR(point.x(), want.point.x() * scale, 1e-4) << qPrintable(where);
                EXPECT_NEAR(point.y(), want.point.y() * scale, 1e-4) << qPrintable(where);
                EXPECT_EQ(object.frame().size(), want.size * scale) << qPrintable(where);
                EXPECT_EQ(version3 ? object.frameCenterRotation() : object.frameRotation(), want.rotation) << qPrintable(where);
                // The print-unit frame does not depend on the preview scale.
                EXPECT_NEAR(object.printingFrame().x(), object.frame().x() / scale, 1e-9) << qPrintable(where);
                EXPECT_EQ(object.printingFrame().size(), want.size) << qPrintable(where);
            }
        }
    }

    QTemporaryDir runtime;
    QTemporaryDir work;
    std::shared_ptr<KRNavigationServicesStandIn> navigation = std::make_shared<KRNavigationServicesStandIn>();
};

}  // namespace

TEST_F(EditSessionFramesTest, templateObjectsTakeTheVersion3Frames)
{
    navigation->contentsObjectPath = zipped("Garden");
    navigation->paperSizeId = "A4";
    ASSERT_TRUE(session().loadSelectedTemplate());
    // A4 paper 2976 x 4209: the stored centre is measured from the paper's centre (1488, 2104.5).
    expectFrames({{"Garden", {1488, 3304.5}, {1600, 400}, 0}, {"Side", {588, 2504.5}, {800, 200}, 90}});
}

TEST_F(EditSessionFramesTest, olderProjectObjectsTakeTheCornerFrames)
{
    ASSERT_TRUE(session().loadProjectWithPath(zipped("Album")));
    // 2L paper 1800 x 2520, saved by version 2.4: the stored angle 90 turned the frame about its
    // bottom-left corner (x1 = 600, y1 = 1210), so the origin is (x1 - 100, 2520 - y1) and the
    // object turns by -90 about it.
    expectFrames({{"Album", {500, 1310}, {600, 100}, -90}});
}

TEST_F(EditSessionFramesTest, aPageCopyConvertsForItsOwnPaperWhileAnotherPageIsOpen)
{
    // The open page: A4, saved before version 3.
    KRCoordinateConverter::converter().initApplicationPaperSize(QSizeF(2976, 4209));
    session().setIsCreateByVer3OrlaterPage(false);
    session().setIsEdited(false);

    // A thumbnail of a version 3 page on 2L paper.
    auto thumbnail = std::make_shared<KREditSessionObjectContext>(QSizeF(1800, 2520), QRectF(0, 0, 1800, 2520), true);
    KRObject copied;
    copied.setObjectContext(thumbnail);
    EXPECT_EQ(copied.initPrintingFrameWithCenter({0, 0}, {200, 100}, 30), QRectF(800, 1210, 200, 100));
    EXPECT_EQ(copied.parentPrintFrame(), QRectF(0, 0, 1800, 2520));

    // An object of the open page still reads the older A4 form: x1 = 1388, y1 = 2054.5.
    KRObject onOpenPage;
    const QRectF open = onOpenPage.initPrintingFrameWithCenter({0, 0}, {200, 100}, 0);
    EXPECT_NEAR(open.x(), 1388, 1e-4);
    EXPECT_NEAR(open.y(), 2054.5, 1e-4);

    // Edits of either mark the one session.
    copied.setFrameRotation(5);
    EXPECT_TRUE(session().isEdited());
}
