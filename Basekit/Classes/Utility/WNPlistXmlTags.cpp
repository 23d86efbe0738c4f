/*
 * Walks XML text from one '<' to the next and hands each element tag to the visitor. After any
 * markup the search resumes just past its end, so a '<' inside a comment or CDATA section is never
 * taken for a tag. The name handed over is a view into data, so it lasts only while data is
 * unchanged.
 */
#include "WNPlistXmlTags.h"

#include <cstring>

namespace {

// Where the markup starting at at ends (just after its closing text); -1 when it never does.
qsizetype endOfSkipped(const QByteArray& data, qsizetype at, const char* closingText)
{
    const qsizetype close = data.indexOf(closingText, at);
    return close < 0 ? -1 : close + qsizetype(qstrlen(closingText));
}

}  // namespace

bool WNPlistForEachXmlTag(const QByteArray& data, const std::function<bool(const WNPlistXmlTag&)>& visit)
{
    qsizetype at = data.indexOf('<');
    while (at >= 0) {
        const QByteArrayView rest = QByteArrayView(data).sliced(at);
        qsizetype next = -1;
        // The two longer openings must be tested before "<!", which also matches them and would
        // end the comment or section at its first '>'.
        if (rest.startsWith("<!--")) {
            next = endOfSkipped(data, at + 4, "-->");
        } else if (rest.startsWith("<![CDATA[")) {
            next = endOfSkipped(data, at + 9, "]]>");
        } else if (rest.startsWith("<?")) {
            next = endOfSkipped(data, at + 2, "?>");
        } else if (rest.startsWith("<!")) {
            next = endOfSkipped(data, at + 2, ">");
        } else {
            const qsizetype close = data.indexOf('>', at);
            if (close < 0)
                return false;
            WNPlistXmlTag tag;
            tag.start = at;
            tag.end = close + 1;
            tag.closing = rest.startsWith("</");
            tag.selfClosing = !tag.closing && data.at(close - 1) == '/';
            qsizetype nameStart = at + (tag.closing ? 2 : 1);
            qsizetype nameEnd = nameStart;
            while (nameEnd < close && !std::memchr(" \t\r\n/", data.at(nameEnd), 5))
                ++nameEnd;
            tag.name = QByteArrayView(data).sliced(nameStart, nameEnd - nameStart);
            // A stop asked for by the visitor counts as success, so a caller must remember its own
            // reason for stopping.
            if (!visit(tag))
                return true;
            next = close + 1;
        }
        if (next < 0)
            return false;
        at = data.indexOf('<', next);
    }
    return true;
}
