#pragma once

#include <QtGlobal>

// Which way a text runs; stored as "horizontal" or "vertical" in template files.
enum class KRTextDirection : qint64 {
    horizontal = 0,
    vertical = 1,
};
