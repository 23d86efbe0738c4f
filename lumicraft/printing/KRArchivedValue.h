#pragma once

#include <QVariant>

// Type checks for values read from the stored archives of the printing records. Those archives
// live in a store other programs can write, so a value is used only when it has the type the
// record expects.
namespace KRArchivedValue {

// A number (integer, real or boolean number).
inline bool isNumber(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

inline bool isText(const QVariant& value)
{
    return value.userType() == QMetaType::QString;
}

inline bool isList(const QVariant& value)
{
    return value.userType() == QMetaType::QVariantList;
}

inline bool isDictionary(const QVariant& value)
{
    return value.userType() == QMetaType::QVariantMap;
}

// Absent, or present with the type the check accepts.
template<typename Check>
bool isAbsentOr(const QVariantMap& dictionary, const QString& key, Check check)
{
    return !dictionary.contains(key) || check(dictionary.value(key));
}

}  // namespace KRArchivedValue
