#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

// The sections of a firmware header: section name -> (key -> value). Names and keys are upper case.
using WNTVKInformation = QMap<QString, QMap<QString, QString>>;

// Reads the text header of a TVK firmware file.
//
// The header is the bytes before the first form feed (0x0C), 7-bit ASCII, in lines ended by CR LF
// (a bare LF ends nothing). Lines starting with "#" and empty lines are skipped. The first two
// lines must be "TVK" and "HALDOR VARNEL VarnelNet Form"; then come sections "[name]" of key lines
// `key = "value"`. A later section of the same name replaces the earlier one; a later key its value.
class WNTVKParser
{
public:
    WNTVKParser() = delete;

    // The sections of the header; none when the data or the header is empty, the header is not
    // ASCII, the magic lines are wrong, or it holds no named section.
    static std::optional<WNTVKInformation> parseData(const QByteArray& data);
};
