// Writes the built-in content of the application into a "share" folder from the design source
// folder, and on request contact sheets of every design, stamp and background for a person to
// look at.
#include "ContentSource.h"
#include "ContentWriter.h"
#include "KRAddressBookStoreServices.h"
#include "KRAddressDataManager.h"
#include "KRPagesStartup.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Every catalogue picture of the written content (design thumbnails, stamps, backgrounds, icons)
// on sheets of 80 a person can look at, in the order of their paths: "<stem>-1.png", "<stem>-2.png" ...
bool writeContactSheets(const QString& share, const QString& target)
{
    QStringList paths;
    QDirIterator files(share + QStringLiteral("/VARNEL"), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(QLatin1String("/infofiles/")))
            paths.append(path);
    }
    paths.sort();
    constexpr int cell = 200;
    constexpr int columns = 10;
    constexpr int rows = 8;
    const QString stem = target.endsWith(QLatin1String(".png")) ? target.chopped(4) : target;
    for (qsizetype first = 0, sheetNumber = 1; first < paths.size(); first += columns * rows, ++sheetNumber) {
        QImage sheet(columns * cell, rows * cell, QImage::Format_RGB32);
        sheet.fill(QColor(128, 128, 128));
        QPainter painter(&sheet);
        for (qsizetype i = first; i < std::min(paths.size(), first + columns * rows); ++i) {
            const qsizetype at = i - first;
            const QImage scaled = QImage(paths[i]).scaled(cell - 8, cell - 8, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(int(at % columns) * cell + 4, int(at / columns) * cell + 4, scaled);
        }
        painter.end();
        if (!sheet.save(stem + QLatin1Char('-') + QString::number(sheetNumber) + QStringLiteral(".png")))
            return false;
    }
    return true;
}

// The page classes keep unpacked designs, photo copies and settings in the user's folders: the
// generator gives them folders of its own, so a build neither reads the user's settings nor leaves
// anything behind.
void useOwnUserFolders(const QTemporaryDir& folders)
{
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = folders.filePath(QString::fromLatin1(variable));
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(folder));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir userFolders;
    if (!userFolders.isValid())
        return 1;
    useOwnUserFolders(userFolders);
    // Design pictures are drawn by the program's page classes, their texts laid out with the
    // installed fonts; no window is opened.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    KRPagesStartup::installServices();
    // Postcard designs draw their address sides with the address book's fonts, as the program
    // does: the book is the one of the generator's own user folders, empty.
    KRAddressStoreServices::install(std::make_shared<KRAddressBookStoreServices>(KRAddressDataManager::sharedManager()));
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3 && arguments.size() != 4) {
        QTextStream(stderr) << "usage: " << arguments.value(0) << " <design source folder> <share folder> [contact sheets.png]\n";
        return 2;
    }
    QString error;
    const auto source = ContentSource::read(arguments.at(1), error);
    if (!source) {
        QTextStream(stderr) << "content generator: " << error << "\n";
        return 1;
    }
    const QString share = QDir(arguments.at(2)).absolutePath();
    if (!ContentWriter(*source, share).write())
        return 1;
    return arguments.size() == 3 || writeContactSheets(share, arguments.at(3)) ? 0 : 1;
}
