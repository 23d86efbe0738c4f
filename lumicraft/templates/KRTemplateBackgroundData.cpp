#include "KRTemplateBackgroundData.h"

#include "KRCustom.h"
#include "KRJsonCoercion.h"
#include "KRRecordLists.h"

void KRTemplateBackgroundData::parseInfoDictionary(const QJsonObject& dictionary)
{
    m_backgroundImage = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("backgroundImage")));
    m_backgroundPattern
        = initWithDictionary<KRTemplateBackgroundPattern>(dictionary.value(QStringLiteral("backgroundPattern")));
}

QJsonObject KRTemplateBackgroundData::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("backgroundImage"), m_backgroundImage);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("backgroundPattern"), m_backgroundPattern);
    return dictionary;
}

std::shared_ptr<KRTemplateBackgroundData> KRTemplateBackgroundData::clone() const
{
    auto copy = std::make_shared<KRTemplateBackgroundData>(*this);
    copy->m_backgroundPattern = KRRecordLists::clone(m_backgroundPattern);
    return copy;
}

void KRTemplateBackgroundData::updateBackgroundData(const KRTemplateBackgroundData& other)
{
    if (!m_backgroundPattern)
        return;
    m_backgroundPattern->updateBackgroundPattern(other.m_backgroundPattern ? *other.m_backgroundPattern
                                                                           : KRTemplateBackgroundPattern());
}

bool KRTemplateBackgroundData::isEmpty() const
{
    if (m_backgroundImage && !m_backgroundImage->isEmpty())
        return false;
    if (!m_backgroundPattern)
        return false;
    switch (m_backgroundPattern->type()) {
    case 0: return m_backgroundPattern->patternColor() && *m_backgroundPattern->patternColor() == KRCustom::G1();
    case 1: return !m_backgroundPattern->patternName() || m_backgroundPattern->patternName()->isEmpty();
    case 2: {
        const auto path = m_backgroundPattern->storedFilePath();
        return !path || path->isEmpty();
    }
    default: return true;
    }
}
