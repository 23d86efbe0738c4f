#pragma once

#include <QString>
#include <QStringList>

// The field rule and the header line of address CSV files.
namespace KRAddressCSV {

// Appends one field: nothing for a null value; a value holding a double quote with every quote
// doubled, in quotes; a value holding a comma, CR or LF in quotes; any other value as it stands.
void addCSVString(QString& line, const QString& value);

// The 33 header texts of an exported file, in column order.
const QStringList& exportHeaders();

}  // namespace KRAddressCSV
