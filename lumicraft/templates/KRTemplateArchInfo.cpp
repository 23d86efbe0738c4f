#include "KRTemplateArchInfo.h"

#include "KRJsonCoercion.h"

#include <QJsonArray>

namespace {
constexpr double startAngleShift = 90;
constexpr double endAngleShift = 270;
}  // namespace

void KRTemplateArchInfo::parseInfoDictionary(const QJsonObject& dictionary)
{
    const QJsonValue size = dictionary.value(QStringLiteral("size"));
    if (size.isArray() && size.toArray().size() >= 2) {
        m_diameter = KRJsonCoercion::floatValue(size.toArray().at(0));
        m_height = KRJsonCoercion::floatValue(size.toArray().at(1));
    }
    m_startAngle = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("startAngle"))) - startAngleShift;
    m_endAngle = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("endAngle"))) + endAngleShift;
    m_invert = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("invert")));
}

QJsonObject KRTemplateArchInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("size"), QJsonArray{KRJsonCoercion::number(m_diameter), KRJsonCoercion::number(m_height)});
    dictionary.insert(QStringLiteral("startAngle"), KRJsonCoercion::number(m_startAngle + startAngleShift));
    dictionary.insert(QStringLiteral("endAngle"), KRJsonCoercion::number(m_endAngle - endAngleShift));
    dictionary.insert(QStringLiteral("invert"), m_invert);
    return dictionary;
}

std::shared_ptr<KRTemplateArchInfo> KRTemplateArchInfo::clone() const
{
    return std::make_shared<KRTemplateArchInfo>(*this);
}
