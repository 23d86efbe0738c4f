#include "KRTemplatePhotoDetail.h"

#include "KRJsonCoercion.h"
#include "KRRecordLists.h"
#include "KRTemplateUtility.h"

void KRTemplatePhotoDetail::parseInfoDictionary(const QJsonObject& dictionary)
{
    m_topleft = KRTemplateUtility::convertPointWithArray(dictionary.value(QStringLiteral("topleft")));
    m_size = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    m_angle = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("angle")));
    m_fontInfo = initWithDictionary<KRTemplateFontInfo>(dictionary.value(QStringLiteral("fontInfo")));
    m_details = initWithDictionary<KRTemplatePhotoDetailInfo>(dictionary.value(QStringLiteral("details")));
    m_frameIndex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("frameIndex")));
}

QJsonObject KRTemplatePhotoDetail::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("topleft"), KRTemplateUtility::convertArrayWithPoint(m_topleft));
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(m_size));
    dictionary.insert(QStringLiteral("angle"), KRJsonCoercion::number(m_angle));
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("fontInfo"), m_fontInfo);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("details"), m_details);
    dictionary.insert(QStringLiteral("frameIndex"), m_frameIndex);
    return dictionary;
}

std::shared_ptr<KRTemplatePhotoDetail> KRTemplatePhotoDetail::clone() const
{
    auto copy = std::make_shared<KRTemplatePhotoDetail>(*this);
    copy->m_fontInfo = KRRecordLists::clone(m_fontInfo);
    copy->m_details = KRRecordLists::clone(m_details);
    return copy;
}
