/*
 * Reads, writes and merges the record of one catalogue item and works out its paths. Only the file
 * name, thumbnail, papers and new mark travel through the JSON; the root path comes from whoever
 * loads the record, and every path is built from it on demand. A missing root path or name gives
 * an empty path, which callers must treat as "not there". The printer check compares the record's
 * papers with those of the selected printer.
 */
#include "KRContentsObjectInfo.h"

#include "KRContentsJson.h"
#include "KRJsonCoercion.h"
#include "KRPrinterManager.h"
#include "KRSafePath.h"

#include <QFileInfo>
#include <QJsonArray>

namespace {

const QString templatesComponent = QStringLiteral("/templates");

// The position of the slash before the last "templates" component and of the slash before that;
// -1 for either when it is missing.
std::pair<qsizetype, qsizetype> templatesSlashes(const QString& path)
{
    // For "/data/share/templates/LA_SP" the result is 11 and 5, from which the callers cut
    // "templates/LA_SP" and "share/templates/LA_SP".
    const qsizetype templates = path.lastIndexOf(templatesComponent, -1, Qt::CaseInsensitive);
    if (templates < 0)
        return {-1, -1};
    // When the match is at 0 there is nothing above it, and templates - 1 would be -1, which Qt
    // takes as "search from the last character" and would find a slash further down the path.
    const qsizetype above = templates == 0 ? -1 : path.lastIndexOf(u'/', templates - 1);
    return {templates, above};
}

}  // namespace

std::shared_ptr<KRContentsObjectInfo> KRContentsObjectInfo::initWithDictionary(const QJsonValue& dictionary,
                                                                               const QString& rootPath)
{
    auto record = KRBaseContentsInfo::initWithDictionary<KRContentsObjectInfo>(dictionary);
    if (record)
        record->mRootPath = rootPath;
    return record;
}

void KRContentsObjectInfo::parseInfoDictionary(const QJsonObject& dictionary)
{
    mFileName = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("fileName")));
    mThumbnail = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("thumbnail")));
    mPaperSizeIds = KRContentsStringList(dictionary.value(QStringLiteral("paperSizeIds")));
    mIsNewContents = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("newContents")));
}

// Absent values are left out, so they read back as absent; the new mark is written in either
// state. The root path and contents type are not stored.
QJsonObject KRContentsObjectInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("fileName"), mFileName);
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("thumbnail"), mThumbnail);
    if (mPaperSizeIds)
        dictionary.insert(QStringLiteral("paperSizeIds"), QJsonArray::fromStringList(*mPaperSizeIds));
    dictionary.insert(QStringLiteral("newContents"), mIsNewContents);
    return dictionary;
}

// The new mark is always overwritten, whereas a thumbnail or root path is replaced only when the
// other record has one. Papers are joined in order without repeats: A4, LT updated with LT, A5
// gives A4, LT, A5. The file name and contents type stay.
void KRContentsObjectInfo::updateObject(const KRContentsObjectInfo& other)
{
    mIsNewContents = other.mIsNewContents;
    if (other.mThumbnail)
        mThumbnail = other.mThumbnail;
    if (other.mRootPath)
        mRootPath = other.mRootPath;
    if (!other.mPaperSizeIds)
        return;
    QStringList papers = mPaperSizeIds.value_or(QStringList());
    for (const QString& paper : *other.mPaperSizeIds) {
        if (!papers.contains(paper))
            papers.append(paper);
    }
    mPaperSizeIds = papers;
}

QString KRContentsObjectInfo::objectPath() const
{
    if (!mRootPath || !mFileName)
        return QString();
    return KRSafePath::childPath(*mRootPath, *mFileName);
}

QString KRContentsObjectInfo::thumbnailFolder() const
{
    if (!mRootPath)
        return QString();
    // The folder's last component is the category id, checked when the category was read.
    const QFileInfo root(*mRootPath);
    // The infofiles folder is a sibling of the category folder: "/data/templates/LA_SP" leads to
    // "/data/templates/infofiles/LA_SP".
    return root.path() + QStringLiteral("/infofiles/") + root.fileName();
}

QString KRContentsObjectInfo::thumbnailPath() const
{
    if (!mRootPath || !mThumbnail)
        return QString();
    return KRSafePath::childPath(thumbnailFolder(), *mThumbnail);
}

QString KRContentsObjectInfo::contentsGroupDirectoryPath() const
{
    const QString path = mRootPath.value_or(QString());
    const auto [templates, above] = templatesSlashes(path);
    if (templates < 0 || above < 0)
        return QString();
    return path.mid(above + 1);
}

QString KRContentsObjectInfo::templateRootPath() const
{
    const QString path = mRootPath.value_or(QString());
    const qsizetype templates = templatesSlashes(path).first;
    return templates < 0 ? QString() : path.mid(templates + 1);
}

// A folder of that name does not count as downloaded.
bool KRContentsObjectInfo::isDownloaded() const
{
    const QString path = objectPath();
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Paper names are turned into the printer manager's ids before comparing. One match is enough; a
// record without papers, or a printer without a size list, answers false.
bool KRContentsObjectInfo::canUseSelectedPrinter() const
{
    if (!mPaperSizeIds)
        return false;
    const KRPrinterManager& printers = KRPrinterManager::sharedManager();
    const auto sizes = printers.allPaperSizeList();
    if (!sizes)
        return false;
    for (const QString& paper : *mPaperSizeIds) {
        const int64_t id = printers.paperSizeIDWithSN(paper);
        for (const QorSettingData& size : *sizes) {
            if (size.value() == id)
                return true;
        }
    }
    return false;
}
