/*
 * Keeps the two effect values of a photo and moves them to and from JSON.
 */
#include "KREffectInfo.h"

#include "KRJsonCoercion.h"

void KREffectInfo::parseInfoDictionary(const QJsonObject& dictionary)
{
    // Stored without the setters' range check, so a 150 in the file stays 150 and is written back
    // as such.
    mTransparency = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("transparency")));
    mBlur = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("blur")));
}

QJsonObject KREffectInfo::dictionaryRepresentation() const
{
    return {{QStringLiteral("transparency"), mTransparency}, {QStringLiteral("blur"), mBlur}};
}

std::shared_ptr<KREffectInfo> KREffectInfo::clone() const
{
    auto copy = std::make_shared<KREffectInfo>();
    copy->setTransparency(mTransparency);
    copy->setBlur(mBlur);
    return copy;
}

void KREffectInfo::reset()
{
    setTransparency(0);
    setBlur(0);
}

void KREffectInfo::setTransparency(qint64 transparency)
{
    // A value out of range is ignored, not clamped: setting 120 over 40 leaves 40.
    if (transparency >= 0 && transparency <= 100)
        mTransparency = transparency;
}

void KREffectInfo::setBlur(qint64 blur)
{
    if (blur >= 0 && blur <= 100)
        mBlur = blur;
}
