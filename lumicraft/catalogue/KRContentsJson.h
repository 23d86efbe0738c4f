#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>

#include <optional>

// Reading the catalogue's lists of strings: the string elements of an array, none for any other value.
std::optional<QStringList> KRContentsStringList(const QJsonValue& value);
// The display name of a list of {"lang", "name"} entries: the name in the application's language,
// else the last English one; none without either.
std::optional<QString> KRContentsDisplayName(const QJsonArray& names);
