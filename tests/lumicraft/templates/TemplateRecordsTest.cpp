// Element records of the template model: a golden round trip of every key, garbage input, and
// the behaviour of the records' own operations.

#include "KRCustom.h"
#include "KRTemplateAddress.h"
#include "KRTemplateBackgroundData.h"
#include "KRTemplateClipArt.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplateMessage.h"
#include "KRTemplatePhoto.h"
#include "KRTemplatePhotoDetail.h"
#include "KRTemplateRestrictionInfo.h"
#include "KRTemplateSender.h"
#include "KRTemplateShape.h"
#include "KRTemplateVergeData.h"
#include "KRTemplateWorkData.h"
#include "KRUnits.h"
#include "TemplateJsonCompare.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <functional>
#include <limits>

namespace {

// Reads a dictionary into a record and writes it back; none when no record is made.
using RoundTrip = std::function<std::optional<QJsonObject>(const QJsonObject&)>;

// T is fixed when the function is made, so records of unrelated classes can stand in one list
// behind the single RoundTrip type. The function captures nothing, so it can be copied and called
// repeatedly.
template<class T>
RoundTrip roundTripOf()
{
    return [](const QJsonObject& dictionary) -> std::optional<QJsonObject> {
        const auto record = KRBaseContentsInfo::initWithDictionary<T>(dictionary);
        if (!record)
            return std::nullopt;
        return record->dictionaryRepresentation();
    };
}

// The same through a copy of the record.
template<class T>
RoundTrip copiedRoundTripOf()
{
    // Does the same read as roundTripOf but writes from a clone, so a difference between the two
    // results points at clone() and not at the reading or the writing.
    return [](const QJsonObject& dictionary) -> std::optional<QJsonObject> {
        const auto record = KRBaseContentsInfo::initWithDictionary<T>(dictionary);
        if (!record)
            return std::nullopt;
        return record->clone()->dictionaryRepresentation();
    };
}

// One element class of the template model. The key is both the member's name in the golden file
// and the label that failures print, so it has to match the file's spelling exactly, as in the
// lower-case "clipart".
struct Kind
{
    QString key;
    RoundTrip roundTrip;
    RoundTrip copiedRoundTrip;
};

template<class T>
Kind kind(const char* key)
{
    return {QString::fromLatin1(key), roundTripOf<T>(), copiedRoundTripOf<T>()};
}

// A class added here needs an element under the same key in element-records.json too:
// goldenElementsRoundTrip compares the two counts before it looks at any element.
QList<Kind> elementKinds()
{
    return {kind<KRTemplatePhoto>("photo"),
            kind<KRTemplateImageFrame>("imageFrame"),
            kind<KRTemplatePhotoDetail>("photoDetail"),
            kind<KRTemplateClipArt>("clipart"),
            kind<KRTemplateMessage>("message"),
            kind<KRTemplateShape>("shape"),
            kind<KRTemplateBackgroundData>("backgroundData"),
            kind<KRTemplateVergeData>("vergeData"),
            kind<KRTemplateAddress>("address"),
            kind<KRTemplateSender>("sender"),
            kind<KRTemplateRestrictionInfo>("restrictionInfo"),
            kind<KRTemplateWorkData>("workData")};
}

// A file that cannot be opened yields an empty object, since an ASSERT cannot return from a
// function with a result. The callers notice it: the golden test by its count of elements, the
// garbage test by its count of round trips.
QJsonObject goldenElements()
{
    QFile file(QStringLiteral(LUMICRAFT_FIXTURES_DIR "/templates/element-records.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Returns a changed copy and leaves root as it was. Each level copies its container and puts the
// result of the level below back in. For {"shape", "type"} the outer call replaces "shape" with a
// copy of that object, in which the innermost call, its path used up, has supplied the new "type".
QJsonValue setAtPath(const QJsonValue& root, const QStringList& path, const QJsonValue& value)
{
    if (path.isEmpty())
        return value;
    if (root.isArray()) {
        QJsonArray array = root.toArray();
        // Array steps are numbers written as text, and the index must already exist, because
        // writing through array[index] does not extend the array. Paths from collectPaths meet
        // this by construction.
        const int index = path.first().toInt();
        array[index] = setAtPath(array.at(index), path.mid(1), value);
        return array;
    }
    QJsonObject object = root.toObject();
    // A missing key is created: its value is undefined, which is treated as an empty object on the
    // next step down.
    object[path.first()] = setAtPath(object.value(path.first()), path.mid(1), value);
    return object;
}

// Lists containers as well as the values inside them, parents first, so a caller can replace a
// whole array and also one item of it. {"size": [300, 40]} gives size, size/0 and size/1. The root
// itself is not listed.
void collectPaths(const QJsonValue& value, const QStringList& prefix, QList<QStringList>& paths)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            paths.append(prefix + QStringList{it.key()});
            collectPaths(it.value(), prefix + QStringList{it.key()}, paths);
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            paths.append(prefix + QStringList{QString::number(i)});
            collectPaths(array.at(i), prefix + QStringList{QString::number(i)}, paths);
        }
    }
}

// Wraps the number 1 in objects and arrays by turns, starting with an object: depth 1 gives {"x":
// 1} and depth 2 gives [{"x": 1}]. With an even depth, such as the 400 used below, the outermost
// value is an array.
QJsonValue deeplyNested(int depth)
{
    QJsonValue value = 1;
    for (int i = 0; i < depth; ++i)
        value = (i % 2) ? QJsonValue(QJsonArray{value}) : QJsonValue(QJsonObject{{"x", value}});
    return value;
}

}  // namespace

TEST(TemplateRecords, goldenElementsRoundTrip)
{
    const QJsonObject golden = goldenElements();
    // Keeps the list of kinds and the golden file in step. A missing element would otherwise be
    // read as an empty dictionary and fail further down with a less telling message.
    ASSERT_EQ(golden.size(), elementKinds().size());

    // What a read and write changes, as the file format defines it.
    QJsonObject expected = golden;
    expected = setAtPath(expected, {"message", "type"}, "textframe").toObject();   // type is not read
    expected = setAtPath(expected, {"shape", "type"}, "square").toObject();        // unknown shape
    expected = setAtPath(expected, {"vergeData", "borderType"}, "BL").toObject();  // unknown border
    // Item 1 of the golden postcodes must stay the empty object for this expectation to hold;
    // reordering the items in the file means changing the index here.
    QJsonArray postcodes = golden["address"]["postcodeGroup"]["postcodes"].toArray();
    postcodes.removeAt(1);  // an empty item object makes no item
    expected = setAtPath(expected, {"address", "postcodeGroup", "postcodes"}, postcodes).toObject();

    for (const Kind& kind : elementKinds()) {
        SCOPED_TRACE(kind.key.toStdString());
        const auto written = kind.roundTrip(golden.value(kind.key).toObject());
        // Stops before the dereferences below. It covers the copied result too, as both functions
        // return none under the same condition.
        ASSERT_TRUE(written);
        EXPECT_EQ(firstJsonDifference(expected.value(kind.key), *written, kind.key).toStdString(), "");
        const auto copied = kind.copiedRoundTrip(golden.value(kind.key).toObject());
        // Compared with what the record itself wrote and not with the expected text, so an error
        // in reading or writing is reported once, above, and this line speaks of the copy alone.
        EXPECT_EQ(firstJsonDifference(*written, *copied, kind.key).toStdString(), "") << "a copy keeps every field";
    }
}

TEST(TemplateRecords, garbageInAnyFieldNeverWritesNonFiniteNumbers)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // Texts that a number parser may turn into NaN or infinity, finite numbers large enough to
    // overflow in later arithmetic, true non-finite doubles, and values of the wrong type or
    // shape. The non-finite doubles are handed over in memory because JSON text has no way to
    // write them.
    const QList<QJsonValue> garbage = {QStringLiteral("nan"),
                                       QStringLiteral("-inf"),
                                       QStringLiteral("1e999"),
                                       QStringLiteral("3"),
                                       1e300,
                                       -1e300,
                                       infinity,
                                       -infinity,
                                       std::numeric_limits<double>::quiet_NaN(),
                                       QJsonValue(QJsonValue::Null),
                                       true,
                                       QJsonArray{},
                                       QJsonObject{},
                                       QJsonArray{"a", QJsonObject{}, 1e300},
                                       QJsonObject{{"y", 1}},
                                       deeplyNested(400)};
    const QJsonObject golden = goldenElements();
    int roundTrips = 0;
    for (const Kind& kind : elementKinds()) {
        const QJsonValue element = golden.value(kind.key);
        QList<QStringList> paths;
        collectPaths(element, {}, paths);
        // One place is spoilt at a time and the rest of the element stays golden, so the path
        // printed on failure names the field at fault.
        for (const QStringList& path : paths) {
            for (const QJsonValue& value : garbage) {
                const QJsonObject dictionary = setAtPath(element, path, value).toObject();
                for (const RoundTrip& roundTrip : {kind.roundTrip, kind.copiedRoundTrip}) {
                    const auto written = roundTrip(dictionary);
                    ++roundTrips;
                    // Making no record is an acceptable answer to garbage; the rule applies to
                    // what does get written.
                    if (written) {
                        ASSERT_TRUE(allNumbersFinite(*written))
                            << kind.key.toStdString() << "/" << path.join('/').toStdString();
                    }
                }
            }
        }
    }
    // Guards against passing without having tested anything. Each path gives 32 round trips (16
    // values, directly and through a copy), so 32 paths are needed: 32 times 32 is 1024, while 31
    // give 992.
    EXPECT_GT(roundTrips, 1000);
}

TEST(TemplateRecords, recordsAreMadeOnlyFromNonEmptyDictionaries)
{
    // The value must be an object and have at least one key; the keys themselves are not judged.
    // That is why the non-empty array is refused and the dictionary with one unknown key is
    // accepted.
    EXPECT_FALSE(KRBaseContentsInfo::initWithDictionary<KRTemplateClipArt>(QJsonObject{}));
    EXPECT_FALSE(KRBaseContentsInfo::initWithDictionary<KRTemplateClipArt>(QJsonValue(QJsonValue::Undefined)));
    EXPECT_FALSE(KRBaseContentsInfo::initWithDictionary<KRTemplateClipArt>(QJsonArray{1}));
    EXPECT_TRUE(KRBaseContentsInfo::initWithDictionary<KRTemplateClipArt>(QJsonObject{{"meaningless", 1}}));
}

TEST(TemplateRecords, photoDefaultsCopyAndCrop)
{
    // A photo made in code starts with its settings records in place, whereas a photo read from a
    // dictionary has just those the dictionary supplies. The two cases below must not be merged.
    KRTemplatePhoto made;
    EXPECT_EQ(made.workSpaceNumber(), 1);
    EXPECT_TRUE(made.vivoraInfo());
    EXPECT_TRUE(made.effectInfo());

    const auto read = KRBaseContentsInfo::initWithDictionary<KRTemplatePhoto>(
        QJsonObject{{"imagePath", "/photos/a.jpg"}, {"effectInfo", QJsonObject{}}});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->workSpaceNumber(), 0) << "a missing key reads as 0, not the initialiser's 1";
    EXPECT_FALSE(read->vivoraInfo());
    // The key was present, but its empty object makes no record, so the photo ends up as if the
    // key were missing.
    EXPECT_FALSE(read->effectInfo());
    const QJsonObject written = read->dictionaryRepresentation();
    EXPECT_FALSE(written.contains("vivoraInfo"));
    EXPECT_FALSE(written.contains("effectInfo"));
    // The crop is written even though the dictionary read had none, with zeros in place of the
    // missing values.
    EXPECT_EQ(written["crop"].toObject(), (QJsonObject{{"type", 0}, {"rect", QJsonArray{0, 0, 0, 0}}}));

    // A known identifier and a settings record are set first, so that the copy can be seen to
    // replace the one and duplicate the other.
    read->setManageID(QStringLiteral("OLD"));
    read->setVivoraInfo(std::make_shared<KRVivoraInfo>());
    const auto copy = read->clone();
    EXPECT_EQ(copy->imagePath(), read->imagePath());
    ASSERT_TRUE(copy->manageID());
    EXPECT_NE(*copy->manageID(), QStringLiteral("OLD"));
    // Equality with its own upper-case form shows that the identifier holds no lower-case letters.
    EXPECT_EQ(*copy->manageID(), copy->manageID()->toUpper());
    EXPECT_EQ(copy->manageID()->size(), 36);
    EXPECT_NE(*copy->manageID(), *read->clone()->manageID()) << "every copy gets its own identifier";
    // Compares the pointers and not the contents: changing the copy's settings must leave the
    // original's alone.
    EXPECT_NE(copy->vivoraInfo(), read->vivoraInfo()) << "settings are copied, not shared";
}

TEST(TemplateRecords, frameWorkSpaceAndFitting)
{
    const auto frame = KRBaseContentsInfo::initWithDictionary<KRTemplateImageFrame>(QJsonObject{{"fitting", "FIT"}});
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->fitting(), KRPhotoFitting::fill);
    // Unlike the photo's workSpaceNumber, which reads as 0 when its key is missing, the frame's
    // number stays at 1 here. It lives in memory: a clone carries it over, but the dictionary
    // leaves it out.
    EXPECT_EQ(frame->worksSaceNumber(), 1);
    frame->setWorksSaceNumber(2);
    EXPECT_EQ(frame->clone()->worksSaceNumber(), 2);
    EXPECT_FALSE(frame->dictionaryRepresentation().contains("worksSaceNumber"));
    EXPECT_FALSE(frame->dictionaryRepresentation().contains("imagePositionXIndexList"));

    KRTemplatePhotoDetailInfo details;
    // The count follows the switches that are on: none, then the name, then the name and the date.
    EXPECT_EQ(details.detaileCount(), 0u);
    details.setName(true);
    EXPECT_EQ(details.detaileCount(), 1u);
    details.setDate(true);
    EXPECT_EQ(details.detaileCount(), 2u);
}

TEST(TemplateRecords, centreRescaling)
{
    struct Case
    {
        QPointF center;
        QSizeF from, to;
        QPointF expected;
    };
    // Centres are measured from the middle of the paper. In the first row both sides halve
    // (1000/2000 and 1500/3000), so (400, -600) becomes (200, -300). In the second nothing is
    // scaled, but 600 lies beyond half the width, 500, and the centre goes back to (0, 0). The
    // third row sits exactly on that limit and is kept.
    const QList<Case> cases = {
        {{400, -600}, {2000, 3000}, {1000, 1500}, {200, -300}},
        {{600, 0}, {1000, 1000}, {1000, 1000}, {0, 0}},
        {{500, -500}, {1000, 1000}, {1000, 1000}, {500, -500}},  // the edge counts as inside
        {{100, 100}, {0, 0}, {1000, 1000}, {100, 100}},          // no proportion from a zero size
    };
    for (const Case& c : cases) {
        KRTemplateClipArt clipArt;
        clipArt.setCenter(c.center);
        // The new size comes first and the old one second, the reverse of the order in Case.
        // Swapped, the first row would double the centre instead of halving it.
        clipArt.updateCenterWithFitSize(c.to, c.from);
        EXPECT_EQ(clipArt.center(), c.expected);
    }
}

TEST(TemplateRecords, arcAnglesAndSize)
{
    auto arc
        = [](const QJsonObject& dictionary) { return KRBaseContentsInfo::initWithDictionary<KRTemplateArchInfo>(dictionary); };
    // A size array with one item is not used in part: the 300 is dropped and the diameter is 0.
    // Below, items after the second are ignored.
    EXPECT_EQ(arc({{"size", QJsonArray{300}}})->diameter(), 0);
    const auto sized = arc({{"size", QJsonArray{300, 40, 7}}});
    EXPECT_EQ(sized->diameter(), 300);
    EXPECT_EQ(sized->height(), 40);
    EXPECT_EQ(sized->startAngle(), -90) << "no angle keys: a full turn from the top";
    EXPECT_EQ(sized->endAngle(), 270);
    // The angles in memory differ from those in the file. The values fit a shift of -90 for the
    // start and +270 for the end: 0 becomes -90, and 180 becomes 450. Writing takes the shift
    // back, so the file's 0 and 180 return. Code that uses the accessors must not expect the
    // file's numbers.
    const auto half = arc({{"startAngle", 0}, {"endAngle", 180}});
    EXPECT_EQ(half->startAngle(), -90);
    EXPECT_EQ(half->endAngle(), 450);
    EXPECT_EQ(half->dictionaryRepresentation()["startAngle"].toDouble(), 0);
    EXPECT_EQ(half->dictionaryRepresentation()["endAngle"].toDouble(), 180);
}

TEST(TemplateRecords, textColoursAndBoxFitting)
{
    const auto shadow = KRBaseContentsInfo::initWithDictionary<KRTemplateShadowInfo>(QJsonObject{{"blur", 2}});
    // A missing shadow colour is written as opaque black, while a missing font colour, below, is
    // written as four zeros. The font itself still reports that it has no colour.
    EXPECT_EQ(shadow->dictionaryRepresentation()["color"].toArray(), (QJsonArray{0, 0, 0, 255}));
    const auto font = KRBaseContentsInfo::initWithDictionary<KRTemplateFontInfo>(QJsonObject{{"size", 12}});
    EXPECT_FALSE(font->color());
    EXPECT_EQ(font->dictionaryRepresentation()["color"].toArray(), (QJsonArray{0, 0, 0, 0}));

    KRTemplateMessage message;
    message.setSize({20, 5000});
    // The new paper size comes first, the old one second. With the last argument false the box is
    // not scaled but fitted: the width of 20 is raised to 42.5 and the height of 5000 is cut to
    // the paper's 3000.
    message.updateSizeWithPaperSize({2000, 3000}, {4000, 3000}, false);
    EXPECT_EQ(message.size(), QSizeF(42.5, 3000));
    message.setSize({1000, 600});
    // With the last argument true the box follows the paper: 1000 times 2000/4000 is 500, and 600
    // times 3000/3000 stays 600.
    message.updateSizeWithPaperSize({2000, 3000}, {4000, 3000}, true);
    EXPECT_EQ(message.size(), QSizeF(500, 600));
    EXPECT_EQ(message.dictionaryRepresentation()["type"].toString(), "wordart");
    EXPECT_FALSE(message.dictionaryRepresentation().contains("arcInfo"));
}

TEST(TemplateRecords, shapeDefaultsAndMinimumSize)
{
    const auto shape = KRBaseContentsInfo::initWithDictionary<KRTemplateShape>(QJsonObject{{"type", "line"}});
    const QJsonObject written = shape->dictionaryRepresentation();
    // Neither colour was in the dictionary, so both arrays are the shape's own defaults, which
    // reading a record without these keys must leave in place.
    EXPECT_EQ(written["fillColor"].toArray(), (QJsonArray{120, 215, 255, 255}));
    EXPECT_EQ(written["lineColor"].toArray(), (QJsonArray{16, 33, 139, 255}));

    const double threeMillimetres = KRUnits::printUnitsFromMillimetres(3);
    // A line may be flat, so its least height is 0; a square needs the minimum in both directions.
    EXPECT_EQ(KRTemplateShape::minSizeWithType(KRShapeType::line), QSizeF(threeMillimetres, 0));
    EXPECT_EQ(KRTemplateShape::minSizeWithType(KRShapeType::square), QSizeF(threeMillimetres, threeMillimetres));
    // A line of 1000 by 0 is left alone although the new paper is 10 by 10: it is neither cut to
    // the paper nor given a height.
    shape->setSize({1000, 0});
    shape->updateSizeWithPaperSize({10, 10}, {20, 20}, false);
    EXPECT_EQ(shape->size(), QSizeF(1000, 0));
    KRTemplateShape square;
    square.setType(KRShapeType::square);
    square.setSize({10, 10});
    // The minimum outweighs the paper: a square of 10 by 10 on a paper of 10 by 10 still ends at
    // three millimetres each way.
    square.updateSizeWithPaperSize({10, 10}, {20, 20}, false);
    EXPECT_EQ(square.size(), QSizeF(threeMillimetres, threeMillimetres));
}

TEST(TemplateRecords, backgroundEmptiness)
{
    auto background = [](const QJsonObject& dictionary) {
        return KRBaseContentsInfo::initWithDictionary<KRTemplateBackgroundData>(dictionary);
    };
    const QJsonObject white{{"type", "C"}, {"patternColor", QJsonArray{255, 255, 255, 255}}};
    const QJsonObject red{{"type", "C"}, {"patternColor", QJsonArray{255, 0, 0, 255}}};
    // A named image settles the question whatever the pattern says. With no image name the pattern
    // decides, by a rule that depends on its type: "C" is empty when its colour is white, "D" when
    // it has no pattern name, and "O" when it has no file path.
    EXPECT_FALSE(background({{"backgroundImage", "a.png"}, {"backgroundPattern", white}})->isEmpty());
    EXPECT_TRUE(background({{"backgroundImage", ""}, {"backgroundPattern", white}})->isEmpty());
    EXPECT_TRUE(background({{"backgroundPattern", QJsonObject{{"type", "C"}}}})->isEmpty()) << "missing colour reads white";
    EXPECT_FALSE(background({{"backgroundPattern", red}})->isEmpty());
    EXPECT_FALSE(background({{"backgroundImage", ""}})->isEmpty()) << "no pattern record is not empty";
    EXPECT_TRUE(background({{"backgroundPattern", QJsonObject{{"type", "D"}}}})->isEmpty());
    EXPECT_FALSE(background({{"backgroundPattern", QJsonObject{{"type", "D"}, {"patternName", "p.png"}}}})->isEmpty());
    const auto user = background({{"backgroundPattern", QJsonObject{{"type", "O"}}}});
    EXPECT_TRUE(user->isEmpty());
    // backgroundPattern() gives access to the record the background holds, so a path set through
    // it changes the answer of isEmpty() at once.
    user->backgroundPattern()->setFilePath(QStringLiteral("/x/y.jpg"));
    EXPECT_FALSE(user->isEmpty());
}

TEST(TemplateRecords, patternVariantPaths)
{
    QTemporaryDir root;
    // A folder named like the file must not be renamed with it.
    const QString folder = root.path() + "/bgL001.png";
    ASSERT_TRUE(QDir().mkpath(folder));
    // Just the small PNG exists. The small variant is therefore found, while the large one has to
    // fall back to another name.
    QFile small(folder + "/bgS001.png");
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.close();

    KRTemplateBackgroundPattern pattern;
    pattern.setType(KRBackgroundType::patternFile);
    pattern.setSize(KRPatternSize::small);
    pattern.setFilePath(folder + "/bgL001.png");
    // filePath() picks the variant for the pattern's own size, small here, although the path that
    // was set names the large file.
    EXPECT_EQ(pattern.filePath(), folder + "/bgS001.png");
    // The JPEG does not exist either, so a returned path is no proof that there is a file behind
    // it.
    EXPECT_EQ(pattern.filePathWithSize(KRPatternSize::large), folder + "/bgL001.jpg") << "no large PNG: the JPEG name";
    pattern.setFilePath(folder + "/ab");
    EXPECT_EQ(pattern.filePathWithSize(KRPatternSize::small), folder + "/ab") << "too short to have variants";
    // The size is still small and the small file still exists; the change of type alone makes
    // filePath() return the path as it was set.
    pattern.setType(KRBackgroundType::color);
    pattern.setFilePath(folder + "/bgL001.png");
    EXPECT_EQ(pattern.filePath(), folder + "/bgL001.png");

    KRTemplateBackgroundPattern other;
    // The two sizes differ on purpose, to show that updateBackgroundPattern takes over the type
    // and the custom image but keeps the receiver's size.
    other.setSize(KRPatternSize::large);
    other.setType(KRBackgroundType::userImage);
    other.setCustomImage(std::make_shared<KRTemplatePhoto>());
    pattern.setSize(KRPatternSize::small);
    pattern.updateBackgroundPattern(other);
    EXPECT_EQ(pattern.size(), KRPatternSize::small);
    EXPECT_EQ(pattern.type(), KRBackgroundType::userImage);
    EXPECT_EQ(pattern.customImage(), other.customImage()) << "taken over by reference";
}

TEST(TemplateRecords, addressBlocks)
{
    // The content hardly matters; one key is enough, since an empty dictionary would make no
    // record.
    const QJsonObject item{{"index", 1}};
    QJsonArray postcodes;
    // Seven postcode items with an empty one at index 3 leave six records, so a record's position
    // in the list read may differ from its position in the file.
    for (int i = 0; i < 7; ++i)
        postcodes.append(i == 3 ? QJsonObject{} : item);
    const QJsonObject group{{"size", QJsonArray{300, 1200}},
                            {"address1", QJsonObject{{"layout", "vertical"}}},
                            {"address2", item},
                            {"nameSet", item}};
    const auto address = KRBaseContentsInfo::initWithDictionary<KRTemplateAddress>(
        QJsonObject{{"addressGroup", group}, {"postcodeGroup", QJsonObject{{"postcodes", postcodes}}}});
    const auto sender = KRBaseContentsInfo::initWithDictionary<KRTemplateSender>(
        QJsonObject{{"addressGroup", group}, {"postcodeGroup", QJsonObject{{"size", QJsonArray{300, 1200}}}}});
    using NameType = KRTemplateAddressItemObject::NameType;
    // The same group dictionary, with no type on its name set, is read by both owners. The type
    // comes from the owner: addressee in an address, sender in a sender. A copy has to keep it,
    // and since it is not written, as checked below, the file cannot supply it.
    EXPECT_EQ(address->addressGroup()->nameSet()->type(), NameType::addressee);
    EXPECT_EQ(sender->addressGroup()->nameSet()->type(), NameType::sender);
    EXPECT_EQ(sender->clone()->addressGroup()->nameSet()->type(), NameType::sender);
    EXPECT_FALSE(sender->show());
    EXPECT_EQ(address->textLayout(), KRTextDirection::vertical);
    EXPECT_TRUE(address->addressGroup()->adress2());
    EXPECT_EQ(address->postcodeGroup()->postcodes()->size(), 6);
    const QJsonObject writtenGroup = sender->dictionaryRepresentation()["addressGroup"].toObject();
    EXPECT_TRUE(writtenGroup.contains("address1") && writtenGroup.contains("address2"));
    EXPECT_FALSE(writtenGroup["nameSet"].toObject().contains("type"));
    EXPECT_FALSE(sender->dictionaryRepresentation()["postcodeGroup"].toObject().contains("postcodes"));

    // Taller than wide is vertical, and a square counts as horizontal.
    const QList<std::pair<QSizeF, KRTextDirection>> layouts = {{{300, 1200}, KRTextDirection::vertical},
                                                               {{1200, 300}, KRTextDirection::horizontal},
                                                               {{500, 500}, KRTextDirection::horizontal}};
    for (const auto& [size, expected] : layouts) {
        // The layout follows the group's current size, so changing the size on the held group is
        // enough.
        sender->postcodeGroup()->setSize(size);
        EXPECT_EQ(sender->postCodeLayout(), expected);
    }

    // A text in place of the array gives no list, which is not the same as an empty list; the
    // record itself is still made because its dictionary has a key.
    const auto odd = KRBaseContentsInfo::initWithDictionary<KRTemplatePostcodeGroup>(QJsonObject{{"postcodes", "1234"}});
    EXPECT_FALSE(odd->postcodes());
}

TEST(TemplateRecords, restrictionsAndWorkSpaces)
{
    auto restriction = [](const QJsonObject& dictionary) {
        return KRBaseContentsInfo::initWithDictionary<KRTemplateRestrictionInfo>(dictionary);
    };
    const QJsonObject allowAll{
        {"additionalPhoto", true}, {"cliparts", true}, {"messages", true}, {"shapes", true}, {"background", true}};
    // Permission needs both the general switch and the function's own flag. The first record lacks
    // the flags, the second has them all but is switched off, and just the third, with both,
    // allows the additions.
    const auto noFlags = restriction({{"editable", true}});
    const auto notEditable = restriction({{"editable", false}, {"editabilityByFunction", allowAll}});
    const auto open = restriction({{"editable", true}, {"editabilityByFunction", allowAll}});
    for (const auto& r : {noFlags, notEditable}) {
        EXPECT_FALSE(r->canAddtionalPhoto() || r->canCliparts() || r->canMessages() || r->canShapes() || r->canBackground());
        EXPECT_FALSE(r->canSave());
    }
    EXPECT_TRUE(open->canAddtionalPhoto() && open->canCliparts() && open->canMessages() && open->canShapes()
                && open->canBackground());

    // An empty list and a missing one both mean the two sides, the same as naming 1 and 2.
    const QList<std::pair<QJsonValue, KRCardSelect>> selections
        = {{QJsonArray{2}, KRCardSelect::secondSide},
           {QJsonArray{1, 2}, KRCardSelect::bothSides},
           {QJsonArray{}, KRCardSelect::bothSides},
           {QJsonValue(QJsonValue::Undefined), KRCardSelect::bothSides}};
    for (const auto& [list, expected] : selections) {
        QJsonObject dictionary{{"maxWorkSpaceCount", 2}};
        // Leaves the key out altogether for the undefined case, so the reader meets a missing key
        // and not some placeholder value.
        if (!list.isUndefined())
            dictionary.insert("enableWorkSpaces", list);
        EXPECT_EQ(KRBaseContentsInfo::initWithDictionary<KRTemplateWorkData>(dictionary)->enableCardSelect(), expected);
    }
    const auto work = KRBaseContentsInfo::initWithDictionary<KRTemplateWorkData>(QJsonObject{{"maxWorkSpaceCount", 2}});
    // Though a missing list reads as both sides, it stays missing when written; the default is not
    // turned into [1, 2] in the file.
    EXPECT_FALSE(work->dictionaryRepresentation().contains("enableWorkSpaces"));
    // The raw choices 0 and 3 both store the full list [1, 2], so a choice of 0 does not leave the
    // work without an enabled side.
    for (quint64 choice : {0u, 3u}) {
        work->setEnableWorkSpacesWithEnableCardSelect(KRCardSelect(choice));
        EXPECT_EQ(*work->enableWorkSpaces(), (QJsonArray{1, 2}));
    }
    work->setEnableWorkSpacesWithEnableCardSelect(KRCardSelect::secondSide);
    EXPECT_EQ(*work->enableWorkSpaces(), (QJsonArray{2}));
}
