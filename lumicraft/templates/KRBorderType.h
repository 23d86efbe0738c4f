#pragma once

#include <QtGlobal>

// Whether a design is printed with margins, stored as a number in template files. The reader keeps
// 0, 1 and 2 and reads any other number as `bordered`; the printer binding maps it to its margin
// setting.
enum class KRBorderType : qint64 {
    either = 0,      // printed with or without margins, as the printer allows
    bordered = 1,    // printed with margins
    borderless = 2,  // printed without margins
};
