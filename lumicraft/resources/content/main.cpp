// Writes the built-in content of the application into a "share" folder: the application resources
// (<share>/lumicraft) and the machine-wide template folder (<share>/VARNEL/Lumicraft/Template), with
// every design packed by the template model's own writer and every picture drawn here.
#include "ContentPictures.h"

#include "KRArchiveTool.h"
#include "KRFileUtils.h"
#include "KRTemplateInfo.h"
#include "KRTemplateUtility.h"
#include "KRUnits.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QPainter>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

struct Paper
{
    const char* shortName;
    double widthMillimetres;
    double heightMillimetres;
    QSizeF size() const
    {
        return {KRUnits::printUnitsFromMillimetres(widthMillimetres), KRUnits::printUnitsFromMillimetres(heightMillimetres)};
    }
    // A portrait layout of the paper, without frames.
    std::shared_ptr<KRTemplatePaperSizeObject> layout() const
    {
        auto layout = std::make_shared<KRTemplatePaperSizeObject>();
        layout->setPaperSizeId(QString(shortName));
        layout->setSize(size());
        return layout;
    }
    // The area frames are placed in, as the template model computes it.
    QSizeF printable() const { return layout()->applicationPaperSize(); }
};

const Paper a4{"A4", 210, 297};
const Paper letter{"LT", 215.9, 279.4};
const Paper photo3R{"LB", 88.9, 127};
const Paper photo4R{"KG", 101.6, 152.4};

// Frames as fractions of the printable area.
using Frames = QList<QRectF>;

struct Design
{
    const char* id;
    Frames frames;
};

struct Category
{
    const char* id;
    const char* function;
    int priority;
    bool root;
    QStringList subids;
    const char* nameEN;
    const char* nameJA;
    int motif;
    QColor accent;
    QList<Paper> papers;
    QList<Design> designs;
};

Frames grid(int columns, int rows, double gap)
{
    Frames frames;
    const double w = (1.0 - gap * (columns + 1)) / columns;
    const double h = (1.0 - gap * (rows + 1)) / rows;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            frames.append(QRectF(gap + column * (w + gap), gap + row * (h + gap), w, h));
    }
    return frames;
}

// ID photos of the given size in millimetres, in rows on the paper.
Frames idPhotos(const Paper& paper, double widthMillimetres, double heightMillimetres, int count)
{
    const QSizeF printable = paper.printable();
    const double w = KRUnits::printUnitsFromMillimetres(widthMillimetres) / printable.width();
    const double h = KRUnits::printUnitsFromMillimetres(heightMillimetres) / printable.height();
    const int columns = std::max(1, int((1.0 - 0.04) / (w + 0.04)));
    Frames frames;
    for (int i = 0; i < count; ++i)
        frames.append(QRectF(0.04 + (i % columns) * (w + 0.04), 0.04 + (i / columns) * (h + 0.04), w, h));
    return frames;
}

const QList<Category>& templateCategories()
{
    static const QList<Category> categories = {
        {"LA_SP",
         "LA",
         1,
         true,
         {},
         "Screen clip",
         "画面クリップ",
         6,
         QColor(90, 140, 200),
         {a4, letter},
         {{"LA_SP_001", {QRectF(0.08, 0.08, 0.84, 0.84)}}}},
        {"LA_PHOTO",
         "LA",
         2,
         true,
         {"LA_PHOTO_SINGLE", "LA_PHOTO_MULTI"},
         "Photo layouts",
         "写真レイアウト",
         0,
         QColor(90, 170, 120),
         {a4, letter},
         {}},
        {"LA_PHOTO_SINGLE",
         "LA",
         1,
         false,
         {},
         "One photo",
         "1枚",
         0,
         QColor(90, 170, 120),
         {a4, letter},
         {{"LA_PHOTO_101", {QRectF(0.05, 0.05, 0.9, 0.9)}}, {"LA_PHOTO_102", {QRectF(0.12, 0.1, 0.76, 0.6)}}}},
        {"LA_PHOTO_MULTI",
         "LA",
         2,
         false,
         {},
         "Several photos",
         "複数枚",
         1,
         QColor(90, 170, 120),
         {a4, letter},
         {{"LA_PHOTO_201", grid(1, 2, 0.04)}, {"LA_PHOTO_202", grid(2, 2, 0.04)}, {"LA_PHOTO_203", grid(2, 3, 0.04)}}},
        {"LA_FL",
         "LA",
         3,
         true,
         {},
         "Free layout",
         "フリーレイアウト",
         2,
         QColor(200, 150, 90),
         {a4, letter},
         {{"LA_FL_001", {}}}},
        {"IP_PHOTO",
         "IP",
         4,
         true,
         {},
         "ID photos",
         "証明写真",
         3,
         QColor(120, 120, 190),
         {photo3R, photo4R},
         {{"IP_PHOTO_001", {}}, {"IP_PHOTO_002", {}}}},
    };
    return categories;
}

Frames framesOf(const Design& design, const Paper& paper)
{
    if (QString(design.id) == QLatin1String("IP_PHOTO_001"))
        return idPhotos(paper, 30, 40, 2);
    if (QString(design.id) == QLatin1String("IP_PHOTO_002"))
        return idPhotos(paper, 24, 30, 4);
    return design.frames;
}

// Frames in print units of the printable area.
QList<QRectF> printFrames(const Frames& fractions, const Paper& paper)
{
    const QSizeF printable = paper.printable();
    QList<QRectF> frames;
    for (const QRectF& f : fractions)
        frames.append(QRectF(f.left() * printable.width(), f.top() * printable.height(), f.width() * printable.width(),
                             f.height() * printable.height()));
    return frames;
}

class ContentWriter
{
public:
    explicit ContentWriter(const QString& share)
        : mShare(share)
    {
    }

    bool write()
    {
        // Other base templates of the share folder are packed by the build beside these.
        const QString baseTemplates = mShare + QStringLiteral("/lumicraft/templates/BaseTemplate");
        const QString machineWide = mShare + QStringLiteral("/VARNEL/Lumicraft/Template");
        for (const QString& path : {baseTemplates, machineWide})
            QDir(path).removeRecursively();
        return writeBaseTemplate(baseTemplates) && writeTemplates(machineWide + "/templates")
            && writeGroups(machineWide + "/templates") && writeStamps(machineWide + "/stamps")
            && writeBackgrounds(machineWide + "/backgrounds");
    }

private:
    bool fail(const QString& what)
    {
        QTextStream(stderr) << "content generator: cannot write " << what << "\n";
        return false;
    }

    bool savePNG(const QImage& image, const QString& path)
    {
        return (QDir().mkpath(QFileInfo(path).path()) && KRFileUtils::writePNGImage(image, path)) || fail(path);
    }

    bool saveJson(const QJsonObject& dictionary, const QString& path)
    {
        return (QDir().mkpath(QFileInfo(path).path()) && KRFileUtils::saveJsonWithDictionaryData(dictionary, path))
            || fail(path);
    }

    // A template archive: the record's "_info.json" packed by the checked zip runner.
    bool writeTemplate(const QString& id, const char* function, const QList<Paper>& papers,
                       const std::function<Frames(const Paper&)>& frames, const QString& archive)
    {
        KRTemplateInfo info;
        info.setTemplateId(id);
        info.setVersion(3);
        info.setThumbnail(id + QStringLiteral(".png"));
        info.setFunction(KRTemplateUtility::convertFunctionWithStringValue(QString(function)));
        KRRecordList<KRTemplatePaperSizeObject> layouts;
        for (const Paper& paper : papers) {
            auto layout = paper.layout();
            KRRecordList<KRTemplateImageFrame> imageFrames;
            qint64 index = 1;
            for (const QRectF& rect : printFrames(frames(paper), paper)) {
                auto frame = std::make_shared<KRTemplateImageFrame>();
                frame->setTopleft(rect.topLeft());
                frame->setSize(rect.size());
                frame->setDefaultTopleft(rect.topLeft());
                frame->setDefaultSize(rect.size());
                frame->setIndex(index);
                frame->setZindex(index++);
                imageFrames.append(frame);
            }
            layout->setImageFrames(imageFrames);
            layout->setImageFramesMatrix();
            layouts.append(layout);
        }
        info.setPaperSizeList(layouts);
        QTemporaryDir staging;
        return (staging.isValid() && QDir().mkpath(QFileInfo(archive).path())
                && KRFileUtils::saveJsonWithDictionaryData(info.dictionaryRepresentation(), staging.filePath("_info.json"))
                && KRArchiveTool().zip(archive, staging.path()))
            || fail(archive);
    }

    bool writeBaseTemplate(const QString& folder)
    {
        return writeTemplate(
            QStringLiteral("CustomBaseTemplate"), "IP", {photo3R, photo4R}, [](const Paper&) { return Frames(); },
            folder + QStringLiteral("/CustomBaseTemplate.lcpx"));
    }

    static QJsonArray names(const char* en, const char* ja)
    {
        return {QJsonObject{{"lang", "EN"}, {"name", QString::fromUtf8(en)}},
                QJsonObject{{"lang", "JA"}, {"name", QString::fromUtf8(ja)}}};
    }

    // The category entry with its pictures written into infofiles/<id>.
    bool categoryEntry(const QString& typeFolder, const Category& category, const QJsonArray& objects, QJsonObject& entry)
    {
        const QString info = typeFolder + QStringLiteral("/infofiles/") + category.id;
        if (!savePNG(ContentPictures::categoryIcon(category.motif, category.accent), info + "/icon.png")
            || !savePNG(ContentPictures::sampleImage(category.motif, category.accent), info + "/sample.png"))
            return false;
        entry = {{"id", category.id},
                 {"function", category.function},
                 {"priority", category.priority},
                 {"countries", QJsonArray()},
                 {"names", names(category.nameEN, category.nameJA)},
                 {"thumbnail", "icon.png"},
                 {"sampleImage", "sample.png"},
                 {"root", category.root},
                 {"newContents", false},
                 {"objects", objects}};
        if (!category.subids.isEmpty())
            entry.insert("subids", QJsonArray::fromStringList(category.subids));
        return true;
    }

    bool writeTemplates(const QString& folder)
    {
        QJsonArray categories;
        for (const Category& category : templateCategories()) {
            QJsonArray objects;
            QStringList papers;
            for (const Paper& paper : category.papers)
                papers.append(paper.shortName);
            for (const Design& design : category.designs) {
                const QString id = design.id;
                const auto frames = [&design](const Paper& paper) { return framesOf(design, paper); };
                const Paper& shown = category.papers.first();
                if (!writeTemplate(id, category.function, category.papers, frames,
                                   folder + "/" + category.id + "/" + id + ".lcpx")
                    || !savePNG(ContentPictures::designThumbnail(shown.printable(), printFrames(frames(shown), shown),
                                                                 category.accent, 240),
                                folder + "/infofiles/" + category.id + "/" + id + ".png"))
                    return false;
                objects.append(QJsonObject{{"fileName", id + ".lcpx"},
                                           {"thumbnail", id + ".png"},
                                           {"paperSizeIds", QJsonArray::fromStringList(papers)},
                                           {"newContents", false}});
            }
            QJsonObject entry;
            if (!categoryEntry(folder, category, objects, entry))
                return false;
            categories.append(entry);
        }
        return saveJson({{"version", 3}, {"categories", categories}}, folder + "/_info.json");
    }

    bool writeGroups(const QString& folder)
    {
        const QJsonArray groups = {
            QJsonObject{{"key", "all"},
                        {"names", names("All purposes", "すべて")},
                        {"countries", QJsonArray()},
                        {"priority", 1},
                        {"categories", QJsonArray()}},
            QJsonObject{{"key", "idphoto"},
                        {"names", names("ID photos", "証明写真")},
                        {"countries", QJsonArray()},
                        {"priority", 2},
                        {"categories", QJsonArray{"IP_PHOTO"}}},
        };
        return saveJson({{"formatVersion", 1}, {"version", 1}, {"categoryGroups", groups}},
                        folder + "/_categoryGroupInfo.json");
    }

    // A type folder of pictures: one category whose objects are the images, with thumbnails.
    bool writePictures(const QString& folder, const Category& category, const QStringList& files,
                       const std::function<QImage(int)>& draw)
    {
        QJsonArray objects;
        for (int i = 0; i < files.size(); ++i) {
            const QImage picture = draw(i);
            if (!savePNG(picture, folder + "/" + category.id + "/" + files.at(i))
                || !savePNG(picture.scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                            folder + "/infofiles/" + category.id + "/" + files.at(i)))
                return false;
            objects.append(QJsonObject{{"fileName", files.at(i)}, {"thumbnail", files.at(i)}, {"newContents", false}});
        }
        QJsonObject entry;
        return categoryEntry(folder, category, objects, entry)
            && saveJson({{"version", 3}, {"categories", QJsonArray{entry}}}, folder + "/_info.json");
    }

    bool writeStamps(const QString& folder)
    {
        const Category stamps{"ST_BASIC", "LA", 1, true, {}, "Basic stamps", "基本スタンプ", 4, QColor(230, 150, 60), {}, {}};
        return writePictures(folder, stamps, {"star.png", "heart.png", "flower.png", "sun.png"},
                             [](int kind) { return ContentPictures::stamp(kind, 512); });
    }

    bool writeBackgrounds(const QString& folder)
    {
        const Category patterns{"BG_BASIC", "LA", 1, true, {}, "Patterns", "パターン", 5, QColor(110, 160, 200), {}, {}};
        return writePictures(folder, patterns, {"stripes.png", "dots.png", "soft.png"},
                             [](int kind) { return ContentPictures::background(kind, QSize(1000, 1414)); });
    }

    QString mShare;
};

// Every picture of the written content on one sheet, for a person to look at.
bool writeContactSheet(const QString& share, const QString& target)
{
    QList<QImage> pictures;
    QDirIterator files(share + QStringLiteral("/VARNEL"), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        pictures.append(QImage(files.next()));
    constexpr int cell = 180;
    constexpr int columns = 8;
    QImage sheet(columns * cell, int((pictures.size() + columns - 1) / columns) * cell, QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter painter(&sheet);
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const QImage scaled = pictures[i].scaled(cell - 10, cell - 10, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(int(i % columns) * cell + 5, int(i / columns) * cell + 5, scaled);
    }
    painter.end();
    return sheet.save(target);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2 && arguments.size() != 3) {
        QTextStream(stderr) << "usage: " << arguments.value(0) << " <share folder> [contact sheet.png]\n";
        return 2;
    }
    const QString share = QDir(arguments.at(1)).absolutePath();
    if (!ContentWriter(share).write())
        return 1;
    return arguments.size() == 2 || writeContactSheet(share, arguments.at(2)) ? 0 : 1;
}
