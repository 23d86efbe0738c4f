/*
 * Checks which alerts the error collector raises, using a recorder installed in place of real
 * ones. Errors are added to one shared collector, shown in a single call and then compared, by
 * name and order, with what the recorder noted.
 */
#include "KRErrorUtils.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class RecordingAlerts : public KRErrorAlerts
{
public:
    QStringList shown;
    void alertImageReadFailed() override { shown << "imageReadFailed"; }
    void alertNoTemplatePhoto() override { shown << "noTemplatePhoto"; }
    void alertOverLimitImage() override { shown << "image"; }
    void alertOverLimitStamp() override { shown << "stamp"; }
    void alertOverLimitText() override { shown << "text"; }
    void alertOverLimitShape() override { shown << "shape"; }
};

class KRErrorUtilsTest : public ::testing::Test
{
protected:
    // The collector is shared by the whole program, so errors left by an earlier test are cleared
    // before each one.
    void SetUp() override
    {
        KRErrorAlerts::install(recording);
        KRErrorUtils::utils().resetErrors();
    }
    void TearDown() override { KRErrorAlerts::install(nullptr); }
    std::shared_ptr<RecordingAlerts> recording = std::make_shared<RecordingAlerts>();
    // Must stay declared after recording, which it dereferences during initialisation.
    RecordingAlerts& alerts = *recording;
};

}  // namespace

TEST_F(KRErrorUtilsTest, eachKindIsShownOnceInFirstSeenOrder)
{
    auto& utils = KRErrorUtils::utils();
    utils.addError(KRError::errorWithCode(KRError::templatePhotoMissing));
    utils.addError(KRError::errorWithCode(KRError::imageReadFailed));
    for (int i = 0; i < 4; ++i)
        utils.addError(KRError::errorWithCode(KRError::templatePhotoMissing));
    utils.addError(KRError::errorWithCode(KRError::imageReadFailed));
    utils.addError(KRError::errorWithCode(42));  // no alert of its own
    utils.showErrorMessagesIfNeeded();
    EXPECT_EQ(alerts.shown, (QStringList{"noTemplatePhoto", "imageReadFailed"}));
    EXPECT_TRUE(utils.errors().isEmpty());

    alerts.shown.clear();
    utils.showErrorMessagesIfNeeded();
    EXPECT_TRUE(alerts.shown.isEmpty());
}

TEST_F(KRErrorUtilsTest, overLimitAlertsByObjectType)
{
    // Six types give four alerts, so two of the values must pass without any.
    for (int type : {0, 1, 2, 3, 4, 5})
        KRErrorUtils::showOverLimitMessageWithObjectType(KRLimitedObjectType(type));
    EXPECT_EQ(alerts.shown, (QStringList{"image", "stamp", "text", "shape"}));
}
