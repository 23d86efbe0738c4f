#pragma once

#include <QtGlobal>

// The result codes of every content download of the catalogue.
namespace KRDownloadResult {

constexpr qint64 done = 0;
// Cancelled by the user; also a file download that cannot start (no network, no server address).
constexpr qint64 cancelled = 1;
// A transfer failed (network or server).
constexpr qint64 transferFailed = 2;
// A local step failed: staging, unpacking or copying into place.
constexpr qint64 localStepFailed = 3;

}  // namespace KRDownloadResult
