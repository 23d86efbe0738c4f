#pragma once

#include <QMetaType>
#include <QtGlobal>

// A reference entry of a property list: an index into the object table of a keyed archive.
// Only the binary form keeps it as such; the XML form writes it as a {CF$UID: n} dictionary.
struct WNPlistUID
{
    quint64 value = 0;

    friend bool operator==(const WNPlistUID& a, const WNPlistUID& b) { return a.value == b.value; }
};

Q_DECLARE_METATYPE(WNPlistUID)
