/*
 * Turns an archived disc-label or jacket document into template designs, one for each label it
 * converts. The bytes are read first; load() then unarchives the sheet and classifies it, and must
 * succeed before a conversion can yield anything. That classification picks the base template, the
 * paper size and the labels used. Each label fills its own clone of the base with converted
 * photos, texts and shapes, whose millimetre positions become print units. Pictures are written
 * out through the shared picture writer and the photos refer to the written paths. An item that
 * cannot be converted is left out without failing its design.
 */
#include "KRDiscora2File.h"

#include "KRCustom.h"
#include "KRDiscoraShapeItemBase.h"
#include "KREffectInfo.h"
#include "KRIdentifier.h"
#include "KRKeyedArchiver.h"
#include "KRPath.h"
#include "KRStringUtils.h"
#include "KRTemplateArchInfo.h"
#include "KRTemplateFontInfo.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplateMessage.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTemplatePhoto.h"
#include "KRTemplateShadowInfo.h"
#include "KRTemplateShape.h"
#include "KRUnits.h"
#include "KRVivoraInfo.h"
#include "MBackgroundSpec.h"
#include "MCircleItem.h"
#include "MLabelSpec.h"
#include "MLineItem.h"
#include "MRectItem.h"
#include "MSheetSpec.h"
#include "MTextItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <numbers>

namespace {

using KRUnits::printUnitsPerMillimetre;
constexpr double pointsPerMillimetre = KRUnits::pointsPerInch / KRUnits::millimetresPerInch;
constexpr qint64 maximumDocumentBytes = 256LL * 1024 * 1024;

constexpr qsizetype maximumPhotos = 20;  // the background counts as one
constexpr qsizetype maximumTexts = 40;
constexpr qsizetype maximumShapes = 30;

// The font sizes the text editor offers.
constexpr double minimumFontSize = 3.0;
constexpr double maximumFontSize = 192.0;

// Limits for each side of a straight text's box, in print units; bent text takes its size from its
// arc instead.
constexpr double minimumTextSide = 42.5;
constexpr double maximumTextSide = 1701.0;
// The largest arc: the 120 mm of a disc label.
constexpr double maximumArcDiameter = 120.0 * printUnitsPerMillimetre;

constexpr qint64 photoCropWholeImage = 1;
constexpr qint64 vivoraModeMono = 4;
constexpr qint64 vivoraModeSepia = 5;

// One override for the whole process, created at first use and shared by the getter and the setter
// of the folder.
QString& baseTemplateFolderOverride()
{
    static QString folder;
    return folder;
}

bool isFiniteSize(const QSizeF& size)
{
    return std::isfinite(size.width()) && std::isfinite(size.height());
}

bool isFinitePoint(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// Degrees of a direction, computed in single precision as the document's program did.
float degreesOf(double dy, double dx)
{
    return std::atan2(float(dy), float(dx)) * float(180.0 / std::numbers::pi);
}

// Brings an angle into the half-open range from low to low + 360, so with low = -90 an angle of
// 270 becomes -90. Callers pass atan2 results, at most a few turns away, which keeps the loops
// short; NaN fails both comparisons and passes through.
float wrapped(float degrees, float low)
{
    while (degrees < low)
        degrees += 360.0f;
    while (degrees >= low + 360.0f)
        degrees -= 360.0f;
    return degrees;
}

// The perpendicular bisector y = slope·x + intercept of a chord; none for a horizontal chord.
struct Bisector
{
    double slope = 0.0;
    double intercept = 0.0;
};

std::optional<Bisector> bisectorOf(const QPointF& from, const QPointF& to)
{
    // The bisector of a horizontal chord is vertical and has no slope; the division below would be
    // by zero.
    if (from.y() == to.y())
        return std::nullopt;
    const QPointF middle = (from + to) / 2.0;
    // The negative reciprocal of the chord's slope. For (0,0) to (2,2) the middle is (1,1), the
    // slope -1 and the intercept 2, giving y = -x + 2.
    const double slope = (from.x() - to.x()) / (to.y() - from.y());
    return Bisector{slope, middle.y() - middle.x() * slope};
}

// The centre of the circle through the three arc points; none when the bisectors do not meet.
std::optional<QPointF> circleCentre(const QPointF& start, const QPointF& end, const QPointF& other)
{
    const auto startEnd = bisectorOf(start, end);
    const auto endOther = bisectorOf(end, other);
    const auto startOther = bisectorOf(start, other);
    std::optional<Bisector> first;
    std::optional<Bisector> second;
    // Two bisectors are enough to find the centre, so one horizontal chord does no harm. If both
    // of these chords are horizontal, the three points lie on one line and there is no circle.
    if (startEnd && endOther) {
        first = startEnd->slope <= endOther->slope ? startEnd : endOther;
        second = startEnd->slope <= endOther->slope ? endOther : startEnd;
    } else if (startEnd || endOther) {
        first = startEnd ? startEnd : endOther;
    } else {
        return std::nullopt;
    }
    // The third chord fills an empty second place, or replaces the steeper rising bisector when
    // its own slope is smaller.
    if (startOther && (!second || second->slope > startOther->slope))
        second = startOther;
    // Equal slopes mean parallel bisectors, which do not meet in one point; this also keeps the
    // denominator from being zero.
    if (!second || first->slope == second->slope)
        return std::nullopt;
    // Example: start (0,0), end (2,0), other (1,1). The first chord is horizontal; the others give
    // y = x - 1 and y = -x + 1. The denominator is -1 - 1 = -2, so x = (-1 - 1) / -2 = 1 and y =
    // 0, the centre (1,0).
    const double denominator = second->slope - first->slope;
    return QPointF((first->intercept - second->intercept) / denominator,
                   (second->slope * first->intercept - first->slope * second->intercept) / denominator);
}

double fontSizeOf(const MTextItem& item)
{
    const double size = item.fontSize();
    // std::clamp would hand NaN through, so finiteness is tested first. An infinite size therefore
    // becomes the minimum, not the maximum.
    return std::isfinite(size) ? std::clamp(size, minimumFontSize, maximumFontSize) : minimumFontSize;
}

// Each component in 0...1; a component that is no number becomes 0.
std::optional<KRColor> inRange(const std::optional<KRColor>& color)
{
    if (!color)
        return std::nullopt;
    const auto component = [](double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0; };
    return KRColor{component(color->red), component(color->green), component(color->blue), component(color->alpha)};
}

std::shared_ptr<KRTemplateFontInfo> fontInfoWithTextItem(const MTextItem& item)
{
    auto shadow = std::make_shared<KRTemplateShadowInfo>();
    shadow->setBlur(0);
    shadow->setOffset(13);
    shadow->setAngle(135);
    shadow->setColor(inRange(item.shadowColor()));

    auto font = std::make_shared<KRTemplateFontInfo>();
    font->setFontName(item.faceName());
    // The size is clamped before the cast, so the whole number stays within 3 to 192; 12.9 is
    // stored as 12.
    font->setSize(qint64(std::trunc(fontSizeOf(item))));
    font->setColor(inRange(item.paintColor()));
    font->setBold(item.bold());
    font->setItalic(item.italic());
    font->setUnderline(item.underline());
    font->setOutline(false);
    font->setOutlineColor(KRColor{0.0, 0.0, 0.0, 1.0});
    // The shadow record is attached whether or not this flag is set, so the document's shadow
    // colour is carried over either way.
    font->setShadow(item.shadow());
    font->setShadowInfo(shadow);
    font->setLineSpacing(0);
    // Truncation goes towards zero: a spacing of 3 gives 2.25 and is stored as 2.
    font->setCharacterSpacing(qint64(std::trunc(item.charSpace() * 0.75)));
    return font;
}

std::shared_ptr<KRTemplateMessage> messageWithTextItem(const MTextItem& item)
{
    auto message = std::make_shared<KRTemplateMessage>();
    message->setScale(1.0);
    message->setContent(item.text());
    message->setType(KRTextType::textFrame);
    message->setFontInfo(fontInfoWithTextItem(item));
    message->setLayout(item.vertical() ? KRTextDirection::vertical : KRTextDirection::horizontal);
    // The document numbers its alignments as a box does.
    const auto alignment = KRBoxAlignment(item.align());
    // One document value serves both directions: 1 centres the text across and down, 2 puts it at
    // the right and the bottom.
    message->setHorizontalAlignment(alignment);
    message->setVerticalAlignment(alignment);
    return message;
}

}  // namespace

std::shared_ptr<KRDiscora2File> KRDiscora2File::initWithFilePath(const QString& path)
{
    const QFileInfo info(path);
    // The size is checked before anything is read, so an oversized file costs no memory.
    if (!info.isFile() || info.size() > maximumDocumentBytes)
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // The size read is the one checked: a file that grew meanwhile is refused rather than read on.
    const QByteArray data = file.read(info.size() + 1);
    // An empty result stands for a failed read as well as for an empty file.
    if (data.isEmpty() || data.size() > info.size())
        return nullptr;
    return std::shared_ptr<KRDiscora2File>(new KRDiscora2File(data));
}

KRDiscora2File::KRDiscora2File(const QByteArray& data)
    : mData(data)
    , mPictureWriter(KRPath::picturePath() + QStringLiteral("/KRCDImages"))
{
}

bool KRDiscora2File::load()
{
    const auto root = KRKeyedArchiver::rootObject(mData, KRDiscoraObjectBase::documentClasses(), QStringLiteral("sheetSpec"));
    if (!root)
        return false;
    // A root object that is not a sheet becomes null in the cast and is refused below. After a
    // successful load mSheetSpec is therefore set, which setLoadFileType() relies on.
    mSheetSpec = std::dynamic_pointer_cast<MSheetSpec>(KRDiscoraObjectBase::objectWithArchivedObject(*root));
    if (!mSheetSpec)
        return false;
    setLoadFileType();
    return true;
}

void KRDiscora2File::setLoadFileType()
{
    const auto& labels = mSheetSpec->labelList();
    // Direct printing is tested first and decides the type whatever the number of labels. For two
    // labels just the sizes are compared, not their positions; a sheet with no label or more than
    // two is not convertible.
    if (mSheetSpec->directPrint())
        mLoadFileType = directPrintLabel;
    else if (labels.size() == 2)
        mLoadFileType = labels[0]->labelRect().size() == labels[1]->labelRect().size() ? twoEqualJackets : twoDifferentJackets;
    else if (labels.size() == 1)
        mLoadFileType = singleFoldedJacket;
    else
        mLoadFileType = notConvertible;
}

QString KRDiscora2File::baseTemplateFolder()
{
    // Setting an empty folder brings the installed one back. That one is found relative to the
    // program: /opt/app/bin leads to /opt/app/share/lumicraft/templates/DiscoraConvert.
    if (!baseTemplateFolderOverride().isEmpty())
        return baseTemplateFolderOverride();
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/../share/lumicraft/templates/DiscoraConvert"));
}

void KRDiscora2File::setBaseTemplateFolder(const QString& folder)
{
    baseTemplateFolderOverride() = folder;
}

std::shared_ptr<KRTemplateInfo> KRDiscora2File::baseTemplateFile() const
{
    QString name;
    switch (mLoadFileType) {
    case directPrintLabel: name = QStringLiteral("Discora_DL.lcpx"); break;
    case twoEqualJackets:
    // Both two-jacket types use the same base; they differ in how many labels convertLabelList()
    // hands on.
    case twoDifferentJackets: name = QStringLiteral("Discora_DC_Normal.lcpx"); break;
    case singleFoldedJacket: name = QStringLiteral("Discora_DC_BiFold.lcpx"); break;
    // Without a base the whole conversion ends with no result.
    default: return nullptr;
    }
    return KRTemplateInfo::initWithTemplatePath(baseTemplateFolder() + QLatin1Char('/') + name);
}

QString KRDiscora2File::convertPaperSizeSN() const
{
    return mLoadFileType == directPrintLabel ? QStringLiteral("DL") : QStringLiteral("JK");
}

QList<std::shared_ptr<MLabelSpec>> KRDiscora2File::convertLabelList() const
{
    if (!mSheetSpec)
        return {};
    // Jackets of different sizes give one design, from the first label; equal jackets give two,
    // one from each.
    if (mLoadFileType == twoDifferentJackets)
        return mSheetSpec->labelList().mid(0, 1);
    return mSheetSpec->labelList();
}

std::optional<KRRecordList<KRTemplateInfo>> KRDiscora2File::convertLumicraftTemplate()
{
    const auto base = baseTemplateFile();
    if (!base)
        return std::nullopt;
    const QString paperSize = convertPaperSizeSN();
    KRRecordList<KRTemplateInfo> result;
    for (const auto& label : convertLabelList()) {
        // Each label needs its own copy, since its layout is changed below. The paper size has to
        // be switched before editedPaperSize() is read; a label for which this fails is skipped
        // and the others go on.
        auto design = base->clone();
        if (!design || !design->changeEditSize(paperSize) || !design->editedPaperSize())
            continue;
        const auto& layout = design->editedPaperSize();
        KRRecordList<KRTemplatePhoto> photos;
        KRRecordList<KRTemplateMessage> texts;
        KRRecordList<KRTemplateShape> shapes;
        const auto& frames = layout->imageFrames();
        // The background is placed relative to the layout's first image frame. Without one it is
        // left out, but the label's items are still converted.
        if (label->background() && frames && !frames->isEmpty() && frames->first()) {
            if (auto background = convertBackGround(*label->background(), *frames->first()))
                photos << background;
        }
        const auto& items = label->objectList();
        const qint64 count = items.size();
        for (qint64 index = 0; index < count; ++index) {
            const auto& item = items[index];
            // The first item gets the highest number: three items get 3, 2 and 1. Skipped items
            // still use up theirs, which leaves gaps but keeps the order.
            const qint64 zIndex = count - index;
            const QString kind = item->className();
            // The static casts below are unchecked and rely on className() naming the item's real
            // class. An item that is neither picture, text nor shape is passed over.
            if (kind == QLatin1String("MImageItem")) {
                // A full list skips further items of its own kind while the other kinds go on, so
                // the items lost are those later in the document's list.
                if (photos.size() >= maximumPhotos)
                    continue;
                // A picture that cannot be converted adds nothing to the list and so takes no
                // place from a later one.
                if (auto photo = convertPhoto(static_cast<const MImageItem&>(*item))) {
                    photo->setZindex(zIndex);
                    photos << photo;
                }
            } else if (kind == QLatin1String("MTextItem")) {
                if (texts.size() >= maximumTexts)
                    continue;
                auto text = convertText(static_cast<const MTextItem&>(*item));
                text->setZIndex(zIndex);
                texts << text;
            } else if (const auto* shapeItem = dynamic_cast<const KRDiscoraShapeItemBase*>(item.get())) {
                if (shapes.size() >= maximumShapes)
                    continue;
                auto shape = convertShape(*shapeItem);
                shape->setZIndex(zIndex);
                shapes << shape;
            }
        }
        // An empty list is not set, so the layout then keeps what the base template has there. The
        // same holds for texts and shapes.
        if (!photos.isEmpty())
            layout->setPhotos(photos);
        if (!texts.isEmpty())
            layout->setMessages(texts);
        if (!shapes.isEmpty())
            layout->setShapes(shapes);
        result << design;
    }
    if (result.isEmpty())
        return std::nullopt;
    return result;
}

std::shared_ptr<KRTemplatePhoto> KRDiscora2File::convertBackGround(const MBackgroundSpec& background,
                                                                   const KRTemplateImageFrame& imageFrame) const
{
    const QImage picture = KRCustom::initWithFirstContentsOfData(background.image());
    const QRectF clip = background.clipRect();
    // The clip's sides are divisors below, and a null picture would have no width to divide by.
    if (picture.isNull() || clip.width() == 0.0 || clip.height() == 0.0)
        return nullptr;
    const double width = picture.width();
    const double height = picture.height();
    const QSizeF frame = imageFrame.size();
    // The smallest size with the picture's proportions that fills the frame both ways. A 400×200
    // picture in a 100×100 frame would be only 50 high at the frame's width, so the height decides
    // and the cover is 200×100.
    const QSizeF cover = frame.width() * height / width >= frame.height()
        ? QSizeF(frame.width(), frame.width() * height / width)
        : QSizeF(frame.height() * width / height, frame.height());
    const double frameToClip = frame.width() / clip.width();
    // How much larger the picture is than its clipped part, measured along the width for a folded
    // jacket or an upright picture and along the height otherwise.
    const double scale = mLoadFileType == singleFoldedJacket || height > width ? width / clip.width() : height / clip.height();
    // The offset of the picture's centre from the clip's centre, in the frame's units. With the
    // 400×200 picture, the 100×100 frame and a clip of 100×100 at (100,50), the scale is 2 and the
    // cover 200×100, so x = 200 - 150 = 50 and y = 100 - 100 = 0. A clip in the middle gives
    // (0,0).
    const QPointF center(cover.width() * scale / 2.0 - (clip.x() + clip.width() / 2.0) * frameToClip,
                         cover.height() * scale / 2.0 - (clip.y() + clip.height() / 2.0) * frameToClip);
    // Tested before the picture is written, so that a refused background leaves no file behind.
    if (!isFinitePoint(center) || !std::isfinite(scale) || !isFiniteSize(cover))
        return nullptr;
    const auto path = mPictureWriter.write(picture);
    if (!path)
        return nullptr;
    auto photo = std::make_shared<KRTemplatePhoto>();
    photo->setCenter(center);
    photo->setAngle(background.angle());
    photo->setScale(scale);
    photo->setOriginalSize(cover);
    photo->setImagePath(path);
    photo->setVivoraInfo(vivoraInfoWithImageItem(background));
    photo->setEffectInfo(effectInfoWithImageItem(background));
    photo->setFrameIndex(imageFrame.index());
    // Below the items, whose numbers start at 1.
    photo->setZindex(-1);
    photo->setManageID(KRIdentifier::newUUIDString());
    return photo;
}

std::shared_ptr<KRTemplatePhoto> KRDiscora2File::convertPhoto(const MImageItem& item) const
{
    QImage picture = KRCustom::initWithFirstContentsOfData(item.image());
    if (picture.isNull())
        return nullptr;
    const double width = picture.width();
    const double height = picture.height();
    const QRectF bounds = item.bounds();
    // The width alone sets the scale, and the height follows the picture's proportions whatever
    // the bounds say. A 200×100 picture in bounds 50 mm wide gets a quarter of a millimetre per
    // pixel and is 25 mm high.
    const double unitsPerPixel = bounds.width() * printUnitsPerMillimetre / width;
    const QPointF center(unitsPerPixel * width / 2.0 + bounds.x() * printUnitsPerMillimetre,
                         unitsPerPixel * height / 2.0 + bounds.y() * printUnitsPerMillimetre);
    if (!isFinitePoint(center) || !std::isfinite(unitsPerPixel))
        return nullptr;
    // White has to be cleared before writing, because the photo refers to the written file.
    if (item.transparent())
        picture = transparentImage(picture);
    const auto path = mPictureWriter.write(picture);
    if (!path)
        return nullptr;
    auto photo = std::make_shared<KRTemplatePhoto>();
    photo->setCenter(center);
    photo->setAngle(item.angle());
    photo->setScale(unitsPerPixel);
    photo->setImagePath(path);
    // In pixels here, because the scale is in print units per pixel; a background instead stores
    // its cover size with a plain factor as the scale.
    photo->setOriginalSize(QSizeF(width, height));
    photo->setCrop(KRTemplatePhotoCrop{photoCropWholeImage, QRectF(0.0, 0.0, width, height)});
    photo->setVivoraInfo(vivoraInfoWithImageItem(item));
    photo->setEffectInfo(effectInfoWithImageItem(item));
    photo->setFrameIndex(-1);
    photo->setManageID(KRIdentifier::newUUIDString());
    return photo;
}

std::shared_ptr<KRTemplateMessage> KRDiscora2File::convertText(const MTextItem& item) const
{
    // Equal arch ends leave no chord to bend along. When the bent conversion yields nothing, the
    // text falls through to the straight one.
    if (mLoadFileType == directPrintLabel && item.archStart() != item.archEnd()) {
        if (auto bent = convertBentText(item))
            return bent;
    }
    auto message = messageWithTextItem(item);
    const QSizeF size = item.bounds().size() * printUnitsPerMillimetre;
    message->setSize(adjustFitSize(size, minimumTextSide, maximumTextSide));
    // The centre comes from the unclamped size, so a box raised to the minimum grows evenly around
    // the original middle: one 10 units high becomes 42.5 and gains 16.25 above and below.
    message->setCenter(QPointF(size.width() / 2.0 + item.bounds().x() * printUnitsPerMillimetre,
                               size.height() / 2.0 + item.bounds().y() * printUnitsPerMillimetre));
    message->setAngle(item.angle());
    return message;
}

// Bent text on a disc label; none when the arc gives no circle of positive diameter, so that the
// text is converted straight.
std::shared_ptr<KRTemplateMessage> KRDiscora2File::convertBentText(const MTextItem& item) const
{
    const QPointF start = item.archStart();
    const QPointF end = item.archEnd();
    const QPointF other = item.archOther();
    const double chordAngle = std::atan2(end.y() - start.y(), end.x() - start.x());
    const QPointF middle = (start + end) / 2.0;
    const QPointF offset = other - middle;
    const double turnedY = offset.x() * std::sin(chordAngle) + offset.y() * std::cos(chordAngle);
    const bool invert = float(turnedY) > 0.0f;

    const auto centre = circleCentre(start, end, other);
    if (!centre)
        return nullptr;
    const double radius = std::hypot(other.x() - centre->x(), other.y() - centre->y());
    const double textHeightUnits
        = textHeight(item.text().value_or(QString()), item.faceName().value_or(QString()), fontSizeOf(item));
    // Inverted text moves the circle inwards by one text height. With a radius of 300 units and a
    // text height of 40 the diameter is 2 × (300 - 40) = 520 instead of 600, unless the disc's
    // limit is smaller.
    const double inset = invert ? textHeightUnits : 0.0;
    const double diameter = std::min(maximumArcDiameter - textHeightUnits, 2.0 * (radius * printUnitsPerMillimetre - inset));
    // Written as a negation so that NaN is refused too. A diameter of zero or less arises when the
    // text height reaches or exceeds the radius of an inverted arc.
    if (!(diameter > 0.0) || !std::isfinite(diameter))
        return nullptr;
    // The quarter turn puts zero at the negative y direction and 90 at the positive x direction;
    // the result lies from 0 up to, but not including, 360.
    const auto directionOf = [&](const QPointF& point) {
        return wrapped(degreesOf(point.y() - centre->y(), point.x() - centre->x()) + 90.0f, 0.0f);
    };
    auto arc = std::make_shared<KRTemplateArchInfo>();
    arc->setDiameter(diameter);
    arc->setHeight(textHeightUnits);
    arc->setInvert(invert);
    // The offsets keep the end at or beyond the start: starts fall from -90 to below 270, ends
    // from 270 upwards. A start at the negative x side (270) becomes 180 and an end at the
    // positive x side (90) becomes 360, a half circle.
    arc->setStartAngle(directionOf(start) - 90.0);
    arc->setEndAngle(directionOf(end) + 270.0);

    auto message = messageWithTextItem(item);
    message->setArcInfo(arc);
    message->setCenter(QPointF(0.0, 0.0));
    message->setAngle(invert ? 180.0 : 0.0);
    // Leaves one text height around the circle on each side: a diameter of 520 with a height of 40
    // gives a square of 600.
    const double side = diameter + 2.0 * textHeightUnits;
    message->setSize(QSizeF(side, side));
    return message;
}

std::shared_ptr<KRTemplateShape> KRDiscora2File::convertShape(const KRDiscoraShapeItemBase& item) const
{
    auto shape = std::make_shared<KRTemplateShape>();
    const QString kind = item.className();
    const KRShapeType type = kind == QLatin1String("MRectItem") ? KRShapeType::square
        : kind == QLatin1String("MCircleItem")                  ? KRShapeType::circle
                                                                : KRShapeType::line;
    shape->setType(type);
    shape->setFillColor(inRange(item.paintColor()));
    // Both conditions are needed for an empty fill; a transparent item in another colour is still
    // filled.
    shape->setFillType(isWhiteColor(item.paintColor()) && item.transparent() ? KRShapeFillType::none : KRShapeFillType::color);
    shape->setFillTransparency(0);
    shape->setLineType(KRShapeLineType::single);
    shape->setLineColor(inRange(item.lineColor()));
    // Line widths are stored in points, unlike sizes and positions, which are in print units.
    shape->setLineWidth(item.lineWidth() * pointsPerMillimetre);

    QSizeF size;
    if (const auto* line = dynamic_cast<const MLineItem*>(&item)) {
        const QPointF start = line->startPoint();
        const QPointF end = line->endPoint();
        const float angle = wrapped(degreesOf(end.y() - start.y(), end.x() - start.x()), -90.0f);
        const float radians = angle * float(std::numbers::pi / 180.0);
        const double length = std::hypot(end.x() - start.x(), end.y() - start.y());
        shape->setAngle(angle);
        // A line is stored by its middle, length and angle: half the length is walked from the
        // start along the angle. From (10,10) to (30,10) the length is 20, the angle 0 and the
        // middle (20,10), scaled to print units afterwards.
        shape->setCenter(QPointF(start.x() + length / 2.0 * std::cos(radians), start.y() + length / 2.0 * std::sin(radians))
                         * printUnitsPerMillimetre);
        // The line's box is as long as the line and as high as its width, converted back from
        // points.
        size = QSizeF(length * printUnitsPerMillimetre, KRUnits::printUnitsFromPoints(shape->lineWidth()));
    } else {
        const QRectF bounds = item.bounds();
        size = bounds.size() * printUnitsPerMillimetre;
        shape->setAngle(item.angle());
        shape->setCenter(QPointF(size.width() / 2.0 + bounds.x() * printUnitsPerMillimetre,
                                 size.height() / 2.0 + bounds.y() * printUnitsPerMillimetre));
    }
    const QSizeF minimum = KRTemplateShape::minSizeWithType(type);
    // Small shapes are raised to the minimum of their type, side by side, around the centre set
    // above.
    shape->setSize(QSizeF(std::max(minimum.width(), size.width()), std::max(minimum.height(), size.height())));
    shape->setCornerRadius(0);
    shape->setScale(1.0);
    return shape;
}

std::shared_ptr<KRVivoraInfo> KRDiscora2File::vivoraInfoWithImageItem(const MImageItem& item)
{
    auto info = std::make_shared<KRVivoraInfo>();
    // A monotone tint other than sepia or black leaves the record's mode as it was created.
    if (item.monotone()) {
        if (isSepiaColor(item.monotoneColor()))
            info->setMode(vivoraModeSepia);
        else if (isBlackColor(item.monotoneColor()))
            info->setMode(vivoraModeMono);
    }
    info->setBrightness(item.bright() / 50);
    info->setContrast(item.contrast() / 50);
    return info;
}

std::shared_ptr<KREffectInfo> KRDiscora2File::effectInfoWithImageItem(const MImageItem& item)
{
    auto info = std::make_shared<KREffectInfo>();
    info->setTransparency(0);
    info->setBlur(item.blur());
    return info;
}

QImage KRDiscora2File::transparentImage(const QImage& picture)
{
    // Greyscale pictures and other pixel depths are returned unchanged, near-white pixels
    // included.
    const bool eightBitColour = (picture.depth() == 24 || picture.depth() == 32) && !picture.isGrayscale();
    if (!eightBitColour)
        return picture;
    // This format fixes the byte order as red, green, blue, alpha, which the indexing below
    // depends on.
    QImage result = picture.convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < result.height(); ++y) {
        uchar* pixel = result.scanLine(y);
        for (int x = 0; x < result.width(); ++x, pixel += 4) {
            // Nearly white counts as white: (254,255,254) is cleared, (253,255,255) stays. The
            // colour bytes are zeroed along with the alpha.
            if (pixel[0] >= 254 && pixel[1] >= 254 && pixel[2] >= 254)
                std::fill(pixel, pixel + 4, uchar(0));
        }
    }
    return result;
}

double KRDiscora2File::textHeight(const QString& text, const QString& fontName, double size)
{
    const QFont font = KRStringUtils::fontWithFontName(fontName, size * 5.0);
    const auto attributes = KRStringUtils::attributesWithFont(font, Qt::AlignLeft, std::nullopt, false);
    return KRStringUtils::horizontalViewSizeWithString(text, attributes).height();
}

bool KRDiscora2File::isColorWithR(int red, int green, int blue, const std::optional<KRColor>& color)
{
    if (!color)
        return false;
    // Compared as reals: a component far out of range has no whole-number value.
    const auto component = [](double value) { return std::ceil(value * 255.0); };
    // Rounding up absorbs fractions just below a whole value: 0.745 × 255 = 189.975 matches 190.
    // Alpha is not compared.
    return component(color->red) == red && component(color->green) == green && component(color->blue) == blue;
}

bool KRDiscora2File::isWhiteColor(const std::optional<KRColor>& color)
{
    return isColorWithR(255, 255, 255, color);
}

bool KRDiscora2File::isSepiaColor(const std::optional<KRColor>& color)
{
    return isColorWithR(190, 125, 60, color);
}

bool KRDiscora2File::isBlackColor(const std::optional<KRColor>& color)
{
    return isColorWithR(0, 0, 0, color);
}

QSizeF KRDiscora2File::adjustFitSize(const QSizeF& size, double min, double max)
{
    // The sides are limited separately, so the proportions can change: 10×2000 becomes 42.5×1701.
    return {std::clamp(size.width(), min, max), std::clamp(size.height(), min, max)};
}
