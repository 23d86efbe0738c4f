#pragma once

#include "KRArchivedObject.h"
#include "KRColor.h"

#include <QFont>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>

// The archived forms of the platform values that records keep: colours, fonts and texts.
namespace KRArchivedValues {

// The classes these forms use, to be allowed when reading an archive.
const QSet<QString>& valueClasses();

QVariant fromColor(const std::optional<KRColor>& color);
std::optional<KRColor> toColor(const QVariant& value);
// A font as its family and size in points.
QVariant fromFont(const std::optional<QFont>& font);
std::optional<QFont> toFont(const QVariant& value);
// An absent text is a null reference.
QVariant fromText(const std::optional<QString>& text);
std::optional<QString> toText(const QVariant& value);

}  // namespace KRArchivedValues
