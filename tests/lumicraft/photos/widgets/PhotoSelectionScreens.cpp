// Pictures of the photo selection window for people to look at: a Pictures folder of 100 photos
// taken over three days, five of them chosen, sorted by name and by date (where one day ends). The
// folder also holds files a listing must pass over without waiting or failing: a FIFO and a text
// file named like photos and a link looping back to the folder; and a photo whose name is not
// valid UTF-8, which is offered like the others.
//   QT_QPA_PLATFORM=offscreen photoselection_screenshots <folder>

#include "KRApplicationShellStandIn.h"
#include "KRConfig.h"
#include "KRImageData.h"
#include "KRPhotoManager.h"
#include "KRPhotoSelectionFolderOutlineViewController.h"
#include "KRPhotoSelectionImageBrowserController.h"
#include "KRPhotoSelectionWindowController.h"
#include "KRThumbnailLoader.h"
#include "PictureProgram.h"
#include "WaitFor.h"
#include "WidgetPicture.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int photoCount = 100;

// A photo of its own colour with its number on it; every fourth one upright.
void writePhoto(const QString& path, int number, const QDateTime& taken)
{
    const bool portrait = number % 4 == 0;
    QImage image(portrait ? QSize(600, 800) : QSize(800, 600), QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor::fromHsv(number * 29 % 360, 120, 240));
    sky.setColorAt(1, QColor::fromHsv((number * 29 + 60) % 360, 200, 120));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(160);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(number));
    painter.end();
    image.save(path, "JPG");
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.setFileTime(taken, QFileDevice::FileModificationTime);
}

// The odd files beside the photos; false when one could not be made.
bool writeOddFiles(const QString& pictures)
{
    const QByteArray folder = QFile::encodeName(pictures);
    writePhoto(pictures + "/latin1.jpg", 0, QDateTime(QDate(2026, 5, 2), QTime(18, 0)));
    QFile text(pictures + "/notes.jpg");
    const bool textWritten = text.open(QIODevice::WriteOnly) && text.write("not a photo\n") > 0;
    return textWritten && ::mkfifo(folder + "/a.jpg", 0600) == 0 && ::symlink(".", folder + "/loop") == 0
        && std::rename(folder + "/latin1.jpg", folder + "/Caf\xe9 L\xe4nd.jpg") == 0;
}

bool allThumbnailsMade(KRPhotoSelectionWindowController& window)
{
    KRPhotoSelectionImageBrowserController& browser = *window.photoSelectionImageBrowserController();
    for (const KRImageBrowserItem& item : browser.displayItems()) {
        if (window.thumbnailLoader().thumbnail(item.path(), browser.decodeSide()).isNull())
            return false;
    }
    return !browser.displayItems().isEmpty();
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    const std::optional<QDir> out = screenshotFolder(argc, argv);
    if (!out)
        return 2;

    const QString pictures = home.path() + "/Pictures";
    for (const char* folder : {"Desktop/Holiday", "Downloads", "Documents", "Pictures/Garden"})
        QDir(home.path()).mkpath(QString::fromLatin1(folder));
    const QDateTime first(QDate(2026, 5, 3), QTime(9, 0));
    for (int number = 1; number <= photoCount; ++number) {
        const QDateTime taken = first.addDays((number - 1) / 40).addSecs(number * 300);
        writePhoto(pictures + QStringLiteral("/IMG_%1.jpg").arg(number), number, taken);
    }
    if (!writeOddFiles(pictures))
        return 1;
    KRPhotoManager& photos = KRPhotoManager::sharedManager();
    for (int number : {3, 8, 12, 27, 41})
        photos.addImages(
            KRPhotoManager::ImageList{std::make_shared<KRImageData>(pictures + QStringLiteral("/IMG_%1.jpg").arg(number))},
            false);

    auto shell = std::make_shared<KRApplicationShellStandIn>();
    KRApplicationShell::install(shell);
    shell->mainWindow()->resize(1200, 800);
    shell->mainWindow()->show();
    KRPhotoSelectionWindowController window(
        [] { return new KRPhotoSelectionFolderOutlineViewController(QString(), [] { return QStringList(); }); });
    window.showPhotoSelection([](bool) {});
    waitFor([&] { return allThumbnailsMade(window); }, 20000);
    bool saved = savePictureAfterPause(window.window(), out->filePath("photo-selection-by-name.png"));
    window.window()->findChild<QPushButton*>("sortDate")->click();
    // Where the first day ends and the second begins.
    KRPhotoSelectionImageBrowserController& browser = *window.photoSelectionImageBrowserController();
    browser.view()->scrollTo(browser.view()->model()->index(33, 0), QAbstractItemView::PositionAtTop);
    waitFor([&] { return allThumbnailsMade(window); }, 20000);
    saved = savePictureAfterPause(window.window(), out->filePath("photo-selection-by-date.png")) && saved;
    window.window()->hide();
    KRApplicationShell::install(nullptr);
    return saved ? 0 : 1;
}
