/*
 * Shows file dialogs as window sheets and hands the outcome to a callback. The two begin functions
 * configure a panel and pass it to beginSheet(), which sets the application's modal status, opens
 * the panel and, when it finishes, clears the status, runs the completion and disposes of the
 * panel. The photo and project functions build on these, adding the starting folder and
 * remembering the last one used.
 */
#include "KRFilePanels.h"

#include "KRApplicationShell.h"
#include "KRConfig.h"
#include "KRPath.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Joins the types into one unnamed filter: "png" and "jpg" give "(*.png *.jpg)".
QString nameFilter(const QStringList& fileTypes)
{
    QStringList patterns;
    for (const QString& type : fileTypes)
        patterns.append(QStringLiteral("*.") + type);
    return QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' ')));
}

// A save panel. With a file type, its file always ends in that type: the toolkit's panel adds its
// default suffix only to a name without any ("Trip v2.final" would be written as it stands, and
// File > Open would never offer it again), so the type is added to such a name here, before the
// panel goes on and asks whether to replace the file that whole name leads to.
class SavePanel : public QFileDialog
{
public:
    SavePanel(QWidget* window, const QString& fileType)
        : QFileDialog(window)
        , mFileType(fileType)
    {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        if (!fileType.isEmpty()) {
            setNameFilter(nameFilter({fileType}));
            setDefaultSuffix(fileType);
        }
    }

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (!mFileType.isEmpty() && chosen.size() == 1) {
            const QFileInfo file(chosen.first());
            // With type "lcpx", "Trip v2.final" has the suffix "final" and becomes "Trip
            // v2.final.lcpx", while "Trip.LCPX" stays as typed because case is ignored. A folder
            // is left alone, since adding a suffix would turn it into a file name.
            if (!file.isDir() && file.suffix().compare(mFileType, Qt::CaseInsensitive) != 0)
                selectFile(file.absoluteFilePath() + QLatin1Char('.') + mFileType);
        }
        QFileDialog::accept();
    }

private:
    const QString mFileType;
};

// Shows the panel as a sheet; when it ends it is hidden, the modal status cleared, and then the
// completion gets the response.
void beginSheet(QFileDialog* panel, const std::function<void(QFileDialog*, KRModalResponse)>& didEnd)
{
    KRApplicationShell::sharedManager().changeModalStatus(KRApplicationShell::ModalStatusSheet);
    panel->setWindowModality(Qt::WindowModal);
    // The completion is captured by value because this function has returned long before the panel
    // finishes, and a captured reference would dangle. With the panel as context object, the
    // connection ends when the panel is destroyed.
    QObject::connect(panel, &QDialog::finished, panel, [panel, didEnd](int result) {
        panel->hide();
        // Cleared before the completion runs: if the completion begins another sheet, clearing
        // afterwards would wipe out the status that sheet had just set.
        KRApplicationShell::sharedManager().changeModalStatus(KRApplicationShell::ModalStatusNone);
        didEnd(panel, result == QDialog::Accepted ? KRModalResponse::ok : KRModalResponse::cancel);
        // Deletion waits until after the completion, which still reads the selection from the
        // panel. It is deferred because this code runs inside a signal of that same panel.
        panel->deleteLater();
    });
    panel->open();
}

}  // namespace

void KRFilePanels::beginFileOpenForWindow(QWidget* window, const QStringList& allowedFileTypes, const QString& directory,
                                          bool multipleSelection,
                                          std::function<void(KRModalResponse, const QList<QUrl>&)> didFinish)
{
    auto* panel = new QFileDialog(window);
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    panel->setFileMode(multipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!allowedFileTypes.isEmpty())
        panel->setNameFilter(nameFilter(allowedFileTypes));
    if (!directory.isEmpty())
        panel->setDirectory(directory);
    // The selection is passed on after a cancel too, so a completion must test the response before
    // it uses the URLs.
    beginSheet(panel, [didFinish](QFileDialog* ended, KRModalResponse response) {
        if (didFinish)
            didFinish(response, ended->selectedUrls());
    });
}

void KRFilePanels::beginFileSaveForWindow(QWidget* window, const QString& allowedFileType, const QString& directory,
                                          const QString& defaultName,
                                          std::function<void(KRModalResponse, const QString&)> didFinish)
{
    auto* panel = new SavePanel(window, allowedFileType);
    if (!directory.isEmpty())
        panel->setDirectory(directory);
    // "Trip" with type "lcpx" is offered as "Trip.lcpx"; without a type the name is offered
    // unchanged. The type is appended without a check, so defaultName must come without its
    // extension.
    const QString name = allowedFileType.isEmpty() ? defaultName : defaultName + QLatin1Char('.') + allowedFileType;
    panel->selectFile(name);
    beginSheet(panel, [didFinish](QFileDialog* ended, KRModalResponse response) {
        const QList<QUrl> urls = ended->selectedUrls();
        // An empty path means that the panel had no selection. As with opening, a path can arrive
        // together with a cancel, so the response decides.
        if (didFinish)
            didFinish(response, urls.isEmpty() ? QString() : urls.first().toLocalFile());
    });
}

void KRFilePanels::openSelectPhoto(bool multipleSelection, std::function<void(KRModalResponse, const QList<QUrl>&)> didFinish)
{
    QStringList imageTypes;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        imageTypes.append(QString::fromLatin1(format).toLower());
    const QString directory = KRConfig::selectPhotoLatestFolder().value_or(KRPath::picturePath());
    beginFileOpenForWindow(KRApplicationShell::sharedManager().mainWindow(), imageTypes, directory, multipleSelection,
                           [didFinish](KRModalResponse response, const QList<QUrl>& urls) {
                               // For "/photos/trip/a.png" this stores "/photos/trip". A cancel
                               // keeps the earlier folder, and the store comes before the
                               // completion, so a panel opened from there already starts in the
                               // new one.
                               if (response == KRModalResponse::ok && !urls.isEmpty())
                                   KRConfig::setSelectPhotoLatestFolder(QFileInfo(urls.first().toLocalFile()).absolutePath());
                               if (didFinish)
                                   didFinish(response, urls);
                           });
}

void KRFilePanels::saveProject(std::function<void(KRModalResponse, const QString&)> didFinish)
{
    beginFileSaveForWindow(KRApplicationShell::sharedManager().mainWindow(), QStringLiteral("lcpx"),
                           KRPath::projectSaveFolder(), KRPath::getDefaultJobName(),
                           [didFinish](KRModalResponse response, const QString& path) {
                               // "/work/Trip.lcpx" stores "/work". This also happens before the
                               // completion, so code called from there reads the updated folder.
                               KRConfig::setSavingLatestFolder(
                                   path.isEmpty() ? std::nullopt : std::optional<QString>(QFileInfo(path).absolutePath()));
                               if (didFinish)
                                   didFinish(response, path);
                           });
}
