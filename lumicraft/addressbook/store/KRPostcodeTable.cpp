#include "KRPostcodeTable.h"

#include "KRAddressStore.h"
#include "KRAddressStoreSchema.h"
#include "KRDecodedTextFile.h"
#include "KRPostcodeData.h"

#include "WNCSVParser.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QThreadPool>

namespace {

// Several times the national postcode list (about 12 MB).
constexpr qint64 maximumPostcodeFileBytes = 128LL * 1024 * 1024;

// The records of the list, only when the reader takes the text to its end outside quotation marks.
// (The reader ends an unterminated quoted field with the text; in text it accepts every complete
// quoted field holds an even number of quotation marks, so an odd count means the text ended inside
// one.)
std::optional<QList<QStringList>> completeRecords(const QString& text)
{
    if (text.count(u'"') % 2 != 0)
        return std::nullopt;
    return WNCSVParser(text).csvArray();
}

}  // namespace

void KRPostcodeTable::rebuildInBackground(const QString& storeFilePath, const QString& csvPath,
                                          const std::function<void(bool)>& completion)
{
    QThreadPool::globalInstance()->start([storeFilePath, csvPath, completion] {
        const bool rebuilt = rebuild(storeFilePath, csvPath);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [completion, rebuilt] {
                if (completion)
                    completion(rebuilt);
            },
            Qt::QueuedConnection);
    });
}

bool KRPostcodeTable::rebuild(const QString& storeFilePath, const QString& csvPath)
{
    if (storeFilePath.isEmpty())
        return false;
    const std::optional<QString> text = decodedTextOfFile(csvPath, maximumPostcodeFileBytes);
    if (!text || text->isEmpty())
        return false;
    const std::optional<QList<QStringList>> records = completeRecords(*text);
    if (!records)
        return false;
    const std::unique_ptr<KRAddressStore> store = KRAddressStore::openExisting(storeFilePath);
    if (!store)
        return false;
    return store->transaction([&] {
        if (!store->deleteAllRows(KRAddressStoreSchema::postcodeTable))
            return false;
        QSqlQuery insert(store->database());
        if (!insert.prepare(QStringLiteral("INSERT INTO PostcodeData (postcode, address) VALUES (?, ?)")))
            return false;
        for (const QStringList& record : std::as_const(*records)) {
            const KRPostcodeData entry = KRPostcodeData::initWithCSVInfo(record);
            if (entry.postcode().isNull() || entry.address().isNull())
                continue;
            insert.bindValue(0, entry.postcode());
            insert.bindValue(1, entry.address());
            if (!insert.exec())
                return false;
        }
        return true;
    });
}
