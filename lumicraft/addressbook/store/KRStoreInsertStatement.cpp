/*
 * Runs a multi-row INSERT directly through the SQLite API. The constructor prepares it from the
 * schema's column order; each insert() sizes one UTF-8 buffer, binds every value through bind(),
 * steps and resets. A failed preparation leaves a null statement, which insert() answers with
 * none.
 */
#include "KRStoreInsertStatement.h"

#include "KRAddressStoreSchema.h"
#include "KRSqliteHandle.h"

#include <sqlite3.h>

namespace {

// The string a value holds, when it holds one that is not null.
const QString* textOf(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return nullptr;
    const QString* text = static_cast<const QString*>(value.constData());
    return text->isNull() ? nullptr : text;
}

}  // namespace

// The value count is columns times rows: PostcodeData has 2 columns, so 3 rows take 6 values.
KRStoreInsertStatement::KRStoreInsertStatement(const QSqlDatabase& database, const QString& table, int rowCount)
    : mConnection(sqliteHandleOf(database))
    , mValueCount(int(KRAddressStoreSchema::columns(table).size()) * rowCount)
{
    if (mConnection == nullptr || mValueCount <= 0)
        return;
    const QByteArray statement = KRAddressStoreSchema::insertStatement(table, rowCount).toUtf8();
    if (sqlite3_prepare_v2(mConnection, statement.constData(), int(statement.size()), &mStatement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(mStatement);
        mStatement = nullptr;
    }
}

KRStoreInsertStatement::~KRStoreInsertStatement()
{
    sqlite3_finalize(mStatement);
}

bool KRStoreInsertStatement::bind(int place, const QVariant& value, char*& utf8)
{
    if (const QString* text = textOf(value)) {
        char* const start = utf8;
        utf8 = mEncoder.appendToBuffer(utf8, *text);
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so the bytes must stay in
        // place until the step is done.
        return sqlite3_bind_text(mStatement, place, start, int(utf8 - start), SQLITE_STATIC) == SQLITE_OK;
    }
    // A value of string type that gets here is a null string, as textOf() took the others; an
    // empty, non-null string is bound as text.
    if (value.isNull() || value.typeId() == QMetaType::QString)
        return sqlite3_bind_null(mStatement, place) == SQLITE_OK;
    return sqlite3_bind_int64(mStatement, place, value.toLongLong()) == SQLITE_OK;
}

std::optional<qint64> KRStoreInsertStatement::insert(const KRStoreValues& values)
{
    // A short last group is refused, not padded; it needs a statement prepared for its own row
    // count.
    if (mStatement == nullptr || values.size() != mValueCount)
        return std::nullopt;
    // Room for the longest UTF-8 of every text first: the buffer must not move once bound.
    qsizetype space = 0;
    for (const QVariant& value : values) {
        if (const QString* text = textOf(value))
            space += mEncoder.requiredSpace(text->size());
    }
    mUtf8.resize(space);
    char* utf8 = mUtf8.data();
    // SQLite counts parameters from 1, the list from 0.
    for (int place = 1; place <= mValueCount; ++place) {
        if (!bind(place, values.at(place - 1), utf8))
            return std::nullopt;
    }
    const bool inserted = sqlite3_step(mStatement) == SQLITE_DONE;
    // Reset also when the step failed, so that the statement never holds the transaction open.
    sqlite3_reset(mStatement);
    if (!inserted)
        return std::nullopt;
    return sqlite3_last_insert_rowid(mConnection);
}
