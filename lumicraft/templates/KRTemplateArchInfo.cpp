/*
 * Reads and writes the arc record, shifting both angles on the way in and shifting them back on
 * the way out. The getters and setters of the class deal in the shifted values only.
 */
#include "KRTemplateArchInfo.h"

#include "KRJsonCoercion.h"

#include <QJsonArray>

namespace {
// Both methods must use the same two shifts, or the angles would move with each load and save.
constexpr double startAngleShift = 90;
constexpr double endAngleShift = 270;
}  // namespace

void KRTemplateArchInfo::parseInfoDictionary(const QJsonObject& dictionary)
{
    const QJsonValue size = dictionary.value(QStringLiteral("size"));
    // A size that is not an array of at least two entries leaves diameter and height untouched;
    // further entries are ignored.
    if (size.isArray() && size.toArray().size() >= 2) {
        mDiameter = KRJsonCoercion::floatValue(size.toArray().at(0));
        mHeight = KRJsonCoercion::floatValue(size.toArray().at(1));
    }
    // A file value of 90 becomes 0 here, while 90 as the end angle becomes 360. Nothing wraps the
    // results, so 0 gives -90.
    mStartAngle = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("startAngle"))) - startAngleShift;
    mEndAngle = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("endAngle"))) + endAngleShift;
    mInvert = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("invert")));
}

QJsonObject KRTemplateArchInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("size"), QJsonArray{KRJsonCoercion::number(mDiameter), KRJsonCoercion::number(mHeight)});
    dictionary.insert(QStringLiteral("startAngle"), KRJsonCoercion::number(mStartAngle + startAngleShift));
    dictionary.insert(QStringLiteral("endAngle"), KRJsonCoercion::number(mEndAngle - endAngleShift));
    dictionary.insert(QStringLiteral("invert"), mInvert);
    return dictionary;
}

std::shared_ptr<KRTemplateArchInfo> KRTemplateArchInfo::clone() const
{
    return std::make_shared<KRTemplateArchInfo>(*this);
}
