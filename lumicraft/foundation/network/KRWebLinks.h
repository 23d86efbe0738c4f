#pragma once

#include <QUrl>

// The rule for links of embedded web pages: only http and https addresses are web addresses, the
// only ones a page may load or hand to the desktop's browser. Any other scheme (file:, other
// programs' schemes) is dropped, apart from the program's own links, which its owners recognise.
class KRWebLinks
{
public:
    static bool isWebAddress(const QUrl& url);
    // What an embedded pane loads itself: https, or plain http only to this computer (a loopback
    // address or "localhost", where test servers run).
    static bool isSecureWebAddress(const QUrl& url);
};
