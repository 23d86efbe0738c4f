/*
 * Reads a version 2 "_info.json" into the version 3 model, so that the inherited methods work on
 * it unchanged. Loading runs through the inherited loadWithDirectoryPath(), which calls
 * parseJsonData() here. That builds a single layout, makes it the edited one, fills it through the
 * converters and stores a clone as the only entry of the paper size list. The converters read the
 * directory and the edited layout from the record, so both must be set before they run. Loading
 * can also move the background file on disk.
 */
#include "KRTemplateInfoV2.h"

#include "KRCustom.h"
#include "KRJsonCoercion.h"
#include "KRPath.h"
#include "KRSafePath.h"
#include "KRStringUtils.h"
#include "KRTemplateUtility.h"
#include "KRUnits.h"

#include <QFileInfo>

namespace {

constexpr qint64 storedVersion = 2;
constexpr qint64 modelVersion = 3;
constexpr int idSuffixLength = 3;

// Each object of the array made into a record by its own reader; empty objects are skipped.
template<class T>
QList<std::pair<std::shared_ptr<T>, QJsonObject>> recordsWithObjects(const QJsonValue& array)
{
    // Each record is paired with its source object because the converters still have to read
    // version 2 keys from it, such as "imagepath", after the record's own reader has run.
    QList<std::pair<std::shared_ptr<T>, QJsonObject>> records;
    if (!array.isArray())
        return records;
    for (const QJsonValue& element : array.toArray()) {
        if (auto record = KRBaseContentsInfo::initWithDictionary<T>(element))
            records.append({record, element.toObject()});
    }
    return records;
}

}  // namespace

// Makes a KRTemplateInfoV2; the base class function of the same name would make a KRTemplateInfo,
// whose reader refuses version 2.
std::shared_ptr<KRTemplateInfoV2> KRTemplateInfoV2::initWithDirectoryPath(const QString& folder)
{
    auto info = std::make_shared<KRTemplateInfoV2>();
    return info->loadWithDirectoryPath(folder) ? info : nullptr;
}

// Overridden so that the copy keeps this class and its reader.
std::shared_ptr<KRTemplateInfo> KRTemplateInfoV2::clone() const
{
    auto copy = std::make_shared<KRTemplateInfoV2>();
    copyInto(*copy);
    return copy;
}

bool KRTemplateInfoV2::parseJsonData(const QJsonObject& dictionary)
{
    // A refused version leaves the fields untouched apart from the directory, which loading has
    // already set.
    if (KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("version"))) != storedVersion)
        return false;
    // Stored as 3 because the record is written in the version 3 form from now on, and
    // KRTemplateInfo accepts only that number.
    setVersion(modelVersion);
    auto id = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("id")));
    // Cuts the last three characters: "ABCDEF123" becomes "ABCDEF". The minimum covers shorter
    // ids, so "AB" becomes an empty string.
    if (id)
        id->chop(std::min<qsizetype>(idSuffixLength, id->size()));
    setTemplateId(id);
    setThumbnail(KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("thumbnail"))));
    setUpdate(KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("update"))));
    setUpdateDatetime(KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("update_datetime"))));

    auto layout = std::make_shared<KRTemplatePaperSizeObject>();
    layout->setPaperSizeId(KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("media"))));
    layout->setSize(KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size"))));
    layout->setOrientation(
        KRTemplateUtility::convertOrientationWithIntegerValue(dictionary.value(QStringLiteral("orientation"))));
    layout->setTopleft(KRTemplateUtility::convertPointWithArray(dictionary.value(QStringLiteral("topleft"))));
    // Has to precede the converters: the background takes its pattern size from this layout's
    // paper size, and convertCenter() returns centres unchanged while there is no edited layout.
    // The pointer is shared, so the setters below still fill the edited layout.
    setEditedPaperSize(layout);
    layout->setBackgroundData(convertV2Background(dictionary));
    layout->setImageFrames(convertV2ImageFrames(dictionary.value(QStringLiteral("images"))));
    layout->setPhotos(convertV2Photos(dictionary.value(QStringLiteral("photos"))));
    layout->setCliparts(convertV2ClipArts(dictionary.value(QStringLiteral("cliparts"))));
    layout->setMessages(convertV2Messages(dictionary.value(QStringLiteral("messages"))));

    // Purpose and border type are not read from the dictionary but derived from the paper size:
    // "DL" gives a bordered disc label, "JK" a bordered disc case, and anything else a layout with
    // either border.
    setFunction(functionFromPaperSizeID(layout->paperSizeId()));
    setBorderType(borderTypeFromPaperSize(layout->paperSizeId()));
    setMediaTypeIds(std::nullopt);
    setRestrictionInfo(nullptr);
    // Cloned last so that the entry holds the converted content, and as a separate object so that
    // it can serve as the master when the edited layout changes.
    setPaperSizeList(KRRecordList<KRTemplatePaperSizeObject>{layout->clone()});
    return true;
}

KRTemplateFunction KRTemplateInfoV2::functionFromPaperSizeID(const std::optional<QString>& paperSizeId)
{
    if (paperSizeId == QStringLiteral("DL"))
        return KRTemplateFunction::discLabel;
    if (paperSizeId == QStringLiteral("JK"))
        return KRTemplateFunction::discCase;
    return KRTemplateFunction::layout;
}

KRBorderType KRTemplateInfoV2::borderTypeFromPaperSize(const std::optional<QString>& paperSizeId)
{
    return paperSizeId == QStringLiteral("DL") || paperSizeId == QStringLiteral("JK") ? KRBorderType::bordered
                                                                                      : KRBorderType::either;
}

KRPatternSize KRTemplateInfoV2::patternSizeWithPaperSizeID(const std::optional<QString>& paperSizeId)
{
    static const QStringList smallPapers = {"KG", "LB", "CA", "HG", "HV", "MS"};
    // A missing identifier counts as large, like one that is not in the list.
    return paperSizeId && smallPapers.contains(*paperSizeId) ? KRPatternSize::small : KRPatternSize::large;
}

// Besides building the record this moves a file, so converting a folder changes it on disk. The
// name is stored as read, whether or not a file was moved.
std::shared_ptr<KRTemplateBackgroundData> KRTemplateInfoV2::convertV2Background(const QJsonObject& dictionary) const
{
    auto background = std::make_shared<KRTemplateBackgroundData>();
    const auto name = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("background")));
    background->setBackgroundImage(name);
    if (name && !name->isEmpty() && directory()) {
        // Project pages keep their background beside the page folders. Both ends are checked joins,
        // and nothing is removed unless there is a file to move.
        const QString source = KRSafePath::childPath(*directory(), *name);
        // For the directory "/work/pages/0" and the name "bg.png", the file goes from
        // "/work/pages/0/bg.png" to "/work/pages/bg.png", where a project page looks for it.
        const QString destination = KRSafePath::childPath(QFileInfo(*directory()).path(), *name);
        // On a later load the source is no longer in the page folder, so the file test fails and
        // the moved background is left alone.
        if (!source.isEmpty() && !destination.isEmpty() && QFileInfo(source).isFile())
            KRPath::moveItemAtPath(source, destination);
    }
    // The pattern is a plain colour in every case, so backgroundPatternPathWithPaperSizeObject()
    // gives no path for it.
    auto pattern = std::make_shared<KRTemplateBackgroundPattern>();
    pattern->setType(KRBackgroundType::color);
    pattern->setPatternColor(KRTemplateUtility::colorWithArray(dictionary.value(QStringLiteral("background_color"))));
    pattern->setSize(patternSizeWithPaperSizeID(editedPaperSize() ? editedPaperSize()->paperSizeId() : std::nullopt));
    background->setBackgroundPattern(pattern);
    return background;
}

KRRecordList<KRTemplateImageFrame> KRTemplateInfoV2::convertV2ImageFrames(const QJsonValue& array)
{
    // An array that cannot be parsed becomes an empty list, so the layout has a frame list either
    // way.
    return KRRecordLists::parse<KRTemplateImageFrame>(array).value_or(KRRecordList<KRTemplateImageFrame>());
}

KRRecordList<KRTemplatePhoto> KRTemplateInfoV2::convertV2Photos(const QJsonValue& array) const
{
    KRRecordList<KRTemplatePhoto> photos;
    for (const auto& [photo, object] : recordsWithObjects<KRTemplatePhoto>(array)) {
        photo->setImagePath(KRJsonCoercion::stringValue(object.value(QStringLiteral("imagepath"))));
        // Rewrites the centre that the record's own reader stored. It must run once per photo, as
        // a second call would shift the centre again.
        photo->setCenter(convertCenter(photo->center()));
        photo->setFrameIndex(KRJsonCoercion::integerValue(object.value(QStringLiteral("image_index"))));
        photo->setVivoraInfo(KRVivoraInfo::initWithDictionary(object.value(QStringLiteral("vivora_info"))));
        photo->setEffectInfo(std::make_shared<KREffectInfo>());
        photos.append(photo);
    }
    return photos;
}

KRRecordList<KRTemplateClipArt> KRTemplateInfoV2::convertV2ClipArts(const QJsonValue& array) const
{
    KRRecordList<KRTemplateClipArt> clipArts;
    for (const auto& [clipArt, object] : recordsWithObjects<KRTemplateClipArt>(array)) {
        clipArt->setType(KRTemplateUtility::convertClipArtsTypeWithStringValue(object.value(QStringLiteral("kind"))));
        clipArt->setClipartName(KRJsonCoercion::stringValue(object.value(QStringLiteral("clipart_path"))));
        clipArt->setCenter(convertCenter(clipArt->center()));
        clipArts.append(clipArt);
    }
    return clipArts;
}

KRRecordList<KRTemplateMessage> KRTemplateInfoV2::convertV2Messages(const QJsonValue& array) const
{
    KRRecordList<KRTemplateMessage> messages;
    for (const auto& [message, object] : recordsWithObjects<KRTemplateMessage>(array)) {
        const QJsonValue fontObject = object.value(QStringLiteral("font_info"));
        auto font = KRBaseContentsInfo::initWithDictionary<KRTemplateFontInfo>(fontObject);
        if (font) {
            const QJsonObject fontDictionary = fontObject.toObject();
            font->setFontName(KRJsonCoercion::stringValue(fontDictionary.value(QStringLiteral("font_name"))));
            auto outline = KRTemplateUtility::colorWithArray(fontDictionary.value(QStringLiteral("outline_color")));
            // Without a readable outline colour the font gets a fixed one, so the outline colour
            // is set whenever there is a font.
            font->setOutlineColor(outline ? outline : std::optional<KRColor>(KRCustom::A1()));
        }
        message->setFontInfo(font);
        message->setCenter(convertCenter(message->center()));
        message->setHorizontalAlignment(
            KRTemplateUtility::convertHorizontalAlignmentWithStringValue(object.value(QStringLiteral("horizontal_position"))));
        message->setVerticalAlignment(
            KRTemplateUtility::convertVerticalAlignmentWithStringValue(object.value(QStringLiteral("vertical_position"))));

        // The message size is not taken from the file here but measured from the text, so font,
        // direction and content must be settled first. A message without a font is measured with
        // an empty font name and size 0.
        const QString fontName = font && font->fontName() ? *font->fontName() : QString();
        const double fontSize = font ? KRUnits::printUnitsFromPoints(double(font->size())) : 0;
        const bool vertical = message->layout() == KRTextDirection::vertical;
        const KRTextAttributes attributes
            = KRStringUtils::attributesWithFont(KRStringUtils::fontWithFontName(fontName, fontSize), Qt::Alignment(),
                                                font ? font->color() : std::nullopt, vertical);
        const QString content = message->content().value_or(QString());
        // The direction picks the measuring function and is also part of the attributes; the two
        // have to agree.
        message->setSize(vertical ? KRStringUtils::verticalViewSizeWithString(content, attributes)
                                  : KRStringUtils::horizontalViewSizeWithString(content, attributes));
        messages.append(message);
    }
    return messages;
}

// Moves the origin from the page corner to the middle of the layout's area. With size 100 x 200
// and top-left (10, 20), the centre (60, 120) becomes (0, 0) and (70, 130) becomes (10, 10).
QPointF KRTemplateInfoV2::convertCenter(const QPointF& center) const
{
    if (!editedPaperSize())
        return center;
    const QSizeF size = editedPaperSize()->size();
    const QPointF topleft = editedPaperSize()->topleft();
    return {center.x() - size.width() / 2 - topleft.x(), center.y() - size.height() / 2 - topleft.y()};
}
