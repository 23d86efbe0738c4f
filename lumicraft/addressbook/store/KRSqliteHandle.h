#pragma once

#include <QSqlDatabase>

struct sqlite3;

// The SQLite connection under an open connection of Qt's SQLite driver (lent, owned by the driver);
// null for any other.
sqlite3* sqliteHandleOf(const QSqlDatabase& database);
