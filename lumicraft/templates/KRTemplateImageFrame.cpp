/*
 * Reads a photo frame slot from a JSON object, writes it back and copies it. Reader and writer
 * name the same ten keys, so a key renamed or added on one side has to change on the other or its
 * value is lost on the next save and load.
 */
#include "KRTemplateImageFrame.h"

#include "KRJsonCoercion.h"
#include "KRTemplateUtility.h"

// Assigns all ten stored fields, whatever the record held before. A missing key reaches its
// converter as an undefined value, so the converter's fallback, not the initialiser in the class,
// decides the field. The work space number keeps its value.
void KRTemplateImageFrame::parseInfoDictionary(const QJsonObject& dictionary)
{
    mTopleft = KRTemplateUtility::convertPointWithArray(dictionary.value(QStringLiteral("topleft")));
    mSize = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    mDefaultTopleft = KRTemplateUtility::convertPointWithArray(dictionary.value(QStringLiteral("defaultTopleft")));
    mDefaultSize = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("defaultSize")));
    mImagePositionXIndexList = KRJsonCoercion::arrayValue(dictionary.value(QStringLiteral("imagePositionXIndexList")));
    mImagePositionYIndexList = KRJsonCoercion::arrayValue(dictionary.value(QStringLiteral("imagePositionYIndexList")));
    mAngle = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("angle")));
    mFitting = KRTemplateUtility::convertFittingWithStringValue(dictionary.value(QStringLiteral("fitting")));
    mIndex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("index")));
    mZindex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("zindex")));
}

QJsonObject KRTemplateImageFrame::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("topleft"), KRTemplateUtility::convertArrayWithPoint(mTopleft));
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(mSize));
    dictionary.insert(QStringLiteral("defaultTopleft"), KRTemplateUtility::convertArrayWithPoint(mDefaultTopleft));
    dictionary.insert(QStringLiteral("defaultSize"), KRTemplateUtility::convertArrayWithSize(mDefaultSize));
    // The two index lists are optional and go through the helper, while the other eight keys are
    // written in every case.
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("imagePositionXIndexList"), mImagePositionXIndexList);
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("imagePositionYIndexList"), mImagePositionYIndexList);
    dictionary.insert(QStringLiteral("angle"), KRJsonCoercion::number(mAngle));
    dictionary.insert(QStringLiteral("fitting"), KRTemplateUtility::stringWithFittingValue(mFitting));
    dictionary.insert(QStringLiteral("index"), mIndex);
    dictionary.insert(QStringLiteral("zindex"), mZindex);
    return dictionary;
}

std::shared_ptr<KRTemplateImageFrame> KRTemplateImageFrame::clone() const
{
    // The member-wise copy is enough because the record holds values and no pointers. It also
    // carries the work space number, which a trip through JSON would lose.
    return std::make_shared<KRTemplateImageFrame>(*this);
}
