/*
 * Opens the paper sheet for a chosen purpose and design, presses its buttons and checks what it
 * shows and writes. The sheet is handed nothing but a callback, so choose() has to fill the shared
 * navigation state before show() is called. The answer comes back through that callback into
 * response, and tests wait for it before they look at the navigation state and the project. Cancel
 * has to leave both alone, while a select button writes paper, orientation and fresh edit
 * information.
 */
#include "SelectionTestSupport.h"

#include "KRCardEditInfo.h"
#include "KREditInfo.h"
#include "KRFormatInfo.h"
#include "KRLocalization.h"
#include "KRPaperSelectWindow.h"
#include "KRRotatedImageView.h"

#include <QTableWidget>

namespace {

class PaperSelectSheet : public SelectionScreens
{
protected:
    // A built-in design offering these papers, chosen in a purpose of that id and function.
    std::shared_ptr<KRContentsObjectInfo> choose(const QStringList& papers, const QString& purposeId = "LA_FL",
                                                 KRTemplateFunction function = KRTemplateFunction::layout)
    {
        // The design belongs to the LA_FL category and is changed in place, so a second choose()
        // in the same test replaces its paper list. Only the purpose around it is new.
        const auto design = category("LA_FL")->objects().first();
        design->setPaperSizeIds(papers);
        auto purpose = std::make_shared<KRCategoryInfo>(purposeId);
        purpose->setFunction(function);
        purpose->setObjects({design, category("IP_PHOTO")->objects().first()});
        navigation().setSelectedCategoryInfo(purpose);
        navigation().setSelectedContentsInfo(design);
        return design;
    }
    // Shows a new sheet; the answer arrives in `response` once it closes.
    QDialog* show()
    {
        // Assigning here destroys the sheet of an earlier call, so widgets found in that one have
        // to be looked up again.
        sheet = std::make_unique<KRPaperSelectWindow>();
        // The callback writes into the fixture. A test that opens a second sheet resets response
        // first, or a wait would end at once on the old answer.
        sheet->showPaperSelectWindow([this](qint64 answer) { response = answer; });
        return openSheet("KRPaperSelectWindow");
    }
    // Gives one "name=id" string per row in row order, so a single comparison covers names, ids
    // and order.
    QStringList listed() const
    {
        QStringList rows;
        for (const auto& paper : sheet->paperSizeList())
            rows.append(paper.sizeName + "=" + paper.sizeSN);
        return rows;
    }
    template<class T>
    T* part(const char* name) const
    {
        // findChild() gives null unless a descendant has both this object name and the type T.
        // Callers use the result unchecked, so the names here and in the sheet must agree.
        return sheet->window()->findChild<T*>(QString::fromLatin1(name));
    }
    // Asks whether the widget would show if its window did, so the result does not depend on the
    // window being on screen.
    bool shown(const char* name) const { return part<QWidget>(name)->isVisibleTo(sheet->window()); }

    std::unique_ptr<KRPaperSelectWindow> sheet;
    std::optional<qint64> response;
};

}  // namespace

TEST_F(PaperSelectSheet, oneUsablePaperIsPreselectedAndUnknownPapersAreLeftOut)
{
    choose({"A4", "ZZ"});
    QDialog* window = show();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(sheet->paperSizeList().size(), 1);
    EXPECT_EQ(sheet->paperSizeList().first().sizeSN, "A4");
    EXPECT_EQ(sheet->selectedRow(), 0);
    EXPECT_TRUE(part<QPushButton>("firstSelectButton")->isEnabled());
    // A layout purpose has one select button; the second belongs to card purposes.
    EXPECT_FALSE(shown("secondSelectButton"));
    // The check mark follows the selected row.
    EXPECT_FALSE(part<QTableWidget>("paperSizeTableView")->item(0, 0)->icon().isNull());
}

TEST_F(PaperSelectSheet, discAndCardPapersAreNamedWithoutThePrinter)
{
    ASSERT_TRUE(selectPrinter(CupsFixture::shared().plainQueue()));
    navigation().setSelectedPaperSizeID(QStringLiteral("IC"));
    // ZZ stands between the two usable papers: IC is the third entry of the design but row 1 of
    // the list once ZZ is dropped.
    choose({"DL", "ZZ", "IC"});
    ASSERT_NE(show(), nullptr);
    EXPECT_EQ(listed(),
              QStringList(
                  {KRLocalizedString("media_category_disc_label") + "=DL", KRLocalizedString("media_category_card") + "=IC"}));
    // Two papers: the navigation state's paper is preselected.
    EXPECT_EQ(sheet->selectedRow(), 1);
}

TEST_F(PaperSelectSheet, noUsablePaperLeavesOnlyCancel)
{
    choose({"ZZ"});
    ASSERT_NE(show(), nullptr);
    EXPECT_TRUE(sheet->paperSizeList().isEmpty());
    EXPECT_FALSE(part<QPushButton>("firstSelectButton")->isEnabled());
    // Cancel has to answer even with an empty list, since no other way to respond is left.
    click(sheet->window(), "cancelButton");
    ASSERT_TRUE(waitFor([&] { return response.has_value(); }));
    EXPECT_EQ(*response, KRPaperSelectWindow::ResponseCancel);
}

TEST_F(PaperSelectSheet, landscapeTurnsThePictureAndSwapsThePhotoBookPicture)
{
    choose({"A4", "LT"}, "LA_FL");
    ASSERT_NE(show(), nullptr);
    EXPECT_TRUE(shown("orientationView"));
    auto* picture = part<KRRotatedImageView>("thumbnailView");
    EXPECT_FALSE(picture->image().isNull());
    EXPECT_EQ(picture->frameCenterRotation(), 0.0);
    part<QRadioButton>("landscapeButton")->click();
    EXPECT_EQ(sheet->selectedOrientation(), KROrientation::landscape);
    EXPECT_EQ(picture->frameCenterRotation(), 270.0);
    // 7 stands for no orientation, so the call must keep the landscape choice made before.
    sheet->orientationDidSelect(7);
    EXPECT_EQ(sheet->selectedOrientation(), KROrientation::landscape);
    click(sheet->window(), "cancelButton");
    ASSERT_TRUE(waitFor([&] { return response.has_value(); }));

    response.reset();
    choose({"A4"}, "LA_BOOK", KRTemplateFunction::photoBook);
    ASSERT_NE(show(), nullptr);
    picture = part<KRRotatedImageView>("thumbnailView");
    EXPECT_EQ(picture->image().size(), QImage(":/images/img_thumbnail_photobook_v.png").size());
    part<QRadioButton>("landscapeButton")->click();
    // The photo book has a separate picture for landscape. It is exchanged rather than turned, so
    // the rotation must stay 0 where the layout picture went to 270.
    EXPECT_EQ(picture->image().size(), QImage(":/images/img_thumbnail_photobook_h.png").size());
    EXPECT_EQ(picture->frameCenterRotation(), 0.0);
}

TEST_F(PaperSelectSheet, cardSheetShowsTheBackPairOfTheOrientation)
{
    choose({"IC"}, "IC_CARD");
    ASSERT_NE(show(), nullptr);
    EXPECT_TRUE(shown("printSidedSelectView"));
    EXPECT_TRUE(shown("cardThumbnailView"));
    EXPECT_FALSE(shown("thumbnailView"));
    EXPECT_TRUE(shown("secondSelectButton"));
    EXPECT_EQ(part<QPushButton>("firstSelectButton")->text(), KRLocalizedString("papersetting_card_photoselect"));
    // The portrait pair comes first, then the landscape pair; the expected lists below rely on
    // this order.
    const char* backs[]
        = {"card1TwosideThumbnail_V", "card2TwosideThumbnail_V", "card1TwosideThumbnail_H", "card2TwosideThumbnail_H"};
    auto visibleBacks = [&] {
        QList<bool> visible;
        for (const char* name : backs)
            visible.append(shown(name));
        return visible;
    };
    EXPECT_EQ(visibleBacks(), QList<bool>({false, false, false, false}));
    part<QRadioButton>("twoSideButton")->click();
    EXPECT_EQ(visibleBacks(), QList<bool>({true, true, false, false}));
    part<QRadioButton>("landscapeButton")->click();
    EXPECT_EQ(visibleBacks(), QList<bool>({false, false, true, true}));
    // Only the backs are exchanged for other widgets; the front picture stays and is turned.
    EXPECT_EQ(part<KRRotatedImageView>("card1ThumbnailView")->frameCenterRotation(), 270.0);
}

TEST_F(PaperSelectSheet, cancelWritesNothing)
{
    choose({"A4", "LT"});
    navigation().setSelectedPaperSizeID(QStringLiteral("LT"));
    // Keeps the pointers, so the last check shows that cancel left the very same edit information
    // object in the project.
    const auto projectInfo = KREditDataManager::sharedManager().projectInfo();
    const auto editInfo = projectInfo->editInfo();
    ASSERT_NE(show(), nullptr);
    // Row 0 is A4 while the state holds LT, so an early write of the selected row would be
    // noticed.
    sheet->selectRow(0);
    part<QRadioButton>("landscapeButton")->click();
    click(sheet->window(), "cancelButton");
    ASSERT_TRUE(waitFor([&] { return response.has_value(); }));
    EXPECT_EQ(*response, KRPaperSelectWindow::ResponseCancel);
    EXPECT_EQ(navigation().selectedPaperSizeID(), "LT");
    EXPECT_EQ(navigation().selectedOrientation(), KROrientation::portrait);
    EXPECT_EQ(projectInfo->editInfo(), editInfo);
}

TEST_F(PaperSelectSheet, aButtonWritesTheChoices)
{
    // One round of the test: the button to press, the answer it must give, and whether two-sided
    // printing is picked beforehand.
    struct Case
    {
        QString purpose;
        const char* button;
        qint64 answer;
        bool twoSides;
    };
    const Case cases[] = {{"LA_FL", "firstSelectButton", 0, false},
                          {"IC_CARD", "secondSelectButton", 1, true},
                          {"IC_CARD", "firstSelectButton", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purpose.toStdString() + " " + c.button);
        response.reset();
        choose({"A4", "LT", "IC"}, c.purpose);
        // The round before left landscape in the state, which would hide a missing write in this
        // one.
        navigation().setSelectedOrientation(KROrientation::portrait);
        const auto projectInfo = KREditDataManager::sharedManager().projectInfo();
        // Both objects are put in so that the null format and the different edit information
        // afterwards can only come from the button.
        projectInfo->setFormatInfo(std::make_shared<KRFormatInfo>());
        const auto oldEditInfo = std::make_shared<KREditInfo>();
        projectInfo->setEditInfo(oldEditInfo);
        ASSERT_NE(show(), nullptr);
        sheet->selectRow(1);
        part<QRadioButton>("landscapeButton")->click();
        if (c.twoSides)
            part<QRadioButton>("twoSideButton")->click();
        click(sheet->window(), c.button);
        ASSERT_TRUE(waitFor([&] { return response.has_value(); }));
        EXPECT_EQ(*response, c.answer);
        EXPECT_EQ(navigation().selectedPaperSizeID(), "LT");
        EXPECT_EQ(navigation().selectedOrientation(), KROrientation::landscape);
        EXPECT_EQ(projectInfo->formatInfo(), nullptr);
        ASSERT_NE(projectInfo->editInfo(), nullptr);
        EXPECT_NE(projectInfo->editInfo(), oldEditInfo);
        // Card information exists only for IC_CARD, and its mode follows the sides picked: two
        // sides in the second case, one side in the third.
        const auto& card = projectInfo->editInfo()->cardEditInfo();
        if (c.purpose == "IC_CARD") {
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->editMode(), c.twoSides ? KRCardEditInfo::EditMode::twoSides : KRCardEditInfo::EditMode::oneSide);
        } else {
            EXPECT_EQ(card, nullptr);
        }
    }
}
