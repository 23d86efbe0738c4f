#pragma once

#include <QString>

// Identifiers that arrive from outside (link query values, the quick-print tool's clip label) and
// travel on into records and analytics: one to 64 ASCII letters, digits, "_", "-" or ".".
namespace KRShortIdentifier {

inline constexpr qsizetype maximumLength = 64;

// The text when it is such an identifier; otherwise a null string, as if it were absent.
QString acceptedOrAbsent(const QString& text);

}  // namespace KRShortIdentifier
