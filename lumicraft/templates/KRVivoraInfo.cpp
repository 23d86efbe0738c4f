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

constexpr std::array<ModeEntry, 7> modes = {{
    {"standard", 1, 0},
    {"portrait", 2, 0},
    {"scenery", 3, 0},
    {"night", 4, 0},
    {"mono", 1, 1},
    {"sepia", 1, 3},
    {"backlight", 0, 0},
}};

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
    record->setJsonMode(KRJsonCoercion::stringValue(object.value(QStringLiteral("mode"))));
    record->m_level = KRJsonCoercion::int32Value(object.value(QStringLiteral("level")));
    record->m_brightness = KRJsonCoercion::int32Value(object.value(QStringLiteral("brightness")));
    record->m_contrast = KRJsonCoercion::int32Value(object.value(QStringLiteral("contrast")));
    record->m_sharpness = KRJsonCoercion::int32Value(object.value(QStringLiteral("sharpness")));
    record->m_saturation = KRJsonCoercion::int32Value(object.value(QStringLiteral("saturation")));
    return record;
}

QJsonObject KRVivoraInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("mode"), jsonMode());
    dictionary.insert(QStringLiteral("level"), m_level);
    dictionary.insert(QStringLiteral("brightness"), m_brightness);
    dictionary.insert(QStringLiteral("contrast"), m_contrast);
    dictionary.insert(QStringLiteral("sharpness"), m_sharpness);
    dictionary.insert(QStringLiteral("saturation"), m_saturation);
    return dictionary;
}

std::shared_ptr<KRVivoraInfo> KRVivoraInfo::clone() const
{
    auto copy = std::make_shared<KRVivoraInfo>();
    copy->setIsAutoCorrection(m_isAutoCorrection);
    copy->setMode(m_mode);
    copy->setScene(m_scene);
    copy->setColor(m_color);
    copy->setColorSpace(m_colorSpace);
    copy->setLevel(m_level);
    copy->setBrightness(m_brightness);
    copy->setContrast(m_contrast);
    copy->setSharpness(m_sharpness);
    copy->setSaturation(m_saturation);
    return copy;
}

void KRVivoraInfo::reset()
{
    m_isAutoCorrection = true;
    setMode(0);
    m_colorSpace = 1;
    m_level = 5;
    m_brightness = 0;
    m_contrast = 0;
    m_sharpness = 0;
    m_saturation = 0;
}

void KRVivoraInfo::setIsAutoCorrection(bool isAutoCorrection)
{
    m_isAutoCorrection = isAutoCorrection;
    if (isAutoCorrection) {
        setMode(m_mode);
    } else {
        m_scene = 0;
        m_color = 0;
    }
}

void KRVivoraInfo::setMode(qint64 mode)
{
    m_mode = mode;
    if (mode >= 0 && mode < qint64(modes.size())) {
        m_scene = modes[size_t(mode)].scene;
        m_color = modes[size_t(mode)].color;
    }
}

void KRVivoraInfo::setLevel(qint32 level)
{
    if (level >= 0 && level <= 9)
        m_level = level;
}

void KRVivoraInfo::setBrightness(qint32 brightness)
{
    if (brightness >= -2 && brightness <= 2)
        m_brightness = brightness;
}

void KRVivoraInfo::setContrast(qint32 contrast)
{
    if (contrast >= -2 && contrast <= 2)
        m_contrast = contrast;
}

void KRVivoraInfo::setSharpness(qint32 sharpness)
{
    if (sharpness >= -3 && sharpness <= 3)
        m_sharpness = sharpness;
}

void KRVivoraInfo::setSaturation(qint32 saturation)
{
    if (saturation >= -2 && saturation <= 2)
        m_saturation = saturation;
}

void KRVivoraInfo::setJsonMode(const std::optional<QString>& name)
{
    m_isAutoCorrection = true;
    qint64 mode = unknownMode;
    if (name == QStringLiteral("none")) {
        m_isAutoCorrection = false;
        mode = 0;
    } else if (name) {
        for (size_t i = 0; i < modes.size(); ++i) {
            if (*name == QLatin1String(modes[i].name))
                mode = qint64(i);
        }
    }
    setMode(mode);
}

std::optional<QString> KRVivoraInfo::jsonMode() const
{
    if (!m_isAutoCorrection)
        return QStringLiteral("none");
    if (m_mode >= 0 && m_mode < qint64(modes.size()))
        return QString::fromLatin1(modes[size_t(m_mode)].name);
    return std::nullopt;
}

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
    return m_contrast < 2 ? m_contrast + 1 : m_contrast;
}

qint32 KRVivoraInfo::clearlyVividModeSharpness() const
{
    return m_sharpness < 3 ? m_sharpness + 1 : m_sharpness;
}

qint32 KRVivoraInfo::clearlyVividModeSaturation() const
{
    return m_saturation < 2 ? m_saturation + 1 : m_saturation;
}
