#pragma once

#include <QtGlobal>

// Which way up a sheet lies, stored as a number in template files and printer settings.
enum class KROrientation : qint64 {
    portrait = 0,
    landscape = 1,
};
