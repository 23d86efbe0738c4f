// Reads a category of 50,000 designs listed in two content roots (the second listing merges into
// the first, as a downloaded folder does into the shipped one) against reading it from one root.
// Paired rounds; the ratio is what the second listing costs, in time linear in its designs.
#include "BenchTiming.h"
#include "KRContentsLoad.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

constexpr int designCount = 50000;
constexpr int rounds = 5;

// <root>/templates/_info.json with one root category of the designs; the files need not exist.
void writeRoot(const QString& root)
{
    QJsonArray objects;
    for (int d = 0; d < designCount; ++d) {
        const QString design = QStringLiteral("BENCH_%1").arg(d, 5, 10, QLatin1Char('0'));
        objects.append(QJsonObject{{"fileName", design + ".lcpx"},
                                   {"thumbnail", design + ".png"},
                                   {"paperSizeIds", QJsonArray{"A4", "LT"}},
                                   {"newContents", false}});
    }
    const QJsonObject category{{"id", "BENCH"}, {"function", "LA"},
                               {"priority", 1}, {"names", QJsonArray{QJsonObject{{"lang", "EN"}, {"name", "Bench"}}}},
                               {"root", true},  {"objects", objects}};
    QDir().mkpath(root + "/templates");
    QFile file(root + "/templates/_info.json");
    const QByteArray bytes = QJsonDocument(QJsonObject{{"version", 3}, {"categories", QJsonArray{category}}}).toJson();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
}

// Loads the roots into one catalogue and checks that the category holds every design once.
void readCategory(const QStringList& roots)
{
    KRContentsLoad contents(roots.first());
    for (const QString& root : roots)
        contents.loadContentsWithRootPath(root);
    const auto& categories = contents.snapshot().templateContentsInfo->categories();
    if (categories.size() != 1 || categories.first()->objects().size() != designCount)
        qFatal("the category was not read whole");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    const QString first = QFileInfo(folder.path()).canonicalFilePath() + "/first";
    const QString second = QFileInfo(folder.path()).canonicalFilePath() + "/second";
    writeRoot(first);
    writeRoot(second);
    const PairedFigures figures = pairedRounds(
        rounds, [&] { return secondsOf([&] {
                          readCategory({first, second});
                      }); },
        [&] { return secondsOf([&] { readCategory({first}); }); });
    printComparisonSeconds("category of 50,000 designs listed twice vs once", figures.projectSeconds, figures.peerSeconds);
    return 0;
}
