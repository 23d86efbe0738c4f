/*
 * Carries a name and a value exactly as given, unescaped and unchecked; with no setters, a pair
 * changes only by assigning another over it.
 */
#pragma once

#include <QString>

// One name=value pair of a KRURL's query.
class KRURLQueryItem
{
public:
    KRURLQueryItem(const QString& name, const QString& value)
        : mName(name)
        , mValue(value)
    {
    }
    static KRURLQueryItem queryWithName(const QString& name, const QString& value) { return {name, value}; }

    const QString& name() const { return mName; }
    const QString& value() const { return mValue; }

private:
    QString mName;
    QString mValue;
};
