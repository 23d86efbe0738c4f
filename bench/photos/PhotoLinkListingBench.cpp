// Lists a folder of 20,000 pictures whose names are not UTF-8 (each reached through a readable
// link) beside the same folder with UTF-8 names, in paired rounds; then the time to the first turn
// of a listing, the end of the program's links after a listing, and the sweep of the links a
// killed run left.
#include "BenchTiming.h"
#include "KRPath.h"
#include "KRPhotoFolderListing.h"
#include "KRUndecodableNameLink.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int pictureCount = 20000;

QByteArray smallPicture()
{
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Writes the pictures "<stem> NNNNN.png" into the folder, the stem given by its bytes.
void writePictures(const QString& folder, const QByteArray& stem, const QByteArray& bytes)
{
    const QByteArray native = QFile::encodeName(folder);
    for (int index = 0; index < pictureCount; ++index) {
        const QByteArray path = native + '/' + stem + ' ' + QByteArray::number(index).rightJustified(5, '0') + ".png";
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != ssize_t(bytes.size()))
            qFatal("cannot write %s", path.constData());
        ::close(fd);
    }
}

qsizetype listed(const QString& folder)
{
    return KRPhotoFolderListing::listFolder(folder).size();
}

int foldersUnder(const QString& root)
{
    int folders = 0;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++folders;
    }
    return folders;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QTemporaryDir readable;
    QTemporaryDir undecodable;
    std::printf("writing 2 x %d pictures...\n", pictureCount);
    const QByteArray picture = smallPicture();
    writePictures(readable.path(), "Gr\xC3\xBCn L\xC3\xA4nd", picture);
    writePictures(undecodable.path(), "Gr\xFCn L\xE4nd", picture);

    // Each round of the undecodable names makes its links anew, as a new run would.
    const auto freshRun = [] { KRUndecodableNameLink::removeLinksOfThisProcess(); };
    const PairedFigures figures = comparePaired(
        "listing 20000 names", 5, [&] { listed(undecodable.path()); }, [&] { listed(readable.path()); }, freshRun);
    printComparisonSeconds("listing 20000 names that are not UTF-8 against UTF-8 names (medians)", figures.projectSeconds,
                           figures.peerSeconds);
    printGoal("listing names that are not UTF-8", figures.ratioMedian, 2.0);

    freshRun();
    double firstTurn = 0;
    int turns = 0;
    qsizetype items = 0;
    QElapsedTimer timer;
    timer.start();
    KRPhotoFolderListing::listFolder(undecodable.path(),
                                     [&](const QList<KRImageBrowserItem>& batch) {
                                         if (turns++ == 0)
                                             firstTurn = double(timer.nsecsElapsed()) / 1e9;
                                         items += batch.size();
                                     },
                                     {});
    const double whole = double(timer.nsecsElapsed()) / 1e9;
    std::printf("first turn of the listing after %.3f s (%d turns, %lld items, whole listing %.3f s)\n", firstTurn, turns,
                static_cast<long long>(items), whole);
    std::printf("folders under the private root after listing: %d\n", foldersUnder(KRPath::privateTemporaryRoot()));
    const double quit = secondsOf([] { KRUndecodableNameLink::removeLinksOfThisProcess(); });
    std::printf("end of the program's links after listing 20000: %.3f s, folders left: %d\n", quit,
                foldersUnder(KRPath::privateTemporaryRoot()));

    // A killed run: a child lists and ends without a word; the sweep takes its links.
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        KRPhotoFolderListing::listFolder(undecodable.path());
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const double sweep = secondsOf([] { KRPath::removeStaleTemporaryFolders(); });
    std::printf("sweep of a killed run's %d links: %.3f s (%.0f entries/s), folders left: %d\n", pictureCount, sweep,
                pictureCount / sweep, foldersUnder(KRPath::privateTemporaryRoot()));
    // The temporary folder's own clean-up cannot name the files of undecodable names.
    KRPath::removeTreeUntil(undecodable.path(), QDeadlineTimer(QDeadlineTimer::Forever));
    return 0;
}
