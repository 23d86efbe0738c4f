#include "KRTemplatePhoto.h"

#include "KRIdentifier.h"
#include "KRJsonCoercion.h"
#include "KRRecordLists.h"
#include "KRTemplateUtility.h"

KRTemplatePhoto::KRTemplatePhoto()
    : m_vivoraInfo(std::make_shared<KRVivoraInfo>())
    , m_effectInfo(std::make_shared<KREffectInfo>())
{
}

void KRTemplatePhoto::parseInfoDictionary(const QJsonObject& dictionary)
{
    KRTemplateObjectBase::parseInfoDictionary(dictionary);
    m_imageName = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("imageName")));
    m_imagePath = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("imagePath")));
    m_originalSize = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("originalsize")));
    const QJsonValue crop = dictionary.value(QStringLiteral("crop"));
    if (crop.isObject()) {
        m_crop.type = KRJsonCoercion::integerValue(crop.toObject().value(QStringLiteral("type")));
        m_crop.rect = KRTemplateUtility::convertRectWithArray(crop.toObject().value(QStringLiteral("rect")));
    }
    m_vivoraInfo = KRVivoraInfo::initWithDictionary(dictionary.value(QStringLiteral("vivoraInfo")));
    m_effectInfo = initWithDictionary<KREffectInfo>(dictionary.value(QStringLiteral("effectInfo")));
    m_frameIndex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("frameIndex")));
    m_zindex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("zindex")));
    m_workSpaceNumber = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("workSpaceNumber")));
}

QJsonObject KRTemplatePhoto::dictionaryRepresentation() const
{
    QJsonObject dictionary = KRTemplateObjectBase::dictionaryRepresentation();
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("imageName"), m_imageName);
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("imagePath"), m_imagePath);
    dictionary.insert(QStringLiteral("originalsize"), KRTemplateUtility::convertArrayWithSize(m_originalSize));
    dictionary.insert(QStringLiteral("crop"),
                      QJsonObject{{QStringLiteral("type"), m_crop.type},
                                  {QStringLiteral("rect"), KRTemplateUtility::convertArrayWithRect(m_crop.rect)}});
    if (m_vivoraInfo)
        dictionary.insert(QStringLiteral("vivoraInfo"), m_vivoraInfo->dictionaryRepresentation());
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("effectInfo"), m_effectInfo);
    dictionary.insert(QStringLiteral("frameIndex"), m_frameIndex);
    dictionary.insert(QStringLiteral("zindex"), m_zindex);
    dictionary.insert(QStringLiteral("workSpaceNumber"), m_workSpaceNumber);
    return dictionary;
}

std::shared_ptr<KRTemplatePhoto> KRTemplatePhoto::clone() const
{
    auto copy = std::make_shared<KRTemplatePhoto>(*this);
    copy->m_vivoraInfo = KRRecordLists::clone(m_vivoraInfo);
    copy->m_effectInfo = KRRecordLists::clone(m_effectInfo);
    copy->m_manageID = KRIdentifier::newUUIDString();
    return copy;
}
