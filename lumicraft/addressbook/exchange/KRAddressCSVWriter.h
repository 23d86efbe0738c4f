#pragma once

#include "KRAddressDataInfo.h"

#include "WNError.h"

#include <QList>
#include <QString>

// Writes addresses as an address CSV file: the header line, then a line per record
// (KRAddressDataInfo::exportCSVData), each ended by LF, in UTF-8 without byte-order mark. The file is
// replaced in one step; a failed write keeps any earlier file, and a folder or another item that is
// not a file at the path stays and the write is refused.
class KRAddressCSVWriter
{
public:
    // The whole text of the file.
    static QString csvText(const QList<KRAddressDataInfo>& list);
    // Why a write failed (WNError::code).
    enum ErrorCode : int {
        writeFailed = 1,
    };

    // False when the file cannot be written; then *error, when given, says why.
    static bool writeAddressList(const QString& path, const QList<KRAddressDataInfo>& list, WNError* error = nullptr);
};
