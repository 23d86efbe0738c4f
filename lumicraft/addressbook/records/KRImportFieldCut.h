#pragma once

#include <QString>

// The text cut to at most that many UTF-16 units for a field of limited length, never between the
// two halves of a surrogate pair (the cut then keeps one unit less).
QString cutImportField(QString text, qsizetype length);
