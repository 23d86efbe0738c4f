#include "KREffectInfo.h"

#include "KRJsonCoercion.h"

void KREffectInfo::parseInfoDictionary(const QJsonObject& dictionary)
{
    m_transparency = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("transparency")));
    m_blur = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("blur")));
}

QJsonObject KREffectInfo::dictionaryRepresentation() const
{
    return {{QStringLiteral("transparency"), m_transparency}, {QStringLiteral("blur"), m_blur}};
}

std::shared_ptr<KREffectInfo> KREffectInfo::clone() const
{
    auto copy = std::make_shared<KREffectInfo>();
    copy->setTransparency(m_transparency);
    copy->setBlur(m_blur);
    return copy;
}

void KREffectInfo::reset()
{
    setTransparency(0);
    setBlur(0);
}

void KREffectInfo::setTransparency(qint64 transparency)
{
    if (transparency >= 0 && transparency <= 100)
        m_transparency = transparency;
}

void KREffectInfo::setBlur(qint64 blur)
{
    if (blur >= 0 && blur <= 100)
        m_blur = blur;
}
