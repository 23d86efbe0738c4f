#pragma once

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

// One product record of the update-information text: name, version, download location, size and a
// free field (scanner driver names, target software names or a manual folder, by list kind).
class WNCenUpdateModel
{
public:
    WNCenUpdateModel() = default;
    static std::shared_ptr<WNCenUpdateModel> initWithName(const std::optional<QString>& name,
                                                          const std::optional<QString>& version,
                                                          const std::optional<QUrl>& donwloadURL, quint64 size,
                                                          const std::optional<QString>& scannerDriver);

    const std::optional<QString>& name() const { return mName; }
    void setName(const std::optional<QString>& name) { mName = name; }
    const std::optional<QString>& version() const { return mVersion; }
    void setVersion(const std::optional<QString>& version) { mVersion = version; }
    const std::optional<QUrl>& downloadURL() const { return mDownloadURL; }
    void setDownloadURL(const std::optional<QUrl>& url) { mDownloadURL = url; }
    quint64 size() const { return mSize; }  // bytes
    void setSize(quint64 size) { mSize = size; }
    const std::optional<QString>& scannerDriver() const { return mScannerDriver; }
    void setScannerDriver(const std::optional<QString>& value) { mScannerDriver = value; }

    // "name = ...\nversion = ...\ndownloadURL = ...\nsize = ...\nscanner = ...\n"; none reads "(null)".
    QString description() const;

private:
    std::optional<QString> mName;
    std::optional<QString> mVersion;
    std::optional<QUrl> mDownloadURL;
    quint64 mSize = 0;
    std::optional<QString> mScannerDriver;
};
