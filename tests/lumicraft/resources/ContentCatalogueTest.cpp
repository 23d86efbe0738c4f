// The built-in content as the build packed it: the purposes, designs, stamps and backgrounds the
// catalogue offers with their names, every template function and every element kind in some
// design, the papers each design lists, the base designs the program opens by name, photos that
// tile the sheet up to its edges, and the generator writing the same bytes on every run and day
// within its size budget.

#include "KRTemplateImageFrame.h"
#include "KRTemplateInfo.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTemplateUtility.h"
#include "KRTemplateVergeData.h"
#include "TestUserFolders.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace {

const QString share = QStringLiteral(LUMICRAFT_SHARE_DIR);
const QString machineWide = share + QStringLiteral("/VARNEL/Lumicraft/Template");

QJsonObject readJson(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

QString nameIn(const QJsonArray& names, const char* language)
{
    for (const QJsonValue& name : names) {
        if (name.toObject().value("lang").toString() == QLatin1String(language))
            return name.toObject().value("name").toString();
    }
    return {};
}

struct Design
{
    QString category;
    QString function;
    QJsonObject object;
    std::shared_ptr<KRTemplateInfo> info;
};

class PackedContent : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { catalogue = readJson(machineWide + "/templates/_info.json"); }
    // Every design of the catalogue, opened from its archive once per program, on first need:
    // opening them all takes seconds, and some tests look at the catalogue alone.
    static const QList<Design>& designs()
    {
        static const QList<Design> opened = [] {
            static TestUserFolders folders;
            QList<Design> all;
            for (const QJsonValue& value : catalogue.value("categories").toArray()) {
                const QJsonObject category = value.toObject();
                for (const QJsonValue& object : category.value("objects").toArray()) {
                    const QString path = machineWide + "/templates/" + category.value("id").toString() + "/"
                        + object.toObject().value("fileName").toString();
                    all.append({category.value("id").toString(), category.value("function").toString(), object.toObject(),
                                KRTemplateInfo::initWithTemplatePath(path)});
                }
            }
            return all;
        }();
        return opened;
    }
    static QList<QJsonObject> layouts()
    {
        QList<QJsonObject> all;
        for (const Design& design : designs()) {
            if (design.info && design.info->paperSizeList())
                for (const auto& layout : *design.info->paperSizeList())
                    all.append(layout->dictionaryRepresentation());
        }
        return all;
    }

    static QJsonObject catalogue;
};

QJsonObject PackedContent::catalogue;

}  // namespace

TEST_F(PackedContent, everyDesignOpensWithThePapersItListsAndEveryNameIsGiven)
{
    ASSERT_GE(designs().size(), 150);
    QSet<QString> identifiers;
    for (const Design& design : designs()) {
        const QString file = design.object.value("fileName").toString();
        SCOPED_TRACE(file.toStdString());
        ASSERT_NE(design.info, nullptr);
        EXPECT_EQ(design.info->templateId().value_or(QString()) + ".lcpx", file);
        EXPECT_FALSE(identifiers.contains(file));
        identifiers.insert(file);
        QStringList listed;
        for (const QJsonValue& paper : design.object.value("paperSizeIds").toArray())
            listed.append(paper.toString());
        EXPECT_EQ(design.info->supportPaperSizeIDs(), listed);
        EXPECT_EQ(KRTemplateUtility::stringWithFunctionValue(design.info->function()), design.function);
        EXPECT_FALSE(nameIn(design.object.value("names").toArray(), "EN").isEmpty());
        EXPECT_FALSE(nameIn(design.object.value("names").toArray(), "JA").isEmpty());
        EXPECT_FALSE(QImage(machineWide + "/templates/infofiles/" + design.category + "/" + design.object.value("thumbnail").toString())
                         .isNull());
    }
    int purposes = 0;
    for (const QJsonValue& value : catalogue.value("categories").toArray()) {
        const QJsonObject category = value.toObject();
        purposes += category.value("root").toBool() ? 1 : 0;
        EXPECT_FALSE(nameIn(category.value("names").toArray(), "EN").isEmpty());
        EXPECT_FALSE(nameIn(category.value("names").toArray(), "JA").isEmpty());
    }
    EXPECT_GE(purposes, 12);
}

TEST_F(PackedContent, everyTemplateFunctionHasDesignsAndTheirCategoriesFollowTheirRules)
{
    QMap<QString, QStringList> byCategory;
    QSet<QString> functions;
    for (const Design& design : designs()) {
        functions.insert(design.function);
        byCategory[design.category].append(design.object.value("fileName").toString());
        if (design.function == "PA") {
            EXPECT_EQ(design.info->mediaTypeIds().value_or(QJsonArray()), QJsonArray{"address"});
        }
    }
    EXPECT_EQ(functions, QSet<QString>({"LA", "CA", "DL", "DC", "IN", "PA", "CN", "IC", "PB", "IP"}));
    // ID-card purposes offer a new design and a photo design; the photo book needs a choice.
    for (const QString& category : byCategory.keys()) {
        if (category.startsWith("IC")) {
            EXPECT_EQ(byCategory[category].size(), 2) << category.toStdString();
        }
        if (category.startsWith("PB")) {
            EXPECT_GE(byCategory[category].size(), 2) << category.toStdString();
        }
    }
    // The designs the program opens by name.
    EXPECT_EQ(byCategory["LA_SP"], QStringList{"LA_SP.lcpx"});
    EXPECT_EQ(byCategory["LA_FL"], QStringList{"LA_FL.lcpx"});
    TestUserFolders folders;
    const auto base = KRTemplateInfo::initWithTemplatePath(share + "/lumicraft/templates/BaseTemplate/CustomBaseTemplate.lcpx");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->supportPaperSizeIDs(), QStringList({"LB", "KG"}));
    for (const auto& layout : *base->paperSizeList())
        EXPECT_EQ(layout->hasImageFramesCount(), 0);
    // Every group names root purposes.
    QSet<QString> roots;
    for (const QJsonValue& value : catalogue.value("categories").toArray())
        if (value.toObject().value("root").toBool())
            roots.insert(value.toObject().value("id").toString());
    const QJsonObject groups = readJson(machineWide + "/templates/_categoryGroupInfo.json");
    ASSERT_FALSE(groups.value("categoryGroups").toArray().isEmpty());
    for (const QJsonValue& group : groups.value("categoryGroups").toArray())
        for (const QJsonValue& category : group.toObject().value("categories").toArray())
            EXPECT_TRUE(roots.contains(category.toString())) << category.toString().toStdString();
}

TEST_F(PackedContent, theDesignsTogetherUseEveryElementKind)
{
    QSet<QString> kinds;
    const auto text = [&](const QJsonObject& message) {
        const QJsonObject font = message.value("fontInfo").toObject();
        kinds << (message.value("layout").toString() == "vertical" ? "vertical text" : "horizontal text");
        if (message.contains("arcInfo"))
            kinds << "arch text";
        if (font.value("outline").toBool())
            kinds << "outlined text";
        if (font.value("shadow").toBool())
            kinds << "shadowed text";
        if (font.value("outline").toBool() && font.value("shadow").toBool() && font.value("characterSpacing").toInt() > 0)
            kinds << "word art";
        if (message.value("workSpaceNumber").toInt() == 2)
            kinds << "second card";
    };
    for (const QJsonObject& layout : layouts()) {
        if (!layout.value("imageFrames").toArray().isEmpty())
            kinds << "photo frame";
        if (layout.value("vergeData").toObject().value("borderType") == "WB")
            kinds << "white border";
        for (const QJsonValue& detail : layout.value("photoDetails").toArray())
            if (detail.toObject().value("details").toObject().value("date").toBool())
                kinds << "date caption";
        for (const QJsonValue& clipart : layout.value("cliparts").toArray())
            kinds << (clipart.toObject().value("clipartName") == "qr.png" ? "QR stamp" : "stamp");
        for (const QJsonValue& message : layout.value("messages").toArray())
            text(message.toObject());
        for (const QJsonValue& shape : layout.value("shapes").toArray())
            kinds << "shape " + shape.toObject().value("type").toString();
        const QJsonObject background = layout.value("backgroundData").toObject();
        if (background.contains("backgroundImage"))
            kinds << "background image";
        const QString pattern = background.value("backgroundPattern").toObject().value("type").toString();
        if (!pattern.isEmpty())
            kinds << "background " + pattern;
        const QJsonObject recipient = layout.value("address").toObject().value("addressGroup").toObject();
        if (!layout.value("address").toObject().value("postcodeGroup").toObject().value("postcodes").toArray().isEmpty()
            && recipient.contains("address1") && recipient.contains("nameSet"))
            kinds << "address block";
        if (layout.value("sender").toObject().value("addressGroup").toObject().contains("nameSet"))
            kinds << "sender block";
        if (layout.value("workData").toObject().value("maxWorkSpaceCount").toInt() == 2)
            kinds << "two sides";
    }
    for (const Design& design : designs()) {
        if (design.info->restrictionInfo())
            kinds << "restriction";
    }
    const QSet<QString> expected{"photo frame", "white border", "date caption", "stamp", "QR stamp", "horizontal text",
                                 "vertical text", "arch text", "outlined text", "shadowed text", "word art", "second card",
                                 "shape square", "shape roundsquare", "shape circle", "shape line", "shape heart",
                                 "shape star", "background image", "background C", "background D", "address block",
                                 "sender block", "two sides", "restriction"};
    EXPECT_EQ(expected - kinds, QSet<QString>());
}

// The work spaces of an ID card are the two cards of the tray: every ID-card design enables both,
// and each card carries the whole design (a two-sided card's back page is a copy of it).
TEST_F(PackedContent, idCardDesignsDressBothCardsOfTheTray)
{
    int layoutsSeen = 0;
    for (const Design& design : designs()) {
        if (design.function != "IC")
            continue;
        for (const auto& layout : *design.info->paperSizeList()) {
            SCOPED_TRACE(design.object.value("fileName").toString().toStdString());
            ++layoutsSeen;
            const QJsonObject record = layout->dictionaryRepresentation();
            const QJsonObject cards = record.value("workData").toObject();
            EXPECT_EQ(cards.value("maxWorkSpaceCount").toInt(), 2);
            EXPECT_EQ(cards.value("enableWorkSpaces").toArray(), QJsonArray({1, 2}));
            int elements = 0;
            for (const char* list : {"messages", "cliparts", "shapes"}) {
                QMap<int, QJsonArray> byCard;
                for (const QJsonValue& value : record.value(QLatin1String(list)).toArray()) {
                    QJsonObject element = value.toObject();
                    byCard[element.take("workSpaceNumber").toInt()].append(element);
                }
                EXPECT_EQ(byCard.value(1), byCard.value(2)) << list;
                EXPECT_EQ(byCard.size(), byCard.isEmpty() ? 0 : 2) << list;
                elements += byCard.value(1).size();
            }
            EXPECT_GT(elements, 0);
        }
    }
    EXPECT_EQ(layoutsSeen, 4);
}

// The edit page draws the whole sheet: photos that tile it keep the design's white border at every
// edge of the sheet (the model takes 3 more units off each photo), and borderless photos cover it.
TEST_F(PackedContent, tiledPhotosReachEveryEdgeOfTheSheet)
{
    const QSet<QString> bordered{"LA_PHOTO_201", "LA_PHOTO_202", "LA_PHOTO_203", "LA_PRINT_201"};
    const QSet<QString> borderless{"LA_PRINT_101", "LA_PRINT_103"};
    int layoutsChecked = 0;
    for (const Design& design : designs()) {
        const QString id = design.info ? design.info->templateId().value_or(QString()) : QString();
        if (!bordered.contains(id) && !borderless.contains(id))
            continue;
        for (const auto& layout : *design.info->paperSizeList()) {
            SCOPED_TRACE((id + " " + layout->paperSizeId().value_or(QString())).toStdString());
            QRectF photos;
            for (const auto& frame : *layout->imageFrames())
                photos = photos.united(layout->vergeFrameWithImageFrame(*frame));
            const QRectF sheet(QPointF(0, 0), layout->size());
            ++layoutsChecked;
            if (borderless.contains(id)) {
                EXPECT_TRUE(photos.contains(sheet));
                continue;
            }
            ASSERT_NE(layout->vergeData(), nullptr);
            const double border = double(layout->vergeData()->width());
            for (const double white : {photos.left(), photos.top(), sheet.right() - photos.right(), sheet.bottom() - photos.bottom()}) {
                EXPECT_GE(white, border - 0.5);
                EXPECT_LE(white, border + 3.5);
            }
        }
    }
    EXPECT_EQ(layoutsChecked, 24);  // the six designs on their papers
}

// A design's catalogue picture is its page as the program draws it, the sample photo in its frames:
// the whole-sheet photo reaches every edge of the page, in the proportions of its first paper (L).
TEST_F(PackedContent, aDesignPictureIsItsPageWithThePhotoInItsFrames)
{
    const QImage picture(machineWide + "/templates/infofiles/LA_PRINT_BORDERLESS/LA_PRINT_101.png");
    ASSERT_FALSE(picture.isNull());
    constexpr int shadow = 4;  // the picture's shadow, right of and below the page
    const QRect page(0, 0, picture.width() - shadow, picture.height() - shadow);
    EXPECT_NEAR(double(page.width()) / page.height(), 1260.0 / 1800.0, 0.01);
    const int middle = page.center().y();
    for (const QPoint& point : {QPoint(page.left() + 1, middle), page.center(), QPoint(page.right() - 1, middle),
                                page.topLeft() + QPoint(1, 1), page.topRight() + QPoint(-1, 1),
                                page.bottomLeft() + QPoint(1, -1), page.bottomRight() + QPoint(-1, -1)}) {
        const QColor colour = picture.pixelColor(point);
        EXPECT_EQ(colour.alpha(), 255) << point.x() << "," << point.y();
        EXPECT_NE(colour.rgb(), QColor(Qt::white).rgb()) << point.x() << "," << point.y();
    }
}

TEST_F(PackedContent, stampsAndBackgroundsReadWithTheirPairsAndThumbnails)
{
    const QList<std::pair<QString, int>> types = {{"stamps", 60}, {"backgrounds", 40}};
    for (const auto& [type, least] : types) {
        SCOPED_TRACE(type.toStdString());
        int pictures = 0;
        for (const QJsonValue& value : readJson(machineWide + "/" + type + "/_info.json").value("categories").toArray()) {
            const QString id = value.toObject().value("id").toString();
            EXPECT_FALSE(nameIn(value.toObject().value("names").toArray(), "JA").isEmpty());
            for (const QJsonValue& object : value.toObject().value("objects").toArray()) {
                const QString name = object.toObject().value("fileName").toString();
                ++pictures;
                EXPECT_FALSE(QImage(machineWide + "/" + type + "/" + id + "/" + name).isNull()) << name.toStdString();
                EXPECT_FALSE(QImage(machineWide + "/" + type + "/infofiles/" + id + "/" + name).isNull());
                // A pattern's small variant differs in the third letter of its name.
                if (name.startsWith("bgL")) {
                    EXPECT_FALSE(QImage(machineWide + "/" + type + "/" + id + "/bgS" + name.mid(3)).isNull());
                }
            }
        }
        EXPECT_GE(pictures, least);
    }
}

// Two runs of the generator over the source write the same files with the same bytes, together
// under 60 MB: the build's own run, and one more here.
TEST(ContentGenerator, writesTheSameBytesOnEveryRunWithinItsBudget)
{
    QTemporaryDir again;
    TestUserFolders folders;
    QProcess generator;
    generator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    generator.start(QStringLiteral(CONTENT_GENERATOR), {QStringLiteral(CONTENT_SOURCE_DIR), again.path()});
    ASSERT_TRUE(generator.waitForFinished(240'000)) << "the generator did not finish within 240 s";
    ASSERT_EQ(generator.exitCode(), 0);
    qint64 bytes = 0;
    int files = 0;
    QDirIterator walk(again.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        QFile a(path);
        QFile b(share + path.mid(again.path().size()));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_TRUE(a.readAll() == b.readAll()) << path.toStdString();
        bytes += a.size();
        ++files;
    }
    EXPECT_GT(files, 300);
    EXPECT_LT(bytes, 60LL * 1024 * 1024);
    RecordProperty("content_bytes", QString::number(bytes).toStdString());
}

// The generator run on two days writes the same files: a design picture with a date caption shows
// the date of its photo, never the day it was drawn, and a packed design's entries carry one date
// and time in every zone (zip stores them without a zone). The runs are in time zones 26 hours
// apart, so that their dates differ at any moment, and write one purpose whose designs have date
// captions.
TEST(ContentGenerator, writesTheSameFilesOnAnyDayInAnyTimeZone)
{
    QTemporaryDir source;
    const QString purpose = QStringLiteral("/designs/CA_GREETING.json");
    ASSERT_TRUE(QDir().mkpath(source.filePath("designs")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CONTENT_SOURCE_DIR) + purpose, source.path() + purpose));
    QFile groups(source.filePath("groups.json"));
    ASSERT_TRUE(groups.open(QIODevice::WriteOnly) && groups.write(R"({"groups": []})") > 0);
    groups.close();
    QFile designs(source.path() + purpose);
    ASSERT_TRUE(designs.open(QIODevice::ReadOnly) && designs.readAll().contains(R"("kind": "date")"));

    TestUserFolders folders;
    QTemporaryDir written;
    // Each run's folder and its time zone (POSIX form: the hours to add to reach universal time).
    const std::pair<QString, QString> runsIn[]
        = {{written.filePath("west"), QStringLiteral("<-12>+12")}, {written.filePath("east"), QStringLiteral("<+14>-14")}};
    std::vector<std::unique_ptr<QProcess>> runs;
    for (const auto& [folder, zone] : runsIn) {
        auto& run = runs.emplace_back(std::make_unique<QProcess>());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TZ"), zone);
        run->setProcessEnvironment(environment);
        run->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run->start(QStringLiteral(CONTENT_GENERATOR), {source.path(), folder});
    }
    for (const auto& run : runs) {
        ASSERT_TRUE(run->waitForFinished(120'000)) << "the generator did not finish within 120 s";
        ASSERT_EQ(run->exitCode(), 0);
    }
    const QString& west = runsIn[0].first;
    const QString& east = runsIn[1].first;
    QStringList kinds;
    QDirIterator walk(west, QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        QFile a(path);
        QFile b(east + path.mid(west.size()));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_TRUE(a.readAll() == b.readAll()) << path.toStdString();
        kinds << QFileInfo(path).suffix();
    }
    EXPECT_GT(kinds.count(QStringLiteral("png")), 10);
    EXPECT_GT(kinds.count(QStringLiteral("lcpx")), 2);
}
