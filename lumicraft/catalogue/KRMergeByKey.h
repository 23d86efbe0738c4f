#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace KRMergeByKey {

// Merges the incoming records into the list by their key, an optional text (records without one
// share one key): an incoming record whose key a record of the list already has updates the first
// such record, any other is appended, where later incoming records of its key then find it. The
// first record of each key is found by hash, so the merge takes time linear in the records.
//   keyOf  (const Record&) -> const std::optional<QString>&; the key must not change by update
//   update (Record& kept, const Record& incoming)
template<class Record, class KeyOf, class Update>
void merge(QList<std::shared_ptr<Record>>& records, const QList<std::shared_ptr<Record>>& incoming, KeyOf keyOf, Update update)
{
    QHash<QString, qsizetype> placeByKey;
    placeByKey.reserve(records.size() + incoming.size());
    std::optional<qsizetype> placeWithoutKey;
    const auto remember = [&](qsizetype place) {
        const std::optional<QString>& key = keyOf(*records.at(place));
        if (key && !placeByKey.contains(*key))
            placeByKey.insert(*key, place);
        else if (!key && !placeWithoutKey)
            placeWithoutKey = place;
    };
    for (qsizetype place = 0; place < records.size(); ++place)
        remember(place);
    for (const auto& record : incoming) {
        const std::optional<QString>& key = keyOf(*record);
        std::optional<qsizetype> same = placeWithoutKey;
        if (key) {
            const auto found = placeByKey.constFind(*key);
            same = found != placeByKey.cend() ? std::optional<qsizetype>(*found) : std::nullopt;
        }
        if (same) {
            update(*records.at(*same), *record);
        } else {
            records.append(record);
            remember(records.size() - 1);
        }
    }
}

}  // namespace KRMergeByKey
