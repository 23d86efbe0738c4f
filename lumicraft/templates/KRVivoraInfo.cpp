/*
 * Keeps the correction settings of a photo and converts them to and from JSON. The mode is the
 * central value: it indexes a table that supplies the file name, the scene and the colour, so
 * setting a mode also changes the other two. Range checks sit in the setters, while reading a
 * dictionary assigns the numbers directly. Scene, colour and colour space are not written to the
 * dictionary.
 */
#include "KRVivoraInfo.h"

#include "KRJsonCoercion.h"

#include <array>

namespace {

struct ModeEntry
{
    const char* name;
    qint64 scene;
    qint64 color;
};

// The position in this table is the mode number, so reordering entries changes the meaning of
// stored mode numbers. Mode 5, for example, is "sepia" with scene 1 and colour 3.
constexpr std::array<ModeEntry, 7> modes = {{
    {"standard", 1, 0},
    {"portrait", 2, 0},
    {"scenery", 3, 0},
    {"night", 4, 0},
    {"mono", 1, 1},
    {"sepia", 1, 3},
    {"backlight", 0, 0},
}};

// One past the last table index, so setMode leaves scene and colour alone and jsonMode gives no
// name. It has to stay outside the table if entries are added.
constexpr qint64 unknownMode = 7;

}  // namespace

KRVivoraInfo::KRVivoraInfo()
{
    reset();
}

std::shared_ptr<KRVivoraInfo> KRVivoraInfo::initWithDictionary(const QJsonValue& dictionary)
{
    if (!dictionary.isObject())
        return nullptr;
    const QJsonObject object = dictionary.toObject();
    auto record = std::make_shared<KRVivoraInfo>();
    // The constructor has already run reset, so an unknown name leaves scene 1 and colour 0 in
    // place.
    record->setJsonMode(KRJsonCoercion::stringValue(object.value(QStringLiteral("mode"))));
    record->mLevel = KRJsonCoercion::int32Value(object.value(QStringLiteral("level")));
    record->mBrightness = KRJsonCoercion::int32Value(object.value(QStringLiteral("brightness")));
    record->mContrast = KRJsonCoercion::int32Value(object.value(QStringLiteral("contrast")));
    record->mSharpness = KRJsonCoercion::int32Value(object.value(QStringLiteral("sharpness")));
    record->mSaturation = KRJsonCoercion::int32Value(object.value(QStringLiteral("saturation")));
    return record;
}

QJsonObject KRVivoraInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    // For an unknown mode jsonMode gives nothing, and the original name is not kept anywhere.
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("mode"), jsonMode());
    dictionary.insert(QStringLiteral("level"), mLevel);
    dictionary.insert(QStringLiteral("brightness"), mBrightness);
    dictionary.insert(QStringLiteral("contrast"), mContrast);
    dictionary.insert(QStringLiteral("sharpness"), mSharpness);
    dictionary.insert(QStringLiteral("saturation"), mSaturation);
    return dictionary;
}

std::shared_ptr<KRVivoraInfo> KRVivoraInfo::clone() const
{
    auto copy = std::make_shared<KRVivoraInfo>();
    // The order matters: this call and setMode both overwrite scene and colour, so the copied
    // scene and colour must be set after them.
    copy->setIsAutoCorrection(mIsAutoCorrection);
    copy->setMode(mMode);
    copy->setScene(mScene);
    copy->setColor(mColor);
    copy->setColorSpace(mColorSpace);
    // A level of 12 read from a file is refused here, and the copy keeps the 5 given by reset.
    copy->setLevel(mLevel);
    copy->setBrightness(mBrightness);
    copy->setContrast(mContrast);
    copy->setSharpness(mSharpness);
    copy->setSaturation(mSaturation);
    return copy;
}

void KRVivoraInfo::reset()
{
    mIsAutoCorrection = true;
    // Also sets scene 1 and colour 0 from the first table entry.
    setMode(0);
    mColorSpace = 1;
    mLevel = 5;
    mBrightness = 0;
    mContrast = 0;
    mSharpness = 0;
    mSaturation = 0;
}

// Switching on derives scene and colour again from the kept mode, which discards values set by
// hand. Switching off zeroes both but keeps the mode, so it can be restored later.
void KRVivoraInfo::setIsAutoCorrection(bool isAutoCorrection)
{
    mIsAutoCorrection = isAutoCorrection;
    if (isAutoCorrection) {
        setMode(mMode);
    } else {
        mScene = 0;
        mColor = 0;
    }
}

void KRVivoraInfo::setMode(qint64 mode)
{
    mMode = mode;
    // The bounds check protects the table lookup; the mode itself is stored even when it is
    // outside the table.
    if (mode >= 0 && mode < qint64(modes.size())) {
        mScene = modes[size_t(mode)].scene;
        mColor = modes[size_t(mode)].color;
    }
}

void KRVivoraInfo::setLevel(qint32 level)
{
    if (level >= 0 && level <= 9)
        mLevel = level;
}

void KRVivoraInfo::setBrightness(qint32 brightness)
{
    if (brightness >= -2 && brightness <= 2)
        mBrightness = brightness;
}

void KRVivoraInfo::setContrast(qint32 contrast)
{
    if (contrast >= -2 && contrast <= 2)
        mContrast = contrast;
}

void KRVivoraInfo::setSharpness(qint32 sharpness)
{
    if (sharpness >= -3 && sharpness <= 3)
        mSharpness = sharpness;
}

void KRVivoraInfo::setSaturation(qint32 saturation)
{
    if (saturation >= -2 && saturation <= 2)
        mSaturation = saturation;
}

void KRVivoraInfo::setJsonMode(const std::optional<QString>& name)
{
    mIsAutoCorrection = true;
    qint64 mode = unknownMode;
    // A missing name does not equal "none", so it leaves correction on with the unknown mode.
    if (name == QStringLiteral("none")) {
        mIsAutoCorrection = false;
        mode = 0;
    } else if (name) {
        for (size_t i = 0; i < modes.size(); ++i) {
            // Names must match exactly, including case.
            if (*name == QLatin1String(modes[i].name))
                mode = qint64(i);
        }
    }
    setMode(mode);
}

std::optional<QString> KRVivoraInfo::jsonMode() const
{
    // Tested first, so the stored mode does not show in the file while correction is off.
    if (!mIsAutoCorrection)
        return QStringLiteral("none");
    if (mMode >= 0 && mMode < qint64(modes.size()))
        return QString::fromLatin1(modes[size_t(mMode)].name);
    return std::nullopt;
}

// The raised values come from this object, not from the copy, and pass through the checking
// setters. A contrast of 1 becomes 2, and 2 stays 2; a contrast of 7 read from a file is refused,
// so the copy keeps 0.
std::shared_ptr<KRVivoraInfo> KRVivoraInfo::clearlyVividInfo() const
{
    auto vivid = clone();
    vivid->setContrast(clearlyVividModeContrast());
    vivid->setSharpness(clearlyVividModeSharpness());
    vivid->setSaturation(clearlyVividModeSaturation());
    return vivid;
}

qint32 KRVivoraInfo::clearlyVividModeContrast() const
{
    return mContrast < 2 ? mContrast + 1 : mContrast;
}

qint32 KRVivoraInfo::clearlyVividModeSharpness() const
{
    // The limit is 3 here, matching the wider range of setSharpness.
    return mSharpness < 3 ? mSharpness + 1 : mSharpness;
}

qint32 KRVivoraInfo::clearlyVividModeSaturation() const
{
    return mSaturation < 2 ? mSaturation + 1 : mSaturation;
}
