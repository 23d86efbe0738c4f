#pragma once

#include <QString>
#include <QUrl>

// Which addresses Netfetch talks to: https anywhere; plain http only to this computer (a loopback
// address or "localhost", where test servers run). A redirect never leaves https.
namespace NetfetchAddressPolicy {

// True for "localhost", 127.0.0.0/8 and ::1.
bool isLoopbackHost(const QString& host);

// Why the address may not be fetched; an empty text when it may.
QString refusalOf(const QUrl& url);

// Why a redirect from one address to the next may not be followed; an empty text when it may.
QString refusalOfRedirect(const QUrl& from, const QUrl& to);

}  // namespace NetfetchAddressPolicy
