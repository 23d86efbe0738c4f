#pragma once

#include <QMap>
#include <QString>

// The parameters of one analytics event: name to text. A value that is missing is left out, never
// sent as an empty text.
using KRAnalyticsParams = QMap<QString, QString>;
