// Layout and template records: reading, writing, work spaces, lookups, capabilities and the paper
// size and orientation changes of a design.

#include "KRPrinterPaperQuery.h"
#include "KRTemplateInfo.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace {

// The defaults make a frame that fills. The pairs are written as two-element arrays, which is the
// form the layout reader takes for points and sizes.
QJsonObject frameObject(double x, double y, double w, double h, int index, const char* fitting = "fill")
{
    return {{"topleft", QJsonArray{x, y}}, {"size", QJsonArray{w, h}}, {"index", index}, {"fitting", fitting}};
}

QJsonObject a4Layout()
{
    return {{"paperSizeId", "A4"},
            {"size", QJsonArray{2976, 4209}},
            {"topleft", QJsonArray{-36, -42}},
            {"imageFrames", QJsonArray{frameObject(100, 200, 1000, 500, 1), frameObject(1200, 200, 1000, 500, 2, "fit")}}};
}

// The empty object at the head of the paper list is deliberate: templateTopLevel relies on it
// being skipped. The last entry is named "5A", not "A5", which is what the A5 lookup test needs.
// A4 and LT both hold two frames, so content can move from one to the other.
QJsonObject designDictionary()
{
    QJsonObject lt{{"paperSizeId", "LT"},
                   {"size", QJsonArray{3060, 3960}},
                   {"imageFrames", QJsonArray{frameObject(0, 0, 1500, 1500, 1), frameObject(1500, 0, 1500, 1500, 2)}}};
    return {{"version", 3},
            {"id", "LA_SP"},
            {"function", "LA"},
            {"paperSizeList",
             QJsonArray{QJsonObject{}, a4Layout(), lt, QJsonObject{{"paperSizeId", "5A"}, {"size", QJsonArray{2098, 2976}}}}}};
}

// The check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
std::shared_ptr<KRTemplateInfo> design(const QJsonObject& dictionary = designDictionary())
{
    auto info = std::make_shared<KRTemplateInfo>();
    EXPECT_TRUE(info->parseJsonData(dictionary));
    return info;
}

class A5MarginPrinter : public KRPrinterPaperQuery
{
public:
    bool selectedPrinterIsA5Size10mmMargin() const override { return true; }
};

}  // namespace

TEST(TemplateLayout, listsWorkSpacesAndSender)
{
    // An orientation of 2 in the input comes back as 0, and a layout read without frames is
    // written without the key.
    const auto empty = KRBaseContentsInfo::initWithDictionary<KRTemplatePaperSizeObject>(QJsonObject{{"orientation", 2}});
    EXPECT_EQ(empty->hasImageFramesCount(), 0);
    EXPECT_FALSE(empty->dictionaryRepresentation().contains("imageFrames"));
    EXPECT_EQ(empty->dictionaryRepresentation()["orientation"].toInt(), 0);
    const auto none
        = KRBaseContentsInfo::initWithDictionary<KRTemplatePaperSizeObject>(QJsonObject{{"imageFrames", QJsonArray{}}});
    EXPECT_EQ(none->dictionaryRepresentation()["imageFrames"].toArray().size(), 0);

    QJsonObject card
        = {{"paperSizeId", "IC"},
           {"size", QJsonArray{765, 1219}},
           {"imageFrames",
            QJsonArray{frameObject(0, 0, 100, 100, 1), frameObject(200, 0, 100, 100, 2), frameObject(0, 200, 100, 100, 3)}},
           {"workData", QJsonObject{{"maxWorkSpaceCount", 2}, {"enableWorkSpaces", QJsonArray{1, 2}}}},
           {"sender", QJsonObject{{"size", QJsonArray{100, 100}}, {"scale", 1}}}};
    const auto layout = KRBaseContentsInfo::initWithDictionary<KRTemplatePaperSizeObject>(card);
    // Three frames in the file times two work spaces give six in memory.
    ASSERT_EQ(layout->hasImageFramesCount(), 6);
    // Entries 3 to 5 are the frames added for the second work space. They share the index 6 rather
    // than counting 4, 5, 6.
    for (qsizetype i = 3; i < 6; ++i) {
        EXPECT_EQ(layout->imageFrames()->at(i)->worksSaceNumber(), 2);
        EXPECT_EQ(layout->imageFrames()->at(i)->index(), 6);
    }
    // Writing gives back the three frames of the file. If the six were written, the next read
    // would double them to twelve.
    const QJsonObject written = layout->dictionaryRepresentation();
    EXPECT_EQ(written["imageFrames"].toArray().size(), 3);
    EXPECT_FALSE(written.contains("sender")) << "a sender without its groups is dropped";
    EXPECT_FALSE(layout->clone()->sender());

    // A huge work-space count in a file does not multiply the frames without bound.
    card["workData"] = QJsonObject{{"maxWorkSpaceCount", 1e18}};
    // The count is held to 16 work spaces, so the three frames become 48.
    EXPECT_EQ(KRBaseContentsInfo::initWithDictionary<KRTemplatePaperSizeObject>(card)->hasImageFramesCount(), 3 * 16);
}

TEST(TemplateLayout, elementListEdits)
{
    auto layout = KRBaseContentsInfo::initWithDictionary<KRTemplatePaperSizeObject>(a4Layout());
    KRRecordList<KRTemplatePhoto> photos;
    // The index -1 marks a photo that sits in no frame. Removing the framed ones must leave the
    // second and fourth photo, in that order and as the same records.
    for (qint64 index : {1, -1, 2, -1}) {
        auto photo = std::make_shared<KRTemplatePhoto>();
        photo->setFrameIndex(index);
        photos.append(photo);
    }
    layout->setPhotos(photos);
    layout->removeFramePhotos();
    ASSERT_EQ(layout->photos()->size(), 2);
    EXPECT_EQ(layout->photos()->at(0), photos.at(1));
    EXPECT_EQ(layout->photos()->at(1), photos.at(3));

    // With both remaining photos moved to work space 2, space 1 counts as unedited until one photo
    // is moved back to it.
    for (const auto& photo : *layout->photos())
        photo->setWorkSpaceNumber(2);
    EXPECT_FALSE(layout->hasEditedWithWorkNumber(1));
    photos.at(1)->setWorkSpaceNumber(1);
    EXPECT_TRUE(layout->hasEditedWithWorkNumber(1));
    layout->resetObjects();
    const QJsonObject written = layout->dictionaryRepresentation();
    for (const char* key : {"photos", "cliparts", "messages", "shapes"})
        EXPECT_EQ(written[key].toArray().size(), 0) << key;
    // Resetting clears the placed elements but not the frames, which belong to the layout itself.
    EXPECT_EQ(written["imageFrames"].toArray().size(), 2);

    auto background = std::make_shared<KRTemplateBackgroundData>();
    background->setBackgroundImage(QStringLiteral("bg.png"));
    layout->setBackgroundData(background);
    EXPECT_TRUE(layout->hasEditedWithWorkNumber(7)) << "a background counts for every work space";
}

TEST(TemplateLayout, templateTopLevel)
{
    auto read = [](QJsonObject dictionary) {
        auto info = std::make_shared<KRTemplateInfo>();
        return std::pair{info->parseJsonData(dictionary), info};
    };
    // The version may be text or a fraction, but a dictionary without one is refused.
    EXPECT_TRUE(read({{"version", "3"}}).first);
    EXPECT_TRUE(read({{"version", 3.9}}).first);
    EXPECT_FALSE(read({{"id", "x"}}).first);
    // A border type that is present but out of range reads as bordered, while a missing one reads
    // as either, so the two cases must stay apart in the reader.
    EXPECT_EQ(read({{"version", 3}, {"borderType", -1}}).second->borderType(), KRBorderType::bordered);
    EXPECT_EQ(read({{"version", 3}}).second->borderType(), KRBorderType::either);

    const auto info = design();
    EXPECT_EQ(info->supportPaperSizeIDs(), (QStringList{"A4", "LT", "5A"})) << "the empty layout object is skipped";
    // A function number of 12 is written as "LA". The second check shows that a design with no
    // edited layout writes no key for it.
    info->setFunction(KRTemplateFunction(12));
    const QJsonObject written = info->dictionaryRepresentation();
    EXPECT_EQ(written["function"].toString(), "LA");
    EXPECT_FALSE(written.contains("editedPaperSize"));

    // The rows fix how exact the match on the id is: "LA_PL_01" may turn but the shorter "LA_P"
    // may not, and lower case does not match.
    const QList<std::pair<const char*, bool>> orientations = {
        {"IC", true}, {"IC_02", true}, {"LA_PL_01", true}, {"LA_SP", true}, {"LA_FL", true}, {"LA_P", false}, {"la_sp", false}};
    for (const auto& [id, expected] : orientations) {
        info->setTemplateId(QString::fromLatin1(id));
        EXPECT_EQ(info->canSelectOrientation(), expected) << id;
    }

    info->setFunction(KRTemplateFunction::layout);
    EXPECT_TRUE(info->canAddStamp());
    info->setFunction(KRTemplateFunction::characterNenga);
    EXPECT_FALSE(info->canAddStamp());
    info->setFunction(KRTemplateFunction::card);
    info->setRestrictionInfo(std::make_shared<KRTemplateRestrictionInfo>());
    EXPECT_FALSE(info->canAddText()) << "a restriction without flags forbids";
}

TEST(TemplateLayout, a5LookupFollowsTheSelectedPrinter)
{
    const auto info = design();
    // The design holds "5A" but no "A5", so without an installed printer query the lookup finds
    // nothing.
    EXPECT_FALSE(info->paperSizeObjectWithID("A5"));
    KRPrinterPaperQuery::install(std::make_shared<A5MarginPrinter>());
    const auto first = info->paperSizeObjectWithID("A5");
    const auto second = info->paperSizeObjectWithID("A5");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "a copy each time";
    EXPECT_EQ(first->paperSizeId(), QStringLiteral("A5"));
    // The layout found under "5A" still carries its own id. Had the A5 lookup relabelled the
    // design's record instead of a copy, this would read "A5".
    EXPECT_EQ(info->paperSizeObjectWithID("5A")->paperSizeId(), QStringLiteral("5A"));
    const auto without = design(QJsonObject{{"version", 3}, {"paperSizeList", QJsonArray{QJsonObject{{"paperSizeId", "A5"}}}}});
    EXPECT_FALSE(without->paperSizeObjectWithID("A5")) << "no fallback to the A5 layout";
    // The query is installed for the whole process, so it is taken out again. The same design then
    // finds its A5 layout.
    KRPrinterPaperQuery::install(nullptr);
    EXPECT_TRUE(without->paperSizeObjectWithID("A5"));
}

TEST(TemplateLayout, changingPaperSizeCarriesContent)
{
    const auto info = design();
    // The design has no "KG" layout. A refused change must leave the edited layout as it was, here
    // null.
    EXPECT_FALSE(info->changeEditSize("KG"));
    EXPECT_FALSE(info->editedPaperSize());
    ASSERT_TRUE(info->changeEditSize("A4"));
    const auto edited = info->editedPaperSize();
    EXPECT_NE(edited, info->paperSizeObjectWithID("A4")) << "the design's own layout stays untouched";
    EXPECT_EQ(edited->dictionaryRepresentation(), info->paperSizeObjectWithID("A4")->dictionaryRepresentation());

    auto photo = std::make_shared<KRTemplatePhoto>();
    // Frame 2 is "fit" in the A4 layout and "fill" in the LT one, so the fitting checked further
    // down shows which layout's choice was carried over.
    photo->setFrameIndex(2);
    photo->setOriginalSize({3000, 3000});
    auto clipArt = std::make_shared<KRTemplateClipArt>();
    clipArt->setCenter({290.4, -409.7});
    edited->setPhotos(KRRecordList<KRTemplatePhoto>{photo});
    edited->setCliparts(KRRecordList<KRTemplateClipArt>{clipArt});

    ASSERT_TRUE(info->changeEditSize("LT"));
    const auto letter = info->editedPaperSize();
    EXPECT_EQ(letter->paperSizeId(), QStringLiteral("LT"));
    EXPECT_EQ(letter->photos()->first(), photo) << "element records are shared, not copied";
    EXPECT_EQ(letter->cliparts()->first(), clipArt);
    EXPECT_EQ(letter->imageFrames()->at(1)->fitting(), KRPhotoFitting::fit) << "frame 2 keeps the edited layout's fit choice";
    // The x of 290.4 is a tenth of 2904, so a tenth of 2988 is expected, 298.8. The tolerance
    // absorbs floating-point rounding. The clip art held by the test shows the change because its
    // record is shared.
    EXPECT_NEAR(clipArt->center().x(), 290.4 * 2988 / 2904, 1e-9);
    EXPECT_EQ(photo->scale(), 1) << "framed photos are refitted";
    // The 3000 x 3000 photo now has the size of the LT layout's second frame.
    EXPECT_EQ(photo->originalSize(), QSizeF(1500, 1500));

    info->setNewEditWithSizeSN(QStringLiteral("A4"));
    EXPECT_TRUE(info->editedPaperSize()->photos()->isEmpty() || !info->editedPaperSize()->photos());
}

TEST(TemplateLayout, changingOrientationTurnsContent)
{
    const auto info = design();
    ASSERT_TRUE(info->changeEditSize("A4"));
    auto free = std::make_shared<KRTemplatePhoto>();
    free->setFrameIndex(-1);
    free->setCenter({500, -300});
    info->editedPaperSize()->setPhotos(KRRecordList<KRTemplatePhoto>{free});
    // Holding the old layout keeps its memory in use, so a rebuilt one cannot get the same address
    // and the comparison of pointers means something.
    const auto before = info->editedPaperSize();

    info->changeOrientation(KROrientation::portrait);
    EXPECT_NE(info->editedPaperSize(), before) << "rebuilt even when already in that orientation";
    // Asking for the orientation the layout already has must not move the content.
    EXPECT_EQ(free->center(), QPointF(500, -300));

    info->changeOrientation(KROrientation::landscape);
    EXPECT_EQ(info->editedPaperSize()->orientation(), KROrientation::landscape);
    EXPECT_EQ(info->editedPaperSize()->size(), QSizeF(4209, 2976));
    // The quarter turn maps (x, y) to (-y, x): (500, -300) becomes (300, 500). The paper's width
    // and height swap with it.
    EXPECT_EQ(free->center(), QPointF(300, 500));
    // The turn acts on the edited copy; the design's own A4 layout stays portrait.
    EXPECT_EQ(info->paperSizeObjectWithID("A4")->orientation(), KROrientation::portrait);
}
