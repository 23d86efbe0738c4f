/*
 * Finds firmware records by device ID and compares the header inside a record's zip archive with a
 * device's firmware. Both checks take the same path: record, work folder, download, unzip, read,
 * compare. One waits on a future for the answer; the other returns at once and lets its handlers
 * keep the folder alive.
 */
#include "WNCenFWUpdateHeader.h"

#include "WNFileManagerExtension.h"
#include "WNTVKDataModel.h"
#include "WNTaskController.h"
#include "WNURLDownload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <future>

namespace {

// A new private folder (mode 0700) below the temporary directory for one check; null when it
// cannot be made.
std::shared_ptr<QTemporaryDir> makeWorkFolder()
{
    auto folder = std::make_shared<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/Varnel-XXXXXX"));
    return folder->isValid() ? folder : nullptr;
}

bool unpack(const QString& archive)
{
    // The block writes to a local variable and the result is read right after the call, so this
    // relies on the unzip finishing before it returns. A failure simply leaves the flag false.
    bool unpacked = false;
    WNTaskController::unzipFileWithPath(
        archive, [&unpacked] { unpacked = true; }, nullptr);
    return unpacked;
}

// The header in a regular file (never through a link); null when it cannot be read or used.
std::shared_ptr<WNTVKDataModel> readHeader(const QString& path)
{
    const QFileInfo info(path);
    // isFile() follows links, so links need their own test.
    if (path.isEmpty() || info.isSymLink() || !info.isFile())
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return WNTVKDataModel::initWithTVKData(file.readAll());
}

// The archive's header file named after it: "<folder>/<name>.zip" -> "<folder>/<name>.tvk".
QString headerNamedAfter(const QString& archive)
{
    // Only the last suffix is dropped: "fw.1.zip" leads to "fw.1.tvk".
    const QFileInfo info(archive);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".tvk"));
}

// The first ".tvk" entry of the folder, by name.
QString firstHeaderIn(const QString& folder)
{
    QString found;
    WNFileManagerExtension::enumerateContentsOfDirectoryAtPath(folder, [&found](const QString& path, qsizetype, bool& stop) {
        if (QFileInfo(path).suffix() == QLatin1String("tvk")) {
            found = path;
            stop = true;
        }
    });
    return found;
}

}  // namespace

WNCenUpdateModels::Model WNCenFWUpdateHeader::modelForName(const QString& name) const
{
    return modelForDeviceID(name);
}

WNCenUpdateModels::Model WNCenFWUpdateHeader::networkModelForName(const QString& name) const
{
    return modelForDeviceID(name + QStringLiteral("_NWFW"));
}

int WNCenFWUpdateHeader::compareFWVersion(const QString& firmwareVersion, const QString& modelName) const
{
    const Model record = modelForName(modelName);
    if (!record || !record->downloadURL())
        return 0;
    const std::shared_ptr<QTemporaryDir> folder = makeWorkFolder();
    if (!folder)
        return 0;
    // Shared, because both handlers must hold the one promise; whichever runs sets the value.
    auto done = std::make_shared<std::promise<int>>();
    std::future<int> answer = done->get_future();
    WNURLDownload::initWithURL(*record->downloadURL(), folder->path())
        ->downloadWithCompletionHandler(
            [done, firmwareVersion](const QString& archive) {
                const std::shared_ptr<WNTVKDataModel> header
                    = unpack(archive) ? readHeader(headerNamedAfter(archive)) : nullptr;
                done->set_value(header ? header->compareVersion(firmwareVersion) : 0);
            },
            [done](const NetfetchError&) { done->set_value(0); });
    // The folder is owned by this call, so it must not return or clean up before the handler has
    // finished reading.
    const int result = answer.get();
    folder->remove();
    return result;
}

void WNCenFWUpdateHeader::compareFWVersion(const QString& firmwareVersion, const QString& targetVersion,
                                           const QString& modelName, std::function<void(int result)> result) const
{
    // Calling an empty std::function throws, so a caller without a block is skipped here.
    auto report = [result](int value) {
        if (result)
            result(value);
    };
    const Model record = modelForName(modelName);
    const std::shared_ptr<QTemporaryDir> folder = record && record->downloadURL() ? makeWorkFolder() : nullptr;
    if (!folder) {
        report(0);
        return;
    }
    WNURLDownload::initWithURL(*record->downloadURL(), folder->path())
        ->downloadWithCompletionHandler(
            [folder, firmwareVersion, targetVersion, report](const QString& archive) {
                const std::shared_ptr<WNTVKDataModel> header
                    = unpack(archive) ? readHeader(firstHeaderIn(QFileInfo(archive).path())) : nullptr;
                const int value = header ? header->compareVersion(firmwareVersion, targetVersion) : 0;
                // The header is already in memory, so the folder can go before the caller's block
                // runs.
                folder->remove();
                report(value);
            },
            [folder, report](const NetfetchError&) {
                folder->remove();
                report(0);
            });
}
