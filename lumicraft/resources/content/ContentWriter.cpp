#include "ContentWriter.h"

#include "ContentPictures.h"
#include "DesignBuilder.h"
#include "DesignThumbnail.h"
#include "KRFileUtils.h"
#include "KRZipWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int thumbnailHeight = 240;
// The photo in the frames of design pictures: a 3:2 landscape, large enough for a picture of the page.
const QSize samplePhotoSize(600, 400);
constexpr int pictureThumbnailSide = 160;
constexpr int catalogueStampSide = 512;
constexpr int catalogueTileSideL = 384;
constexpr int catalogueTileSideS = 192;
const QSize backgroundPage(992, 1403);

// The content's bytes never depend on the day or the time zone it is written in: every entry of a
// packed archive carries one fixed date and time, and the sample photo one fixed date, the one the
// design pictures with a date caption show. Both are local times: zip stores an entry's date and
// time without a zone, as the writer reads them from the file's time in the run's zone, so a file
// dated midnight there is stored as midnight in every zone; the photo's noon keeps its day the same
// in every zone.
const QDate contentDate(2026, 1, 1);
const QDateTime archiveTime(contentDate, QTime(0, 0));
const QDateTime samplePhotoTime(contentDate, QTime(12, 0));

bool setFixedTime(const QString& path, const QDateTime& time)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime)
        && file.setFileTime(time, QFileDevice::FileAccessTime);
}

// An archive entry stores its file's mode too: one fixed mode, whatever the build's umask.
bool setFixedTimeAndMode(const QString& path, const QDateTime& time)
{
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)
        && setFixedTime(path, time);
}

QJsonArray stringArray(const QStringList& list)
{
    return QJsonArray::fromStringList(list);
}

}  // namespace

ContentWriter::ContentWriter(const ContentSource& source, const QString& share)
    : mSource(source)
    , mShare(share)
{
}

bool ContentWriter::write()
{
    const QString machineWide = mShare + QStringLiteral("/VARNEL/Lumicraft/Template");
    QDir(machineWide).removeRecursively();
    return writeBaseTemplate() && writeTemplates(machineWide + QStringLiteral("/templates"))
        && writeGroups(machineWide + QStringLiteral("/templates"))
        && writePictures(machineWide + QStringLiteral("/stamps"), mSource.stamps, false)
        && writePictures(machineWide + QStringLiteral("/backgrounds"), mSource.backgrounds, true);
}

bool ContentWriter::fail(const QString& what)
{
    QTextStream(stderr) << "content generator: " << what << "\n";
    return false;
}

bool ContentWriter::savePNG(const QImage& image, const QString& path)
{
    return (QDir().mkpath(QFileInfo(path).path()) && KRFileUtils::writePNGImage(image, path))
        || fail(QStringLiteral("cannot write ") + path);
}

bool ContentWriter::saveJson(const QJsonObject& dictionary, const QString& path)
{
    return (QDir().mkpath(QFileInfo(path).path()) && KRFileUtils::saveJsonWithDictionaryData(dictionary, path))
        || fail(QStringLiteral("cannot write ") + path);
}

// A template archive: the record's "_info.json" and the pictures it names, staged in the folder
// (which stays, with what the archive holds) and packed from there in the order of their names by
// the in-process zip writer, which stores each entry's time only as zip's zone-free date and time.
bool ContentWriter::packArchive(const QJsonObject& info, const QMap<QString, QImage>& files, const QTemporaryDir& staging,
                                const QString& archive)
{
    if (!staging.isValid() || !QDir().mkpath(QFileInfo(archive).path())
        || !KRFileUtils::saveJsonWithDictionaryData(info, staging.filePath(QStringLiteral("_info.json"))))
        return fail(QStringLiteral("cannot stage ") + archive);
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (!KRFileUtils::writePNGImage(it.value(), staging.filePath(it.key())))
            return fail(QStringLiteral("cannot stage ") + it.key() + QStringLiteral(" of ") + archive);
    }
    const QStringList names = QDir(staging.path()).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (!setFixedTimeAndMode(staging.filePath(name), archiveTime))
            return fail(QStringLiteral("cannot set the time of ") + name);
    }
    QFile::remove(archive);
    QFile file(archive);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write ") + archive);
    KRZipWriter writer(file.handle());
    for (const QString& name : names) {
        if (!writer.addFile(name, staging.filePath(name)))
            return fail(QStringLiteral("cannot pack ") + name + QStringLiteral(" into ") + archive);
    }
    return writer.finish() || fail(QStringLiteral("cannot pack ") + archive);
}

// The design the ID-photo editor starts custom designs from: the L and KG papers without frames.
bool ContentWriter::writeBaseTemplate()
{
    const QString folder = mShare + QStringLiteral("/lumicraft/templates/BaseTemplate");
    QDir(folder).removeRecursively();
    const SourceCategory base{QStringLiteral("BaseTemplate"), QStringLiteral("IP"), 0, false, {}, {}, {}, QColor(), {}};
    const SourceDesign design{QStringLiteral("CustomBaseTemplate"),
                              {},
                              {QStringLiteral("LB"), QStringLiteral("KG")},
                              KROrientation::portrait,
                              {},
                              {}};
    QString error;
    const auto built = DesignBuilder(base, design).build(error);
    const QTemporaryDir staging;
    return (built || fail(error))
        && packArchive(built->info->dictionaryRepresentation(), built->files, staging,
                       folder + QStringLiteral("/CustomBaseTemplate.lcpx"));
}

bool ContentWriter::categoryEntry(const QString& typeFolder, const QString& id, const QString& function,
                                  const LocalNames& names, const QString& motif, const QColor& accent, QJsonObject& entry)
{
    const QString info = typeFolder + QStringLiteral("/infofiles/") + id;
    if (!savePNG(ContentPictures::categoryIcon(motif, accent), info + QStringLiteral("/icon.png"))
        || !savePNG(ContentPictures::sampleImage(motif, accent), info + QStringLiteral("/sample.png")))
        return false;
    entry = {{"id", id},
             {"function", function},
             {"priority", 0},
             {"countries", QJsonArray()},
             {"names", names.catalogueNames()},
             {"thumbnail", "icon.png"},
             {"sampleImage", "sample.png"},
             {"root", true},
             {"newContents", false},
             {"objects", QJsonArray()}};
    return true;
}

bool ContentWriter::writeTemplates(const QString& folder)
{
    QTemporaryDir photos;
    QJsonArray categories;
    for (const SourceCategory& category : mSource.categories) {
        const QString photo = photos.filePath(category.id + QStringLiteral(".png"));
        if (!photos.isValid()
            || !KRFileUtils::writePNGImage(ContentPictures::samplePhoto(category.accent, samplePhotoSize), photo)
            || !setFixedTime(photo, samplePhotoTime))
            return fail(QStringLiteral("cannot write the sample photo of ") + category.id);
        QJsonArray objects;
        for (const SourceDesign& design : category.designs) {
            QString error;
            const auto built = DesignBuilder(category, design).build(error);
            if (!built)
                return fail(error);
            const QString archive = folder + QLatin1Char('/') + category.id + QLatin1Char('/') + design.id + QStringLiteral(".lcpx");
            const QTemporaryDir staging;
            if (!packArchive(built->info->dictionaryRepresentation(), built->files, staging, archive))
                return false;
            const QImage picture = designThumbnail(staging.path(), design.papers.first(), photo, thumbnailHeight);
            const QString thumbnail = design.id + QStringLiteral(".png");
            if (picture.isNull())
                return fail(QStringLiteral("cannot draw the page of ") + archive);
            if (!savePNG(picture, folder + QStringLiteral("/infofiles/") + category.id + QLatin1Char('/') + thumbnail))
                return false;
            objects.append(QJsonObject{{"fileName", design.id + QStringLiteral(".lcpx")},
                                       {"thumbnail", thumbnail},
                                       {"names", design.names.catalogueNames()},
                                       {"paperSizeIds", stringArray(design.papers)},
                                       {"newContents", false}});
        }
        QJsonObject entry;
        if (!categoryEntry(folder, category.id, category.function, category.names, category.motif, category.accent, entry))
            return false;
        entry.insert(QStringLiteral("priority"), category.priority);
        entry.insert(QStringLiteral("root"), category.root);
        entry.insert(QStringLiteral("objects"), objects);
        if (!category.subids.isEmpty())
            entry.insert(QStringLiteral("subids"), stringArray(category.subids));
        categories.append(entry);
    }
    return saveJson({{"version", 3}, {"categories", categories}}, folder + QStringLiteral("/_info.json"));
}

bool ContentWriter::writeGroups(const QString& folder)
{
    QJsonArray groups;
    for (const SourceGroup& group : mSource.groups)
        groups.append(QJsonObject{{"key", group.key},
                                  {"names", group.names.catalogueNames()},
                                  {"countries", QJsonArray()},
                                  {"priority", group.priority},
                                  {"categories", stringArray(group.categories)}});
    return saveJson({{"formatVersion", 1}, {"version", 1}, {"categoryGroups", groups}},
                    folder + QStringLiteral("/_categoryGroupInfo.json"));
}

// A type folder of pictures: per category its pictures with thumbnails. A background pattern is a
// tile in two sizes whose names differ in their third letter (L or S); the catalogue lists the L one.
bool ContentWriter::writePictures(const QString& folder, const QList<PictureCategory>& categories, bool backgrounds)
{
    QJsonArray entries;
    int priority = 1;
    for (const PictureCategory& category : categories) {
        const bool pattern = category.form == QLatin1String("pattern");
        const QString prefix = !backgrounds ? QString() : pattern ? QStringLiteral("bgL") : QStringLiteral("bgI");
        QJsonArray objects;
        for (const QString& motif : category.motifs) {
            for (const auto& [colourway, colours] : category.colourways) {
                const QString name = prefix + motif + QLatin1Char('_') + colourway + QStringLiteral(".png");
                QImage picture;
                if (!backgrounds)
                    picture = ContentPictures::stamp(motif, colours, catalogueStampSide);
                else if (pattern)
                    picture = ContentPictures::patternTile(motif, colours, catalogueTileSideL);
                else
                    picture = ContentPictures::backgroundPicture(motif, colours, backgroundPage);
                const QString files = folder + QLatin1Char('/') + category.id + QLatin1Char('/');
                if (!savePNG(picture, files + name)
                    || (pattern
                        && !savePNG(ContentPictures::patternTile(motif, colours, catalogueTileSideS),
                                    files + QStringLiteral("bgS") + name.mid(3)))
                    || !savePNG(picture.scaled(pictureThumbnailSide, pictureThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                                folder + QStringLiteral("/infofiles/") + category.id + QLatin1Char('/') + name))
                    return false;
                objects.append(QJsonObject{{"fileName", name}, {"thumbnail", name}, {"newContents", false}});
            }
        }
        QJsonObject entry;
        if (!categoryEntry(folder, category.id, QStringLiteral("LA"), category.names, category.motif, category.accent, entry))
            return false;
        entry.insert(QStringLiteral("priority"), priority++);
        entry.insert(QStringLiteral("objects"), objects);
        entries.append(entry);
    }
    return saveJson({{"version", 3}, {"categories", entries}}, folder + QStringLiteral("/_info.json"));
}
