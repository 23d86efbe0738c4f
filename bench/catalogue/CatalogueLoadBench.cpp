// Loads a generated content root of 500 designs in 20 categories and builds the browser items of
// every category, in paired rounds beside the bare work underneath: parsing the same JSON, and a
// stat of each of the same thumbnails.
#include "BenchTiming.h"
#include "KRContentsLoad.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/stat.h>

namespace {

// 20 categories of 25 designs make the 500 that the comparison labels in main spell out as text,
// so a change to either count needs those labels changed too.
constexpr int categoryCount = 20;
constexpr int designsPerCategory = 25;
constexpr int rounds = 15;

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Opening a file for writing does not create its folders, so they are made first. A short
    // write ends the run, since both sides of each comparison depend on the complete tree.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// <root>/templates with its "_info.json", a thumbnail and a file per design.
void writeRoot(const QString& root)
{
    QImage thumbnail(120, 160, QImage::Format_RGB32);
    thumbnail.fill(QColor(200, 220, 240));
    QJsonArray categories;
    for (int c = 0; c < categoryCount; ++c) {
        // Numbers are zero-padded to a fixed width: category 3 is BENCH_03, and its design 7 is
        // BENCH_03_007.
        const QString id = QStringLiteral("BENCH_%1").arg(c, 2, 10, QLatin1Char('0'));
        QJsonArray objects;
        for (int d = 0; d < designsPerCategory; ++d) {
            const QString design = QStringLiteral("%1_%2").arg(id).arg(d, 3, 10, QLatin1Char('0'));
            // Thumbnails go under infofiles/<category id>, while the design files go under
            // <category id> directly. main rebuilds this same layout for its stat calls, so the
            // two must change together.
            const QString thumbnailPath = root + "/templates/infofiles/" + id + "/" + design + ".png";
            QDir().mkpath(QFileInfo(thumbnailPath).path());
            thumbnail.save(thumbnailPath);
            writeFile(root + "/templates/" + id + "/" + design + ".lcpx", "design");
            objects.append(QJsonObject{{"fileName", design + ".lcpx"},
                                       {"thumbnail", design + ".png"},
                                       {"paperSizeIds", QJsonArray{"A4", "LT"}},
                                       {"newContents", false}});
        }
        // Priorities run from 20 for the first category down to 1 for the last, so no two are
        // equal when the loader sorts by them.
        categories.append(QJsonObject{{"id", id},
                                      {"function", "LA"},
                                      {"priority", categoryCount - c},
                                      {"countries", QJsonArray()},
                                      {"names", QJsonArray{QJsonObject{{"lang", "EN"}, {"name", id}}}},
                                      {"root", true},
                                      {"objects", objects}});
    }
    writeFile(root + "/templates/_info.json", QJsonDocument(QJsonObject{{"version", 3}, {"categories", categories}}).toJson());
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    const QString root = QFileInfo(folder.path()).canonicalFilePath();
    writeRoot(root);

    // Declared outside the timed body because each load overwrites it and the second comparison
    // walks the categories left by the last one.
    KRManagePerContentsInfo::Categories loaded;
    comparePaired(
        "catalogue load, 500 designs in 20 categories", rounds,
        [&] {
            KRContentsLoad contents(root);
            contents.loadContentsWithRootPath(root);
            contents.sortCategoriesByPriority();
            loaded = contents.snapshot().templateContentsInfo->categories();
        },
        [&] {
            // A failed open needs no check of its own: it leaves an empty array, whose size 0
            // differs from 20 and ends the run.
            QFile file(root + "/templates/_info.json");
            file.open(QIODevice::ReadOnly);
            const QJsonArray categories = QJsonDocument::fromJson(file.readAll()).object().value("categories").toArray();
            if (categories.size() != categoryCount)
                qFatal("bare parse lost categories");
        });

    // The paths are gathered before timing starts, so the bare side pays for encoding and stat but
    // not for joining strings.
    QStringList thumbnails;
    for (const auto& category : loaded) {
        // This matches the files on disc only if contentsRootPath already ends in "/templates";
        // otherwise the first stat ends the run.
        for (const auto& object : category->objects())
            thumbnails << *category->contentsRootPath() + "/infofiles/" + *category->categoryId() + "/" + *object->thumbnail();
    }
    comparePaired(
        "browser items of every category (500 designs)", rounds,
        [&] {
            qsizetype items = 0;
            // The sizes are summed and checked against 20 × 25 = 500, so a round that built too
            // few items cannot pass as a fast one.
            for (const auto& category : loaded)
                items += KRManagePerContentsInfo::browserItemsWithCategory(*category).size();
            if (items != categoryCount * designsPerCategory)
                qFatal("built %lld items", static_cast<long long>(items));
        },
        [&] {
            for (const QString& thumbnail : thumbnails) {
                struct stat info;
                if (::stat(QFile::encodeName(thumbnail).constData(), &info) != 0 || !S_ISREG(info.st_mode))
                    qFatal("missing thumbnail %s", qPrintable(thumbnail));
            }
        });
    return 0;
}
