/*
 * Loads a design from a packed template or an unpacked folder, writes it back as JSON, answers
 * what the user may do with it and switches the layout being edited. Both ways of loading meet in
 * loadWithDirectoryPath(), which hands the parsed object to the virtual parseJsonData(). The
 * layouts in the paper size list serve as masters: a change of size or orientation clones one,
 * carries the edited content into the clone and only then makes it the edited layout. File lookups
 * depend on the directory set during loading.
 */
#include "KRTemplateInfo.h"

#include "KRJsonCoercion.h"
#include "KRPrinterPaperQuery.h"
#include "KRSafePath.h"
#include "KRTemplateReports.h"
#include "KRTemplateUtility.h"
#include "KRUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

const QString infoFileName = QStringLiteral("_info.json");
// Matched exactly, so both 2 and 4 are refused here; KRTemplateInfoV2 brings its own reader for 2.
constexpr qint64 supportedVersion = 3;

// The file's name cut before its first "."; a name without a stem unpacks under a fixed prefix.
QString unpackPrefix(const QString& path)
{
    // "card.v2.zip" gives "card", while ".zip" gives an empty stem and so takes the fixed prefix.
    const QString stem = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
    return stem.isEmpty() ? QStringLiteral("template") : stem;
}

// Turns the empty string that stands for a refused join into no value, so callers have one case to
// test.
std::optional<QString> presentPath(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

}  // namespace

std::shared_ptr<KRTemplateInfo> KRTemplateInfo::initWithTemplatePath(const QString& path)
{
    const auto folder = expandTemplateFileWithPath(path);
    if (!folder)
        return nullptr;
    auto info = std::make_shared<KRTemplateInfo>();
    if (!info->loadWithDirectoryPath(folder->path()))
        return nullptr;  // a refused template leaves nothing of it unpacked
    // Loading sees only the unpacked folder, so the name of the template file has to be recorded
    // here.
    info->mFileName = QFileInfo(path).fileName();
    // The directory now points into this folder. Without this hold the local pointer would be the
    // last one, and the folder would be removed on return.
    info->mUnpackedFolder = folder;
    return info;
}

// Leaves the unpacked folder null: the record does not keep the given folder alive, so the caller
// must do so for as long as images are looked up in it.
std::shared_ptr<KRTemplateInfo> KRTemplateInfo::initWithDirectoryPath(const QString& folder)
{
    auto info = std::make_shared<KRTemplateInfo>();
    return info->loadWithDirectoryPath(folder) ? info : nullptr;
}

std::shared_ptr<const KRTemporaryFolder> KRTemplateInfo::expandTemplateFileWithPath(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return nullptr;
    auto folder = KRTemporaryFolder::make(unpackPrefix(path));
    // The null test has to come first because the unzip call uses the folder's path. If unzipping
    // fails, the local pointer is the only holder, and returning removes whatever was already
    // extracted.
    if (!folder || !KRUtil::unzipFileAtPath(path, folder->path()))
        return nullptr;
    return folder;
}

bool KRTemplateInfo::loadWithDirectoryPath(const QString& folder)
{
    // Set before parsing because the version 2 reader looks up and moves the background file
    // through directory().
    mDirectory = folder;
    const QString infoPath = KRSafePath::childPath(folder, infoFileName);
    if (infoPath.isEmpty() || !QFileInfo(infoPath).isFile())
        return false;
    QFile file(infoPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    // Broken JSON gives a null document and a top-level array is no object, so both are refused
    // here.
    if (!document.isObject())
        return false;
    // A virtual call: a KRTemplateInfoV2 comes through the same loading steps but reads the object
    // its own way.
    return parseJsonData(document.object());
}

bool KRTemplateInfo::parseJsonData(const QJsonObject& dictionary)
{
    // Checked before the other fields are read, so a refused dictionary changes nothing in the
    // record but the version.
    mVersion = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("version")));
    if (mVersion != supportedVersion)
        return false;
    mTemplateId = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("id")));
    mThumbnail = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("thumbnail")));
    mUpdate = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("update")));
    mUpdateDatetime = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("updateDatetime")));
    mFunction = KRTemplateUtility::convertFunctionWithStringValue(dictionary.value(QStringLiteral("function")));
    mMediaTypeIds = KRJsonCoercion::arrayValue(dictionary.value(QStringLiteral("mediaTypeIdList")));
    mBorderType = KRTemplateUtility::convertBorderTypeWithIntegerValue(dictionary.value(QStringLiteral("borderType")));
    mEditedPaperSize = initWithDictionary<KRTemplatePaperSizeObject>(dictionary.value(QStringLiteral("editedPaperSize")));
    mRestrictionInfo = initWithDictionary<KRTemplateRestrictionInfo>(dictionary.value(QStringLiteral("restrictionInfo")));
    // Replaced only when a list was parsed. On a second parse into the same record an unreadable
    // list leaves the earlier one in place, whereas the fields above are overwritten.
    if (auto list = KRRecordLists::parse<KRTemplatePaperSizeObject>(dictionary.value(QStringLiteral("paperSizeList"))))
        mPaperSizeList = std::move(list);
    return true;
}

// The file name, directory, unpacked folder, project flag and created-by flag are not written, so
// they must be set again after loading. The version goes out as stored: a new record still at 0
// would write a file that parseJsonData() refuses.
QJsonObject KRTemplateInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("id"), mTemplateId);
    dictionary.insert(QStringLiteral("version"), mVersion);
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("thumbnail"), mThumbnail);
    dictionary.insert(QStringLiteral("update"), mUpdate);
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("updateDatetime"), mUpdateDatetime);
    dictionary.insert(QStringLiteral("function"), KRTemplateUtility::stringWithFunctionValue(mFunction));
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("mediaTypeIdList"), mMediaTypeIds);
    dictionary.insert(QStringLiteral("borderType"), KRTemplateUtility::integerWithBorderTypeValue(mBorderType));
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("editedPaperSize"), mEditedPaperSize);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("restrictionInfo"), mRestrictionInfo);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("paperSizeList"), mPaperSizeList);
    return dictionary;
}

std::shared_ptr<KRTemplateInfo> KRTemplateInfo::clone() const
{
    auto copy = std::make_shared<KRTemplateInfo>();
    copyInto(*copy);
    return copy;
}

void KRTemplateInfo::copyInto(KRTemplateInfo& copy) const
{
    // The qualified assignment copies just the KRTemplateInfo part, whatever class the copy has.
    // It leaves both records pointing to the same layouts and restrictions, so the next three
    // lines put clones in their place; otherwise an edit in the copy would show in the original.
    // The unpacked folder stays shared on purpose, which keeps it on disk for both.
    copy.KRTemplateInfo::operator=(*this);
    copy.mRestrictionInfo = KRRecordLists::clone(mRestrictionInfo);
    copy.mEditedPaperSize = KRRecordLists::clone(mEditedPaperSize);
    copy.mPaperSizeList = KRRecordLists::clone(mPaperSizeList);
}

QStringList KRTemplateInfo::supportPaperSizeIDs() const
{
    QStringList identifiers;
    if (!mPaperSizeList)
        return identifiers;
    // Keeps the order of the list and any repeated identifier; null entries and layouts without an
    // identifier are left out.
    for (const auto& layout : *mPaperSizeList) {
        if (layout && layout->paperSizeId())
            identifiers.append(*layout->paperSizeId());
    }
    return identifiers;
}

// Except in the "5A" case the result is the list's own layout, not a copy, so a caller must clone
// it before changing it. With a repeated identifier the first entry wins.
std::shared_ptr<KRTemplatePaperSizeObject> KRTemplateInfo::paperSizeObjectWithID(const QString& paperSizeId) const
{
    auto find = [this](const QString& identifier) -> std::shared_ptr<KRTemplatePaperSizeObject> {
        if (!mPaperSizeList)
            return nullptr;
        for (const auto& layout : *mPaperSizeList) {
            if (layout && layout->paperSizeId() == identifier)
                return layout;
        }
        return nullptr;
    };
    // In this case an "A5" layout in the list is passed over, even when there is no "5A" one.
    if (paperSizeId == QStringLiteral("A5") && KRPrinterPaperQuery::shared().selectedPrinterIsA5Size10mmMargin()) {
        const auto marginLayout = find(QStringLiteral("5A"));
        if (!marginLayout)
            return nullptr;
        // Renaming a copy keeps the stored layout under "5A", so the next lookup still finds it.
        auto copy = marginLayout->clone();
        copy->setPaperSizeId(paperSizeId);
        return copy;
    }
    return find(paperSizeId);
}

void KRTemplateInfo::checkPhotosExist() const
{
    if (!mEditedPaperSize || !mEditedPaperSize->photos())
        return;
    for (const auto& photo : *mEditedPaperSize->photos()) {
        if (!photo)
            continue;
        // A photo without a path counts as missing too. The return after the report limits it to
        // one error, however many files are gone.
        if (!photo->imagePath() || !QFileInfo::exists(*photo->imagePath())) {
            KRTemplateReports::shared().addError(KRTemplateReports::photoMissingError);
            return;
        }
    }
}

// With the directory "/work/pages/0", a project page looks in "/work/pages" and any other design
// in "/work/pages/0".
std::optional<QString> KRTemplateInfo::backgroundImagePathWithPaperSizeObject(const KRTemplatePaperSizeObject& layout) const
{
    if (!layout.backgroundData() || !mDirectory)
        return std::nullopt;
    const auto& name = layout.backgroundData()->backgroundImage();
    if (!name || name->isEmpty())
        return std::nullopt;
    // The background of a project page lives beside the page folders.
    const QString folder = mIsProjectData ? QFileInfo(*mDirectory).path() : *mDirectory;
    return presentPath(KRSafePath::childPath(folder, *name));
}

QImage KRTemplateInfo::backgroundImageWithPaperSizeObject(const KRTemplatePaperSizeObject& layout) const
{
    const auto path = backgroundImagePathWithPaperSizeObject(layout);
    // The file test keeps a folder of that name from being opened as an image. A file that Qt
    // cannot decode also ends as a null image.
    if (!path || !QFileInfo(*path).isFile())
        return {};
    return QImage(*path);
}

std::optional<QString> KRTemplateInfo::backgroundPatternPathWithPaperSizeObject(const KRTemplatePaperSizeObject& layout) const
{
    if (!layout.backgroundData() || !layout.backgroundData()->backgroundPattern() || !mDirectory)
        return std::nullopt;
    const auto& pattern = *layout.backgroundData()->backgroundPattern();
    std::optional<QString> name;
    // A user image without its record, like any type other than these two, leaves the name unset
    // and gives no path. The project flag plays no part here, unlike in the lookup of the
    // background image.
    if (pattern.type() == KRBackgroundType::userImage && pattern.customImage())
        name = pattern.customImage()->imageName();
    else if (pattern.type() == KRBackgroundType::patternFile)
        name = pattern.patternName();
    if (!name)
        return std::nullopt;
    return presentPath(KRSafePath::childPath(*mDirectory, *name));
}

bool KRTemplateInfo::canAddImage() const
{
    // The purpose is tested first and cannot be overruled by the restriction record. A design
    // without such a record is unrestricted, and the other canAdd checks follow the same pattern.
    if (isIndexPrint() || isCharacterNenga())
        return false;
    return !mRestrictionInfo || mRestrictionInfo->canAddtionalPhoto();
}

bool KRTemplateInfo::canAddStamp() const
{
    if (isIndexPrint() || isCharacterNenga())
        return false;
    return !mRestrictionInfo || mRestrictionInfo->canCliparts();
}

bool KRTemplateInfo::canAddText() const
{
    // Character nenga designs are not excluded here, though they refuse images, stamps and shapes.
    if (isIndexPrint())
        return false;
    return !mRestrictionInfo || mRestrictionInfo->canMessages();
}

bool KRTemplateInfo::canSelectBackground() const
{
    if (isIndexPrint() || isPostcardAddress() || isCharacterNenga())
        return false;
    return !mRestrictionInfo || mRestrictionInfo->canBackground();
}

bool KRTemplateInfo::canAddShape() const
{
    if (isIndexPrint() || isCharacterNenga())
        return false;
    return !mRestrictionInfo || mRestrictionInfo->canShapes();
}

bool KRTemplateInfo::canSelectFrameWidth() const
{
    if (isIDPhoto() || isIDCard() || isIndexPrint())
        return false;
    // Needs an edited layout with at least one image frame and verge data, so the answer can
    // change when the edited layout does.
    return mEditedPaperSize && mEditedPaperSize->hasImageFramesCount() > 0 && mEditedPaperSize->vergeData();
}

bool KRTemplateInfo::canSelectOrientation() const
{
    if (!mTemplateId)
        return false;
    const QString& id = *mTemplateId;
    // The first two must match in full while the others are prefixes: "LA_PL7" passes, "LA_SP7"
    // does not. The comparison is case-sensitive.
    return id == QStringLiteral("LA_SP") || id == QStringLiteral("LA_FL") || id.startsWith(QStringLiteral("IC"))
        || id.startsWith(QStringLiteral("LA_PL")) || id.startsWith(QStringLiteral("LA_DP"));
}

bool KRTemplateInfo::canEditLayout() const
{
    return isDiscCase() || canEnableCardSelect() || canSelectFrameWidth() || canSelectOrientation();
}

bool KRTemplateInfo::changeEditSize(const QString& paperSizeId)
{
    const auto layout = paperSizeObjectWithID(paperSizeId);
    if (!layout)
        return false;
    // The lookup may return the list's own layout; editing that would change the master used for
    // later size changes.
    auto copy = layout->clone();
    if (!mEditedPaperSize)
        mEditedPaperSize = copy;
    else
        updateEditPaperSizeObject(copy);
    return true;
}

void KRTemplateInfo::setNewEditWithSizeSN(const std::optional<QString>& paperSizeId)
{
    if (!paperSizeId)
        return;
    // Dropping the edited layout first sends changeEditSize() down the branch that carries nothing
    // over. If the design has no layout for the identifier, there is no edited layout afterwards.
    mEditedPaperSize = nullptr;
    changeEditSize(*paperSizeId);
}

void KRTemplateInfo::changeOrientation(KROrientation orientation)
{
    if (!mEditedPaperSize || !mEditedPaperSize->paperSizeId())
        return;
    const auto layout = paperSizeObjectWithID(*mEditedPaperSize->paperSizeId());
    if (!layout)
        return;
    // Starts from the design's layout rather than the edited one, then puts the edited content
    // into it.
    auto rebuilt = layout->clone();
    copyObjectToPaperSize(*rebuilt, *mEditedPaperSize);
    rebuilt->changeOrientation(orientation);
    // Takes the previous edited layout as its reference, so the member may only be replaced after
    // this call.
    rebuilt->rotateObjectsCenter(*mEditedPaperSize, mFunction);
    mEditedPaperSize = rebuilt;
}

// The given layout is changed and kept, not copied, so callers pass one of their own, as
// changeEditSize() does with its clone.
void KRTemplateInfo::updateEditPaperSizeObject(const std::shared_ptr<KRTemplatePaperSizeObject>& layout)
{
    if (!layout)
        return;
    if (!mEditedPaperSize) {
        mEditedPaperSize = layout;
        return;
    }
    // Refers into the object held by the member. The assignment at the end may free that object,
    // so the reference must not be used after it.
    const KRTemplatePaperSizeObject& edited = *mEditedPaperSize;
    if (layout->imageFrames() && edited.imageFrames()) {
        for (const auto& frame : *layout->imageFrames()) {
            for (const auto& editedFrame : *edited.imageFrames()) {
                // Frames are paired by index, not by place in the list. A new frame with index 2
                // takes the fitting of the first edited frame with index 2; without a partner it
                // keeps its own.
                if (frame && editedFrame && editedFrame->index() == frame->index()) {
                    frame->setFitting(editedFrame->fitting());
                    break;
                }
            }
        }
    }
    // The content goes in before the orientation, property and fitting steps, which then work on
    // the layout with that content. The edited layout is still needed here for its orientation and
    // application paper size.
    copyObjectToPaperSize(*layout, edited);
    layout->changeOrientation(edited.orientation());
    layout->updateObjectsProperty(edited.applicationPaperSize());
    layout->fitFramePhotosToFrameWithType(KRFitType::upright);
    mEditedPaperSize = layout;
}

void KRTemplateInfo::copyObjectToPaperSize(KRTemplatePaperSizeObject& destination, const KRTemplatePaperSizeObject& source)
{
    // Comes before the setters below so that the reset cannot undo what they put in.
    destination.resetObjects();
    const std::shared_ptr<KRTemplateBackgroundData>& carried = source.backgroundData();
    // A destination without a background gets an empty one only if the source has a pattern to
    // carry; a source with just a background image does not cause one to be made.
    if (!destination.backgroundData() && carried && carried->backgroundPattern())
        destination.setBackgroundData(std::make_shared<KRTemplateBackgroundData>());
    // Without a source background the update runs against a blank one instead of being skipped.
    if (destination.backgroundData())
        destination.backgroundData()->updateBackgroundData(carried ? *carried : KRTemplateBackgroundData());
    destination.setPhotos(source.photos());
    destination.setCliparts(source.cliparts());
    destination.setMessages(source.messages());
    destination.setShapes(source.shapes());
    destination.setSender(source.sender());
    destination.setVergeData(source.vergeData());
    destination.setWorkData(source.workData());
}
