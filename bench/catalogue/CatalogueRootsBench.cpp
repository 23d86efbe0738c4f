// Loads a content root whose "templates" list holds 5,000 to 50,000 root categories (and a child
// category for every tenth root) and prints the time per size, and how it grows from one size to
// the next beside what n log n growth would be.
#include "BenchTiming.h"
#include "KRContentsLoad.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>


namespace {

QJsonObject category(const QString& id, bool root, const QJsonArray& subids)
{
    return QJsonObject{{"id", id},
                       {"function", "LA"},
                       {"priority", 1},
                       {"names", QJsonArray{QJsonObject{{"lang", "EN"}, {"name", id}}}},
                       {"root", root},
                       {"subids", subids},
                       {"objects", QJsonArray()}};
}

void writeRoot(const QString& root, int roots)
{
    QJsonArray categories;
    for (int index = 0; index < roots; ++index) {
        const QString id = QStringLiteral("ROOT_%1").arg(index);
        const QString child = QStringLiteral("CHILD_%1").arg(index);
        categories.append(category(id, true, index % 10 == 0 ? QJsonArray{child} : QJsonArray()));
        if (index % 10 == 0)
            categories.append(category(child, false, QJsonArray()));
    }
    QDir().mkpath(root + "/templates");
    QFile file(root + "/templates/_info.json");
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the catalogue");
    file.write(QJsonDocument(QJsonObject{{"version", 3}, {"categories", categories}}).toJson(QJsonDocument::Compact));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    measureGrowth("catalogue root categories", {5000, 10000, 20000, 50000}, [](int roots) {
        QTemporaryDir folder;
        writeRoot(folder.path(), roots);
        qsizetype loaded = 0;
        const double milliseconds = medianMilliseconds(3, [&] {
            KRContentsLoad contents(folder.path());
            contents.loadContentsWithRootPath(folder.path());
            loaded = contents.snapshot().templateContentsInfo->categories().size();
        });
        if (loaded != roots)
            qFatal("loaded %lld of %d roots", static_cast<long long>(loaded), roots);
        return milliseconds;
    });
    return 0;
}
