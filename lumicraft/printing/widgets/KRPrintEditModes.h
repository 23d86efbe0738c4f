#pragma once

#include <QtGlobal>

// The edit modes of the edit session that the printing screens tell apart (the session's own list
// lives above printing).
namespace KRPrintEditModes {
constexpr quint64 kQuickEdit = 1;
constexpr quint64 kDiscLabel = 2;
constexpr quint64 kIDCard = 8;
}  // namespace KRPrintEditModes
