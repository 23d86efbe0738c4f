#pragma once

#include <QJsonValue>
#include <QString>

// The path of the first difference between two JSON values ("photo/crop/rect/2"), or an empty
// string when they are equal. Numbers compare by value.
QString firstJsonDifference(const QJsonValue& expected, const QJsonValue& actual, const QString& path = {});

// True when every number inside the value is finite.
bool allNumbersFinite(const QJsonValue& value);
