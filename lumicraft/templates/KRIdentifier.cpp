/*
 * Makes random UUIDs as upper-case text without the surrounding braces.
 */
#include "KRIdentifier.h"

#include <QUuid>

QString KRIdentifier::newUUIDString()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}
