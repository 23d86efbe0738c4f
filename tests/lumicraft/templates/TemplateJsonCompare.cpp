/*
 * Walks two JSON trees side by side to name the place where they first part, and walks one tree to
 * look for numbers that are not finite. Both functions recurse through arrays and objects and stop
 * at the first hit. The path grows by one "/key" or "/index" per level on the way down.
 */
#include "TemplateJsonCompare.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

QString firstJsonDifference(const QJsonValue& expected, const QJsonValue& actual, const QString& path)
{
    const QString here = path.isEmpty() ? QStringLiteral("/") : path;
    // Numbers are compared as doubles before the types are looked at, so 3 and 3.0 agree. NaN
    // differs even from itself.
    if (expected.isDouble() && actual.isDouble())
        return expected.toDouble() == actual.toDouble() ? QString() : here;
    if (expected.type() != actual.type())
        return here;
    if (expected.isObject()) {
        const QJsonObject a = expected.toObject();
        const QJsonObject b = actual.toObject();
        // The union of both key lists finds a key missing on either side, and sorting fixes which
        // difference comes first: {"b":1} against {"a":1} answers "/a".
        QStringList sorted = a.keys() + b.keys();
        sorted.sort();
        sorted.removeDuplicates();
        for (const QString& key : sorted) {
            const QString child = path + QLatin1Char('/') + key;
            if (!a.contains(key) || !b.contains(key))
                return child;
            const QString difference = firstJsonDifference(a.value(key), b.value(key), child);
            if (!difference.isEmpty())
                return difference;
        }
        return {};
    }
    if (expected.isArray()) {
        const QJsonArray a = expected.toArray();
        const QJsonArray b = actual.toArray();
        if (a.size() != b.size())
            return here;
        for (qsizetype i = 0; i < a.size(); ++i) {
            const QString difference = firstJsonDifference(a.at(i), b.at(i), path + QLatin1Char('/') + QString::number(i));
            if (!difference.isEmpty())
                return difference;
        }
        return {};
    }
    return expected == actual ? QString() : here;
}

bool allNumbersFinite(const QJsonValue& value)
{
    if (value.isDouble())
        return std::isfinite(value.toDouble());
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray()) {
            if (!allNumbersFinite(element))
                return false;
        }
    }
    if (value.isObject()) {
        for (const QJsonValue& element : value.toObject()) {
            if (!allNumbersFinite(element))
                return false;
        }
    }
    return true;
}
