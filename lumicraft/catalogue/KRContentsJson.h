#pragma once

#include <QJsonValue>
#include <QStringList>

#include <optional>

// Reading the catalogue's lists of strings: the string elements of an array, none for any other value.
std::optional<QStringList> KRContentsStringList(const QJsonValue& value);
