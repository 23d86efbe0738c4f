#include "KRTemplateBackgroundPattern.h"

#include "KRCustom.h"
#include "KRJsonCoercion.h"
#include "KRRecordLists.h"
#include "KRTemplateUtility.h"

#include <QFileInfo>

namespace {
constexpr qint64 patternFileType = 1;
constexpr int variantLetterPosition = 2;
}  // namespace

void KRTemplateBackgroundPattern::parseInfoDictionary(const QJsonObject& dictionary)
{
    m_type = KRTemplateUtility::convertBackgroundTypeWithStringValue(dictionary.value(QStringLiteral("type")));
    m_size = KRTemplateUtility::convertPatternSizeWithStringValue(dictionary.value(QStringLiteral("size")));
    m_patternColor = KRTemplateUtility::colorWithArray(dictionary.value(QStringLiteral("patternColor")));
    if (!m_patternColor)
        m_patternColor = KRCustom::G1();
    m_patternName = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("patternName")));
    m_layout = KRTemplateUtility::convertPatternLayoutWithStringValue(dictionary.value(QStringLiteral("layout")));
    m_angle = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("angle")));
    m_scale = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("scale")));
    m_density = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("density")));
    m_customImage = initWithDictionary<KRTemplatePhoto>(dictionary.value(QStringLiteral("customImage")));
}

QJsonObject KRTemplateBackgroundPattern::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("type"), KRTemplateUtility::stringWithBackgroundTypeValue(m_type));
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::stringWithPatternSizeValue(m_size));
    dictionary.insert(QStringLiteral("patternColor"), KRTemplateUtility::arrayWithColor(m_patternColor));
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("patternName"), m_patternName);
    dictionary.insert(QStringLiteral("layout"), KRTemplateUtility::stringWithPatternLayoutValue(m_layout));
    dictionary.insert(QStringLiteral("angle"), KRJsonCoercion::number(m_angle));
    dictionary.insert(QStringLiteral("scale"), KRJsonCoercion::number(m_scale));
    dictionary.insert(QStringLiteral("density"), m_density);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("customImage"), m_customImage);
    return dictionary;
}

std::shared_ptr<KRTemplateBackgroundPattern> KRTemplateBackgroundPattern::clone() const
{
    auto copy = std::make_shared<KRTemplateBackgroundPattern>(*this);
    copy->m_customImage = KRRecordLists::clone(m_customImage);
    return copy;
}

void KRTemplateBackgroundPattern::updateBackgroundPattern(const KRTemplateBackgroundPattern& other)
{
    m_type = other.m_type;
    m_patternColor = other.m_patternColor;
    m_patternName = other.m_patternName;
    m_layout = other.m_layout;
    m_angle = other.m_angle;
    m_scale = other.m_scale;
    m_density = other.m_density;
    m_customImage = other.m_customImage;
    m_filePath = other.m_filePath;
}

std::optional<QString> KRTemplateBackgroundPattern::filePath() const
{
    if (m_type == patternFileType && m_filePath)
        return filePathWithSize(m_size);
    return m_filePath;
}

std::optional<QString> KRTemplateBackgroundPattern::filePathWithSize(qint64 size) const
{
    if (!m_filePath)
        return std::nullopt;
    const QFileInfo stored(*m_filePath);
    QString stem = stored.fileName();
    if (stem.size() <= variantLetterPosition)
        return m_filePath;
    stem.replace(variantLetterPosition, 1, KRTemplateUtility::stringWithPatternSizeValue(size));
    const int extension = stem.lastIndexOf(QLatin1Char('.'));
    if (extension > 0)
        stem.truncate(extension);
    const QString base = stored.path() + QLatin1Char('/') + stem;
    const QString png = base + QStringLiteral(".png");
    return QFileInfo::exists(png) ? png : base + QStringLiteral(".jpg");
}
