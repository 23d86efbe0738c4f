#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// One element tag of XML text: <name ...>, </name> or <name .../>.
struct WNPlistXmlTag
{
    qsizetype start = 0;  // index of '<'
    qsizetype end = 0;    // index just after '>'
    QByteArrayView name;
    bool closing = false;
    bool selfClosing = false;
};

// Visits the element tags of XML text in order, passing over comments, CDATA sections, processing
// instructions and declarations, whose content is text, not structure. Stops when visit answers
// false. False when a tag, comment or section is left open.
bool WNPlistForEachXmlTag(const QByteArray& data, const std::function<bool(const WNPlistXmlTag&)>& visit);
