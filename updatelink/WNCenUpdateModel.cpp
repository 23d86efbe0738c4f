/*
 * Fills a product record from its parts and renders it as five lines of text, keeping an absent
 * value apart from an empty one.
 */
#include "WNCenUpdateModel.h"

namespace {

QString orNull(const std::optional<QString>& text)
{
    return text.value_or(QStringLiteral("(null)"));
}

}  // namespace

std::shared_ptr<WNCenUpdateModel> WNCenUpdateModel::initWithName(const std::optional<QString>& name,
                                                                 const std::optional<QString>& version,
                                                                 const std::optional<QUrl>& donwloadURL, quint64 size,
                                                                 const std::optional<QString>& scannerDriver)
{
    auto model = std::make_shared<WNCenUpdateModel>();
    model->mName = name;
    model->mVersion = version;
    model->mDownloadURL = donwloadURL;
    model->mSize = size;
    model->mScannerDriver = scannerDriver;
    return model;
}

QString WNCenUpdateModel::description() const
{
    // The conversion is guarded because a record may have no address; an absent one stays none
    // here and prints as "(null)".
    const std::optional<QString> url
        = mDownloadURL ? std::optional<QString>(mDownloadURL->toString(QUrl::FullyEncoded)) : std::nullopt;
    // Each line fills its own placeholder before the lines are joined. In one chained format, a
    // name holding "%1" would take the value meant for the next placeholder.
    return QStringLiteral("name = %1\n").arg(orNull(mName)) + QStringLiteral("version = %1\n").arg(orNull(mVersion))
        + QStringLiteral("downloadURL = %1\n").arg(orNull(url)) + QStringLiteral("size = %1\n").arg(mSize)
        + QStringLiteral("scanner = %1\n").arg(orNull(mScannerDriver));
}
