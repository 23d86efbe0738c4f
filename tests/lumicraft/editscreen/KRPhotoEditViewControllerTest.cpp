#include "KRPhotoEditViewController.h"

#include "KRAdditionalImageObject.h"
#include "KRAdjustSlider.h"
#include "KREffectInfo.h"
#include "ObjectInspectorTestSupport.h"
#include "PhotoFixture.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {

class KRPhotoEditViewControllerTest : public ObjectInspectorTest
{
protected:
    void SetUp() override
    {
        ObjectInspectorTest::SetUp();
        KRCorrectionServices::install(correction);
        KRPrinterServices::install(printer);
        correction->generationSucceeds = true;
    }
    void TearDown() override
    {
        // The base class goes down first, while both services are still installed. They then leave
        // in the reverse order of their installation.
        ObjectInspectorTest::TearDown();
        KRPrinterServices::install(nullptr);
        KRCorrectionServices::install(nullptr);
    }

    // A free image of a new file of that name.
    std::shared_ptr<KRAdditionalImageObject> freeImage(const QString& name)
    {
        // QImage::save picks the format from the suffix of the path, so the name a test passes
        // decides the content of the file as well as its extension.
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = mSources.filePath(name);
        EXPECT_TRUE(picture.save(path));
        return KRAdditionalImageObject::initWithImageUrl(path, 1.0);
    }

    KRPhotoEditViewController* openPhoto(const std::shared_ptr<KRObject>& photo)
    {
        return open<KRPhotoEditViewController>(KRInspectorType::photoEdit, {photo});
    }

    // The tests keep their own handles to the installed services, to set flags such as
    // isDriverless and to read the recorded calls.
    std::shared_ptr<RecordingCorrection> correction = std::make_shared<RecordingCorrection>();
    std::shared_ptr<KRPrinterServicesStandIn> printer = std::make_shared<KRPrinterServicesStandIn>();

private:
    // The folder and its pictures are deleted with the fixture, so a photo's file lasts as long as
    // its test.
    QTemporaryDir mSources;
};

}  // namespace

TEST_F(KRPhotoEditViewControllerTest, theColourTabNeedsAFileTheCorrectionTakesAndAPrinterThatIsNotDriverless)
{
    struct Case
    {
        const char* file;
        bool driverless;
        QStringList tabs;
    };
    // Tab "2" is the one that comes and goes. The PNG loses it although the printer is not
    // driverless, and the last case loses it with a driverless printer. "1" and "3" stay in each
    // case.
    const QList<Case> cases = {
        {"beach.jpg", false, {"1", "2", "3"}},
        {"beach.tif", false, {"1", "2", "3"}},
        {"beach.png", false, {"1", "3"}},
        {"beach.jpeg", true, {"1", "3"}},
    };
    for (const Case& c : cases) {
        // The flag is set before the inspector opens, because the tabs are compared right after
        // opening.
        printer->isDriverless = c.driverless;
        const auto photo = freeImage(QString::fromLatin1(c.file));
        ASSERT_TRUE(photo) << c.file;
        ASSERT_NE(openPhoto(photo), nullptr) << c.file;
        EXPECT_EQ(tabTitles(), c.tabs) << c.file;
    }
}

// Mode 6 is the one that hides the level slider, and going to mode 1 brings it back. Each of the
// two choices adds its own undo record.
TEST_F(KRPhotoEditViewControllerTest, theBacklightModeHidesTheLevel)
{
    const auto photo = freeImage(QStringLiteral("dusk.jpg"));
    KRPhotoEditViewController* inspector = openPhoto(photo);
    selectTab(KRPhotoEditViewController::colorCorrectionTab);
    ASSERT_TRUE(inspector->colorAdjustView()->isVisible());
    EXPECT_TRUE(inspector->levelSlider()->isVisible());

    inspector->adjustModeDidSelect(6);
    EXPECT_EQ(photo->vivoraInfo()->mode(), 6);
    EXPECT_FALSE(inspector->levelSlider()->isVisible());
    EXPECT_EQ(KREditTracker::tracker().photoEditOption(), 2);
    inspector->adjustModeDidSelect(1);
    EXPECT_EQ(photo->vivoraInfo()->mode(), 1);
    EXPECT_TRUE(inspector->levelSlider()->isVisible());
    EXPECT_EQ(undoTypes(), (QList<KRUndoRecordType>{KRUndoRecordType::photoCorrection, KRUndoRecordType::photoCorrection}));
}

TEST_F(KRPhotoEditViewControllerTest, correctionOffCollapsesTheValuesAndDropsTheCorrectedImageUntilReset)
{
    const auto photo = freeImage(QStringLiteral("garden.jpg"));
    KRPhotoEditViewController* inspector = openPhoto(photo);
    selectTab(KRPhotoEditViewController::colorCorrectionTab);
    EXPECT_EQ(inspector->correctionValueView()->height(), KRPhotoEditViewController::correctionValueViewHeight);
    // Calls made while the inspector opened are dropped, so that the exact comparison below sees
    // only what the click causes.
    correction->calls.clear();

    // Button 0 of the group switches the correction off and button 1 is the one checked when it is
    // on. The click must clear the flag, set the scene to 0, fold the value view to height 0 and
    // remove the generated image, with that removal as the sole call to the service.
    inspector->autoCorrectionRadio()->button(0)->click();
    EXPECT_FALSE(photo->vivoraInfo()->isAutoCorrection());
    EXPECT_EQ(photo->vivoraInfo()->scene(), 0);
    EXPECT_EQ(inspector->correctionValueView()->height(), 0);
    EXPECT_FALSE(correction->isGeneratedVivoraWithManagementID(photo->manageID()));
    EXPECT_EQ(correction->calls, QStringList{"remove " + photo->manageID()});
    EXPECT_EQ(KREditTracker::tracker().photoEditOption(), 1);

    // The mode is changed on the model directly, which adds no undo record. It gives the reset a
    // value other than 0 to put back, and the two records counted at the end are those of the
    // click and the reset.
    photo->vivoraInfo()->setMode(3);
    inspector->correctionResetDidClick();
    EXPECT_TRUE(photo->vivoraInfo()->isAutoCorrection());
    EXPECT_EQ(photo->vivoraInfo()->mode(), 0);
    EXPECT_EQ(inspector->autoCorrectionRadio()->checkedId(), 1);
    EXPECT_EQ(inspector->correctionValueView()->height(), KRPhotoEditViewController::correctionValueViewHeight);
    EXPECT_TRUE(correction->isGeneratedVivoraWithManagementID(photo->manageID()));
    EXPECT_EQ(undoTypes(), (QList<KRUndoRecordType>{KRUndoRecordType::photoCorrection, KRUndoRecordType::photoCorrection}));
}

// A value past the end of a range must leave the stored number inside it, and a call that changes
// nothing must add no undo record.
TEST_F(KRPhotoEditViewControllerTest, theModelKeepsItsRanges)
{
    const auto photo = freeImage(QStringLiteral("pier.jpg"));
    KRPhotoEditViewController* inspector = openPhoto(photo);
    struct Case
    {
        KRAdjustSlider* slider;
        double value;
        qint64 stored;
        int records;
    };
    // The rows run in order on one photo, so records is a running total. Blur 100 makes the first
    // record, and 101 leaves both the 100 and the total alone. Sharpness -3.7 is stored as -3, so
    // the fraction is dropped towards zero, and makes the second. The following -4 still reads -3
    // and adds nothing.
    const QList<Case> cases = {
        {inspector->blurSlider(), 100, 100, 1},      {inspector->blurSlider(), 101, 100, 1},
        {inspector->transparencySlider(), -1, 0, 1}, {inspector->sharpnessSlider(), -3.7, -3, 2},
        {inspector->sharpnessSlider(), -4, -3, 2},   {inspector->levelSlider(), 10, 5, 2},
    };
    for (const Case& c : cases) {
        inspector->sliderChangeValue(c.slider, c.value);
        // The level is the fallback of this chain, so a row for a further slider needs its own
        // branch here.
        const qint64 stored = c.slider == inspector->blurSlider() ? photo->effectInfo()->blur()
            : c.slider == inspector->transparencySlider()         ? photo->effectInfo()->transparency()
            : c.slider == inspector->sharpnessSlider()            ? photo->vivoraInfo()->sharpness()
                                                                  : photo->vivoraInfo()->level();
        EXPECT_EQ(stored, c.stored) << c.value;
        EXPECT_EQ(undo->undoHistory().size(), c.records) << c.value;
    }
    // The tracker gathers the options as bits. The 8 that a transparency drag leaves in the
    // gesture test is absent, because the -1 above changed nothing.
    EXPECT_EQ(KREditTracker::tracker().photoEditOption(), 16 | 4);

    inspector->effectResetDidClick();
    EXPECT_EQ(photo->effectInfo()->blur(), 0);
    EXPECT_EQ(inspector->blurSlider()->value(), 0);
}

TEST_F(KRPhotoEditViewControllerTest, trimAndReplaceAreOfferedForAFreeImageOnly)
{
    const auto image = freeImage(QStringLiteral("cat.jpg"));
    KRPhotoEditViewController* inspector = openPhoto(image);
    selectTab(KRPhotoEditViewController::effectTab);
    ASSERT_TRUE(inspector->trimmingView()->isVisible());
    ASSERT_TRUE(inspector->photoReplaceView()->isVisible());
    inspector->trimmingView()->findChild<QPushButton*>()->click();
    inspector->photoReplaceView()->findChild<QPushButton*>()->click();
    // The calls are filtered because only trimming and replacing matter here, each expected once
    // and in the order of the clicks. The inspector itself adds no undo record for either.
    EXPECT_EQ(operations->calls.filter(QRegularExpression("trim|replace")), (QStringList{"trim", "replace"}));
    EXPECT_TRUE(undo->undoHistory().isEmpty());

    // A photo object that is not a KRAdditionalImageObject gets the same tab without the two
    // views.
    const auto framed = std::make_shared<KRPhotoObject>(QRectF(0, 0, 100, 100), std::nullopt, 1.0);
    inspector = openPhoto(framed);
    selectTab(KRPhotoEditViewController::effectTab);
    EXPECT_FALSE(inspector->trimmingView()->isVisible());
    EXPECT_FALSE(inspector->photoReplaceView()->isVisible());
}

TEST_F(KRPhotoEditViewControllerTest, eachSliderGestureIsOneRecord)
{
    const auto photo = freeImage(QStringLiteral("snow.jpg"));
    KRPhotoEditViewController* inspector = openPhoto(photo);
    selectTab(KRPhotoEditViewController::effectTab);
    KRSlider* transparency = inspector->transparencySlider()->slider();
    // The drag positions are fractions of the slider, so it needs a real width for them to be
    // distinct points.
    ASSERT_GT(transparency->width(), 20);

    // Three positions within one press count as one gesture. The wheel step and the arrow key then
    // add one record each, which makes three.
    drag(transparency, {0.1, 0.3, 0.5});
    EXPECT_GT(photo->effectInfo()->transparency(), 0);
    EXPECT_EQ(undoTypes(), QList<KRUndoRecordType>{KRUndoRecordType::photoCorrection});
    const qint64 dragged = photo->effectInfo()->transparency();
    wheelStep(transparency);
    EXPECT_NE(photo->effectInfo()->transparency(), dragged);
    arrowKey(transparency);
    EXPECT_EQ(undoTypes(),
              (QList<KRUndoRecordType>{KRUndoRecordType::photoCorrection, KRUndoRecordType::photoCorrection,
                                       KRUndoRecordType::photoCorrection}));
    // A reservation left over here would mean that a gesture had begun a record and never finished
    // or dropped it.
    EXPECT_FALSE(undo->hasReservedRecord());
    EXPECT_EQ(KREditTracker::tracker().photoEditOption(), 8);
}
