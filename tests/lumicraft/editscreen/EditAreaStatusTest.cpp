// The information bar and the card front/back switch of the edit area, in and out of card duplex
// mode, and the switch on its own.

#include "EditAreaTestSupport.h"

#include "KREditInfo.h"
#include "KREditMode.h"
#include "KRLocalization.h"
#include "KRProjectInfo.h"
#include "KRSquareButton.h"
#include "KRSwitchCardButton.h"
#include "KRSwitchCardButtonDelegate.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>

namespace {

// Puts a new project into the shared session. The edit mode is the ID card in both cases, so only
// the TwoSide or OneSide entry decides whether duplex is on. The tests call it before they open
// the canvas.
void setCardDuplexMode(bool on)
{
    KREditDataManager& session = KREditDataManager::sharedManager();
    auto project = std::make_shared<KRProjectInfo>();
    project->setEditInfo(
        KREditInfo::initWithDictionary(QJsonObject{{"cardEditInfo", QJsonObject{{"editMode", on ? "TwoSide" : "OneSide"}}}}));
    session.setProjectInfo(project);
    session.setEditMode(KREditMode::idCard);
    ASSERT_EQ(session.isCardDuplexMode(), on);
}

// Keeps the reported sides in order, so an empty list shows that the switch stayed silent.
class RecordingSwitchDelegate : public KRSwitchCardButtonDelegate
{
public:
    void cardDidSwitch(quint64 side) override { sides << side; }
    QList<quint64> sides;
};

QImage solid(const QColor& color)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QRgb iconColour(const KRSwitchCardButton& button)
{
    // Reads a pixel inside the icon, which tells the two images apart because solid() fills each
    // with a single colour.
    return button.iconImageView()->pixmap().toImage().pixel(1, 1);
}

}  // namespace

TEST_F(EditAreaFixture, theInformationBarTellsTheCardSideInCardDuplexMode)
{
    setCardDuplexMode(true);
    openCanvas();
    // Asks whether the switch would show if the canvas did, so the result does not depend on the
    // canvas's own window being visible.
    EXPECT_TRUE(canvas->switchCardButton()->isVisibleTo(canvas.get()));
    struct PageCase
    {
        quint64 page;
        const char* key;
    };
    // Page 1 is the front and page 2 the back; page 3 shows that a later page also gets the text
    // of the back.
    for (const PageCase& c : {PageCase{1, "info_card_duplex_edit_front"}, PageCase{2, "info_card_duplex_edit_back"},
                              PageCase{3, "info_card_duplex_edit_back"}}) {
        canvas->updateInformationLabel(c.page);
        EXPECT_EQ(canvas->informationLabel()->text(), KRLocalizedString(c.key)) << c.page;
        EXPECT_TRUE(canvas->hasInfoMessage());
        EXPECT_TRUE(canvas->isShowInfoMessage());
        EXPECT_EQ(canvas->infoViewNeedHeight(), 25u);
        EXPECT_FALSE(canvas->informationHeaderView()->isHidden());
    }
    // The needed height is known at once, but the bar itself reaches it over time, so its real
    // height is waited for.
    EXPECT_TRUE(waitFor([this] { return canvas->informationView()->height() == 25; }));

    // The toggle closes and opens the bar.
    canvas->informationToggleButton()->click();
    EXPECT_FALSE(canvas->isShowInfoMessage());
    EXPECT_TRUE(waitFor([this] { return canvas->informationView()->height() == 0; }));
    canvas->informationToggleButton()->click();
    EXPECT_TRUE(waitFor([this] { return canvas->informationView()->height() == 25; }));
}

TEST_F(EditAreaFixture, withoutCardDuplexModeTheBarStaysClosedAndTheSwitchHidden)
{
    setCardDuplexMode(false);
    openCanvas();
    EXPECT_FALSE(canvas->switchCardButton()->isVisibleTo(canvas.get()));
    canvas->updateInformationLabel(1);
    EXPECT_FALSE(canvas->hasInfoMessage());
    EXPECT_TRUE(canvas->informationLabel()->text().isEmpty());
    EXPECT_TRUE(canvas->informationHeaderView()->isHidden());
    // Even with the toggle on.
    canvas->informationToggleButton()->setChecked(false);
    canvas->informationToggleButton()->click();
    EXPECT_TRUE(canvas->isShowInfoMessage());
    // The toggle alone does not open the bar: with no message its target height stays 0.
    EXPECT_EQ(canvas->informationViewTargetHeight(), 0);
    // A bar that is still closed would meet the wait below at once. Running the events first gives
    // a wrong opening the chance to start.
    QApplication::processEvents();
    EXPECT_TRUE(waitFor([this] { return canvas->informationView()->height() == 0; }));
}

TEST_F(EditAreaFixture, theCardSwitchAsksForTheOtherPageAndFollowsThePageShown)
{
    setCardDuplexMode(true);
    openCanvas();
    KRSwitchCardButton& cardSwitch = *canvas->switchCardButton();
    // Drops the notices from opening the canvas, so the log holds only what the switch causes.
    notices.log.clear();
    // Pages count from 1 and sides from 0: page 1 of 2 gives side 0, page 2 gives side 1.
    canvas->updatePageStatusWithPaegCount(2, 1);
    EXPECT_EQ(cardSwitch.selectedSide(), 0u);
    // A click on the side shown sends nothing.
    cardSwitch.frontButton()->click();
    EXPECT_TRUE(notices.log.isEmpty());
    cardSwitch.backButton()->click();
    // The click sends one request and moves the switch at once, before any page change is reported
    // back.
    EXPECT_EQ(notices.log, QStringList({"action 0"}));
    EXPECT_EQ(cardSwitch.selectedSide(), 1u);
    // The edit page shows page 2 and reports it: no second switch.
    canvas->updatePageStatusWithPaegCount(2, 2);
    EXPECT_EQ(cardSwitch.selectedSide(), 1u);
    canvas->updatePageStatusWithPaegCount(2, 1);
    EXPECT_EQ(cardSwitch.selectedSide(), 0u);
    // Still the single entry from the click: following the reported page never sends a request,
    // which would otherwise go round in a circle.
    EXPECT_EQ(notices.log, QStringList({"action 0"}));
}

TEST(KRSwitchCardButton, tabsShowTheSideAndOnlyAUserSwitchReachesTheDelegate)
{
    KRSwitchCardButton cardSwitch;
    RecordingSwitchDelegate delegate;
    cardSwitch.setDelegate(&delegate);
    cardSwitch.setImage(solid(Qt::red));
    cardSwitch.setAlternate(solid(Qt::blue));
    cardSwitch.frontButton()->setText(QStringLiteral("kept"));
    // Called by hand after the images are set, as no interface file is loaded here; the first icon
    // is checked right after it.
    cardSwitch.awakeFromNib();
    // No keys: the titles stay.
    EXPECT_EQ(cardSwitch.frontButton()->text(), QStringLiteral("kept"));
    EXPECT_EQ(iconColour(cardSwitch), QColor(Qt::red).rgb());
    EXPECT_TRUE(cardSwitch.frontButton()->isChecked());
    EXPECT_FALSE(cardSwitch.backButton()->isChecked());

    // A change from code updates the tab and the icon but does not reach the delegate.
    cardSwitch.setSelectedSide(1);
    EXPECT_TRUE(delegate.sides.isEmpty());
    EXPECT_EQ(iconColour(cardSwitch), QColor(Qt::blue).rgb());
    EXPECT_TRUE(cardSwitch.backButton()->isChecked());
    // A click on a checked button could uncheck it. The tab has to stay checked, and the delegate
    // hears nothing because the side is the same.
    cardSwitch.backButton()->click();
    EXPECT_TRUE(delegate.sides.isEmpty());
    EXPECT_TRUE(cardSwitch.backButton()->isChecked());
    cardSwitch.frontButton()->click();
    EXPECT_EQ(delegate.sides, QList<quint64>({0}));
    EXPECT_TRUE(cardSwitch.frontButton()->isChecked());
    EXPECT_FALSE(cardSwitch.backButton()->isChecked());
}

TEST(KRSwitchCardButton, aRightToLeftInterfaceSwapsTheIcons)
{
    // Set before the switch is made, so that it is built and woken under the right-to-left
    // direction.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    KRSwitchCardButton cardSwitch;
    cardSwitch.setImage(solid(Qt::red));
    cardSwitch.setAlternate(solid(Qt::blue));
    cardSwitch.awakeFromNib();
    const QRgb front = iconColour(cardSwitch);
    cardSwitch.setSelectedSide(1);
    const QRgb back = iconColour(cardSwitch);
    // The direction holds for the whole application, so it is put back before the checks and later
    // tests do not inherit it. The colours were read into variables before that.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    // Swapped against the left-to-right case: side 0 shows the alternate image, blue, and side 1
    // the main one, red.
    EXPECT_EQ(front, QColor(Qt::blue).rgb());
    EXPECT_EQ(back, QColor(Qt::red).rgb());
}
