#pragma once

#include <QString>
#include <QStringList>

// Text of a localisation key from the application's string table for the running language
// (":/strings/<language>.json", English when there is no table for the language or the key is
// missing from it). A key missing from every table answers the key itself. Safe from any thread.
QString KRLocalizedString(const QString& key);

// Fills the "%@" placeholders of a format in order with the arguments; a placeholder without an
// argument is left as it stands and surplus arguments are ignored.
QString KRStringWithFormat(const QString& format, const QStringList& arguments);
