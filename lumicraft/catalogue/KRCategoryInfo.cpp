/*
 * Holds one template category: parsed from JSON, merged with another edition of itself, and asked
 * for names, images, papers and printer support. Parsing records the root path and id first,
 * because the objects' folder and the image paths are built from them. Paper and printer questions
 * combine the category's own objects with its children, which parsing does not fill in. The
 * display name and the two images are worked out on first request and kept under one shared lock.
 */
#include "KRCategoryInfo.h"

#include "KRContentsJson.h"
#include "KRCustom.h"
#include "KRJsonCoercion.h"
#include "KRMergeByKey.h"
#include "KRPrinterManager.h"
#include "KRSafePath.h"
#include "KRTemplateUtility.h"
#include "KRUtil.h"
#include "WNSystemPreferenceManager.h"

#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>

namespace {

// Keeps the order of first appearance and compares case-sensitively: [A, B] with [B, C, C] becomes
// [A, B, C].
void appendMissing(QStringList& list, const QStringList& more)
{
    for (const QString& item : more) {
        if (!list.contains(item))
            list.append(item);
    }
}

}  // namespace

void KRCategoryInfo::parseInfoDictionary(const QJsonObject& dictionary, const QString& rootPath)
{
    mCategoryType = folder;
    mContentsRootPath = rootPath;
    mLanguageCode = KRUtil::localizationCode();
    mCategoryId = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("id")));
    mFunction = KRTemplateUtility::convertFunctionWithStringValue(dictionary.value(QStringLiteral("function")));
    mPriority = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("priority")));
    mCountries = KRContentsStringList(dictionary.value(QStringLiteral("countries")));
    mNames = convertNamsWithArray(dictionary.value(QStringLiteral("names")));
    mNote = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("note")));
    mThumbnail = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("thumbnail")));
    mSampleImage = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("sampleImage")));
    mIsRoot = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("root")));
    mSubids = KRContentsStringList(dictionary.value(QStringLiteral("subids")));
    mIsNewContents = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("newContents")));
    // Has to follow the root path and the id, since convertObjectsWithArray builds the objects'
    // folder from both and returns an empty list without them.
    mObjects = convertObjectsWithArray(dictionary.value(QStringLiteral("objects")));
}

// Absent optional values are left out, while an empty country or subid list is still written as an
// empty array. Names and objects are left out when empty. The root path, the language code and the
// children are not written.
QJsonObject KRCategoryInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("id"), mCategoryId);
    dictionary.insert(QStringLiteral("function"), KRTemplateUtility::stringWithFunctionValue(mFunction));
    dictionary.insert(QStringLiteral("priority"), mPriority);
    if (mCountries)
        dictionary.insert(QStringLiteral("countries"), QJsonArray::fromStringList(*mCountries));
    if (!mNames.isEmpty()) {
        QJsonArray names;
        for (const auto& name : mNames)
            names.append(name->dictionaryRepresentation());
        dictionary.insert(QStringLiteral("names"), names);
    }
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("note"), mNote);
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("thumbnail"), mThumbnail);
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("sampleImage"), mSampleImage);
    dictionary.insert(QStringLiteral("root"), mIsRoot);
    if (mSubids)
        dictionary.insert(QStringLiteral("subids"), QJsonArray::fromStringList(*mSubids));
    dictionary.insert(QStringLiteral("newContents"), mIsNewContents);
    if (!mObjects.isEmpty()) {
        QJsonArray objects;
        for (const auto& object : mObjects)
            objects.append(object->dictionaryRepresentation());
        dictionary.insert(QStringLiteral("objects"), objects);
    }
    return dictionary;
}

// Merges by three rules: the basic fields are replaced outright, the optional texts and the root
// path only when the other side has them, and subids, children and objects are combined. An update
// without a note therefore keeps the present note, whereas one without countries clears the
// country list.
void KRCategoryInfo::updateCategory(const KRCategoryInfo& other)
{
    mFunction = other.mFunction;
    mPriority = other.mPriority;
    mCountries = other.mCountries;
    mNames = other.mNames;
    mIsRoot = other.mIsRoot;
    mLanguageCode = other.mLanguageCode;
    if (other.mContentsRootPath)
        mContentsRootPath = other.mContentsRootPath;
    if (other.mNote)
        mNote = other.mNote;
    if (other.mThumbnail)
        mThumbnail = other.mThumbnail;
    if (other.mSampleImage)
        mSampleImage = other.mSampleImage;
    // A union, so an update never removes a subid: [a, b] updated with [b, c] gives [a, b, c].
    if (other.mSubids && !other.mSubids->isEmpty()) {
        QStringList united = mSubids.value_or(QStringList());
        appendMissing(united, *other.mSubids);
        mSubids = united;
    }
    // Only an incoming root category brings its children along. They are matched by id, and a
    // matching pair is merged through this same method.
    if (other.mIsRoot && other.mChildren) {
        QList<std::shared_ptr<KRCategoryInfo>> children = mChildren.value_or(QList<std::shared_ptr<KRCategoryInfo>>());
        KRMergeByKey::merge(
            children, *other.mChildren, [](const KRCategoryInfo& child) -> const auto& { return child.mCategoryId; },
            [](KRCategoryInfo& kept, const KRCategoryInfo& incoming) { kept.updateCategory(incoming); });
        mChildren = children;
    }
    // Objects are matched by file name, so a pair with the same name is updated rather than listed
    // twice.
    KRMergeByKey::merge(
        mObjects, other.mObjects, [](const KRContentsObjectInfo& object) -> const auto& { return object.fileName(); },
        [](KRContentsObjectInfo& kept, const KRContentsObjectInfo& incoming) { kept.updateObject(incoming); });
}

// Looks through the category's own objects first, then those of its direct children; deeper levels
// are not searched. The first match wins, and null means no match.
std::shared_ptr<KRContentsObjectInfo> KRCategoryInfo::objectWithFileName(const QString& fileName) const
{
    for (const auto& object : mObjects) {
        if (object->fileName() == fileName)
            return object;
    }
    if (mChildren) {
        for (const auto& child : *mChildren) {
            for (const auto& object : child->mObjects) {
                if (object->fileName() == fileName)
                    return object;
            }
        }
    }
    return nullptr;
}

// The papers of the category's own objects, each once; children are left to the callers. An object
// without paper ids adds nothing.
QStringList KRCategoryInfo::allPaperSNList() const
{
    QStringList papers;
    for (const auto& object : mObjects)
        appendMissing(papers, object->paperSizeIds().value_or(QStringList()));
    return papers;
}

QList<std::shared_ptr<KRContentsObjectInfo>> KRCategoryInfo::availableObjectsWithSize(const QString& paperSizeSN) const
{
    QList<std::shared_ptr<KRContentsObjectInfo>> objects;
    for (const auto& object : mObjects) {
        if (object->paperSizeIds().value_or(QStringList()).contains(paperSizeSN))
            objects.append(object);
    }
    return objects;
}

// No country list, or an empty one, means the category is offered everywhere. With a list, an
// unknown system country counts as unsupported. Case is ignored, so "jp" matches "JP".
bool KRCategoryInfo::isSupportCountry() const
{
    if (!mCountries || mCountries->isEmpty())
        return true;
    const std::optional<QString> country = WNSystemPreferenceManager::sharedManager().countryCode();
    return country && mCountries->contains(*country, Qt::CaseInsensitive);
}

// Builds root/infofiles/id/file name. The result is empty when the root, the id or the file name
// is missing.
QString KRCategoryInfo::infoFilePath(const std::optional<QString>& fileName) const
{
    if (!mContentsRootPath || !mCategoryId || !fileName)
        return QString();
    const QString infoFolder = KRSafePath::childPath(*mContentsRootPath, QStringLiteral("infofiles"));
    return KRSafePath::childPath(KRSafePath::childPath(infoFolder, *mCategoryId), *fileName);
}

QString KRCategoryInfo::iconPath() const
{
    return infoFilePath(mThumbnail);
}

QString KRCategoryInfo::sampleImagePath() const
{
    return infoFilePath(mSampleImage);
}

bool KRCategoryInfo::isSelectedPrinterSupport() const
{
    return isSelectedPrinterSupportFunction() && isSelectedPrinterSupportPapers();
}

bool KRCategoryInfo::isSelectedPrinterSupportFunction() const
{
    return KRPrinterManager::sharedManager().isPrinterSupportFunction(mFunction);
}

// With children present, one supported child is enough and the category's own objects are not
// looked at. A category with neither children nor papers is unsupported, unless it is for disc
// labels.
bool KRCategoryInfo::isSelectedPrinterSupportPapers() const
{
    if (mChildren && !mChildren->isEmpty()) {
        return std::any_of(mChildren->begin(), mChildren->end(),
                           [](const auto& child) { return child->isSelectedPrinterSupportPapers(); });
    }
    const KRPrinterManager& printers = KRPrinterManager::sharedManager();
    // Disc labels are judged by the selected printer's disc mode instead of by paper; without a
    // selected printer the answer is no.
    if (mFunction == KRTemplateFunction::discLabel) {
        const auto& printer = printers.selectedPrinterInfo();
        return printer && printer->diskModeStatus() != KRPrinterInfo::kNoDiskMode;
    }
    const QStringList papers = allPaperSNList();
    return std::any_of(papers.begin(), papers.end(),
                       [&](const QString& paper) { return printers.isSupportPaperSizeSelectedPrinter(paper); });
}

// Collects the category's own papers and, by recursion, those of all levels below, without
// duplicates. The filter at the end is needed for the own papers; the children's lists arrive
// already filtered.
QStringList KRCategoryInfo::availablePaperSizesForCategory() const
{
    QStringList papers = allPaperSNList();
    if (mChildren) {
        for (const auto& child : *mChildren)
            appendMissing(papers, child->availablePaperSizesForCategory());
    }
    const KRPrinterManager& printers = KRPrinterManager::sharedManager();
    papers.removeIf([&](const QString& paper) { return !printers.isSupportPaperSizeSelectedPrinter(paper); });
    return papers;
}

// An entry in the category's language ends the search; an English one is only remembered in case
// none follows. With EN "Card" and FR "Carte", language "fr" gives "Carte" and "de" gives "Card".
// The result is empty when neither language is listed.
std::optional<QString> KRCategoryInfo::displayNameFromNames() const
{
    std::optional<QString> found;
    for (const auto& entry : mNames) {
        const QString lang = entry->lang().value_or(QString());
        if (lang.compare(QStringLiteral("EN"), Qt::CaseInsensitive) == 0)
            found = entry->name();
        if (!mLanguageCode.isEmpty() && lang.compare(mLanguageCode, Qt::CaseInsensitive) == 0)
            return entry->name();
    }
    return found;
}

std::optional<QString> KRCategoryInfo::name() const
{
    // Needed although the method is const, since it may fill mName. The mutex is not recursive, so
    // displayNameFromNames must not call name().
    std::lock_guard<std::mutex> lock(mKeptLock);
    if (!mName)
        mName = displayNameFromNames();
    return mName;
}

// Setting no name clears the kept one, so the next name() call looks it up in the names again.
void KRCategoryInfo::setName(const std::optional<QString>& name)
{
    std::lock_guard<std::mutex> lock(mKeptLock);
    mName = name;
}

// Loads the file on the first call and returns the kept image afterwards, so a later change to the
// file does not show. The drawn fallback is kept too, which means an unreadable file is tried only
// once.
QImage KRCategoryInfo::keptImage(std::optional<QImage>& kept, const QString& path) const
{
    std::lock_guard<std::mutex> lock(mKeptLock);
    if (!kept) {
        const QImage image = KRCustom::initWithFirstContentsOfFile(path);
        kept = image.isNull() ? noneIcon() : image;
    }
    return *kept;
}

QImage KRCategoryInfo::icon() const
{
    return keptImage(mIcon, iconPath());
}

QImage KRCategoryInfo::sampleImageData() const
{
    return keptImage(mSampleImageData, sampleImagePath());
}

// A value that is not an array counts as an empty one, and elements that yield no name entry are
// dropped.
QList<std::shared_ptr<KRCategoryNameInfo>> KRCategoryInfo::convertNamsWithArray(const QJsonValue& array)
{
    QList<std::shared_ptr<KRCategoryNameInfo>> names;
    for (const QJsonValue& element : array.toArray()) {
        if (auto name = KRBaseContentsInfo::initWithDictionary<KRCategoryNameInfo>(element))
            names.append(name);
    }
    return names;
}

QList<std::shared_ptr<KRContentsObjectInfo>> KRCategoryInfo::convertObjectsWithArray(const QJsonValue& array) const
{
    QList<std::shared_ptr<KRContentsObjectInfo>> objects;
    // The id becomes part of a folder path below, so an id that fails hasSafeId gives no objects
    // at all.
    if (!array.isArray() || !mContentsRootPath || !hasSafeId())
        return objects;
    const QString folder = *mContentsRootPath + u'/' + *mCategoryId;
    for (const QJsonValue& element : array.toArray()) {
        if (auto object = KRContentsObjectInfo::initWithDictionary(element, folder))
            objects.append(object);
    }
    return objects;
}

// An id such as "cards01" passes, while an empty id, ".." and "a/b" do not: the last would name
// two folder levels, and ".." the folder above.
bool KRCategoryInfo::hasSafeId() const
{
    // The id names folders here and on the content server: one plain path component only.
    return mCategoryId && !mCategoryId->isEmpty() && *mCategoryId != QLatin1String(".") && *mCategoryId != QLatin1String("..")
        && !mCategoryId->contains(u'/') && !mCategoryId->contains(QChar(0));
}

// Drawn on the first call and shared from then on; C++ runs the initialiser of a static local once
// even when threads arrive together. The picture is a grey disc, 120 pixels wide in a 128 pixel
// square, with a white question mark.
QImage KRCategoryInfo::noneIcon()
{
    static const QImage image = [] {
        constexpr int side = 128;
        QImage drawn(side, side, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(200, 200, 200));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(4, 4, side - 8, side - 8));
        QPainterPath mark;
        mark.moveTo(44, 48);
        mark.cubicTo(44, 20, 84, 20, 84, 46);
        mark.cubicTo(84, 62, 64, 62, 64, 80);
        // The hook is an open path, so the brush is switched off; otherwise the area inside the
        // curve would be filled as well. The dot then needs the reverse, a brush and no pen.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(mark);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(64, 100), 7, 7);
        return drawn;
    }();
    return image;
}
