#pragma once

#include <QByteArray>
#include <QVariant>

// Writes a tree of Qt values (the kinds of WNPropertyListSerialization) as XML property-list text,
// indented with tabs. Empty for a value of no property-list kind, a string or key holding U+0000,
// an invalid date or nesting deeper than maxDepth.
class WNXmlPlistWriter
{
public:
    static QByteArray write(const QVariant& tree, int maxDepth);
};
