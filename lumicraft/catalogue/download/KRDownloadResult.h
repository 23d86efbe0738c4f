#pragma once

#include <QtGlobal>

// The result codes of every content download of the catalogue.
enum class KRDownloadResult : qint64 {
    done = 0,
    // Cancelled by the user; also a file download that cannot start (no network, no server address).
    cancelled = 1,
    // A transfer failed (network or server).
    transferFailed = 2,
    // A local step failed: staging, unpacking or copying into place.
    localStepFailed = 3,
};
