#pragma once

#include <QtGlobal>

// What an update offer is about.
enum class KRTemplateUpdateMode : qint64 {
    application = 0,  // a new version of the application itself
    templates = 1,    // updated templates to download
};
