/*
 * Reads the SQLite connection out of the QVariant that Qt's driver returns.
 */
#include "KRSqliteHandle.h"

#include <QSqlDriver>

sqlite3* sqliteHandleOf(const QSqlDatabase& database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    // The cast below is valid only for this exact type.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}
