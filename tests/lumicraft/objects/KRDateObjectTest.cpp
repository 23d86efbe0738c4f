/*
 * Checks a caption that takes its font, size and edge colour from the stored settings when it is
 * built. The tests therefore create a CaptionSettings first, which writes the wanted values to a
 * temporary configuration directory, and build the caption while that object is alive. They then
 * check the caption's size, that input neither selects it nor marks the session as edited, and
 * that its copies keep their class and text.
 */
#include "KRDateObject.h"

#include "KRConfig.h"
#include "KRObjectContextStandIn.h"
#include "KRObjectServices.h"
#include "KRObjectServicesStandIn.h"
#include "KRSettings.h"
#include "KRTextLayout.h"
#include "PinnedFont.h"
#include "ViewEvent.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Settings of a fresh account with the given caption font and edge switch.
class CaptionSettings
{
public:
    // The old value of the variable is saved before the body points it at an empty directory, so
    // the settings start fresh and the user's own are left alone.
    CaptionSettings(double points, bool edge)
        : mSaved(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", mDir.path().toUtf8());
        auto settings = KRConfig::settings();
        settings->setLayoutInfoFont(pinnedFont(points));
        settings->setIsLayoutInfoEdgeColor(edge);
        KRConfig::setSettings(settings);
    }
    // Runs before the temporary directory is removed, as members are destroyed after the body. A
    // variable that was unset comes back empty, which the XDG rules treat the same way.
    ~CaptionSettings() { qputenv("XDG_CONFIG_HOME", mSaved); }

private:
    QTemporaryDir mDir;
    QByteArray mSaved;
};

}  // namespace

TEST(KRDateObject, takesFontAndEdgeFromTheSettings)
{
    // The fraction of a point size is dropped, not rounded, so 8.7 gives 8, and a size of 2.0 is
    // raised to 3.
    const struct
    {
        double points;
        bool edge;
        qint64 size;
    } cases[] = {{8.7, true, 8}, {2.0, true, 3}, {12.0, false, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        CaptionSettings settings(c.points, c.edge);
        const auto caption = KRDateObject::initWithDateString(QString("2026/12/14"), 0.5);
        EXPECT_EQ(caption->size(), c.size);
        EXPECT_EQ(caption->fontName(), pinnedFontFamily());
        EXPECT_EQ(caption->isOutline(), c.edge);
        // With the edge switched off there is no outline colour at all, rather than a transparent
        // one.
        EXPECT_EQ(caption->attributes().outlineColor.has_value(), c.edge);
        EXPECT_FALSE(caption->isTextFrame());
        EXPECT_EQ(caption->frameSize(), caption->textLayout()->naturalSize() * 0.5);
    }
}

TEST(KRDateObject, takesNoClickAndNeverMarksTheSession)
{
    CaptionSettings settings(9.0, true);
    auto services = std::make_shared<KRObjectServicesStandIn>();
    KRObjectServices::install(services);
    auto session = std::make_shared<KRObjectContextStandIn>();
    KRObjectContext::install(session);
    const auto caption = KRDateObject::initWithDateString(QString("2026/12/14"), 0.5);
    ViewEvent press;
    press.clickCount = 1;
    caption->mouseDown(press);
    caption->mouseUp(press);
    caption->moveWithPoint(QPointF(10, 10));
    caption->resizeWithScale(1.5);
    EXPECT_TRUE(services->calls().isEmpty());
    EXPECT_FALSE(caption->isSelected());
    EXPECT_FALSE(session->isEdited);
    KRObjectServices::install(nullptr);
    // The session is replaced by a fresh object, not by nullptr as the services are, so later code
    // still finds one installed.
    KRObjectContext::install(std::make_shared<KRObjectContextStandIn>());
}

TEST(KRDateObject, copiesCarryTheText)
{
    CaptionSettings settings(9.0, true);
    const auto caption = KRDateObject::initWithDateString(QString("2026/12/14"), 0.5);
    caption->moveWithPoint(QPointF(40, 30));
    // Read back from the caption, so the test does not depend on how the date string is turned
    // into text.
    const QString text = caption->textValue();
    const auto copy = std::dynamic_pointer_cast<KRDateObject>(caption->clone());
    const auto print = std::dynamic_pointer_cast<KRDateObject>(caption->printingView());
    const auto thumbnail = std::dynamic_pointer_cast<KRDateObject>(caption->thumbnailView());
    for (const auto& view : {copy, print, thumbnail}) {
        ASSERT_TRUE(view);
        EXPECT_EQ(view->textValue(), text);
        EXPECT_EQ(view->objectClass(), KRObjectClass::Date);
        // Each view is measured with its own layout and scale, because the three views need not
        // share a scale.
        EXPECT_EQ(view->frameSize(), view->textLayout()->naturalSize() * view->previewScale());
    }
    EXPECT_EQ(copy->frame(), caption->frame());
    EXPECT_EQ(print->frame(), caption->printingFrame());
}
