#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <memory>
#include <optional>

// Lists of records shared by reference. None (no list) stays distinct from an empty list.
template<class T>
using KRRecordList = QList<std::shared_ptr<T>>;

// Reading, writing and copying such lists and single records.
class KRRecordLists
{
public:
    // One record per element made with initWithDictionary; elements that give none are left out.
    // None when the value is not an array.
    template<class T>
    static std::optional<KRRecordList<T>> parse(const QJsonValue& value)
    {
        if (!value.isArray())
            return std::nullopt;
        KRRecordList<T> records;
        for (const QJsonValue& element : value.toArray()) {
            if (auto record = T::template initWithDictionary<T>(element))
                records.append(record);
        }
        return records;
    }

    // The dictionaries of the records, in order.
    template<class T>
    static QJsonArray array(const KRRecordList<T>& records)
    {
        QJsonArray array;
        for (const auto& record : records) {
            if (record)
                array.append(record->dictionaryRepresentation());
        }
        return array;
    }

    template<class T>
    static void insertIfPresent(QJsonObject& object, const QString& key, const std::optional<KRRecordList<T>>& records)
    {
        if (records)
            object.insert(key, array(*records));
    }

    template<class T>
    static void insertIfPresent(QJsonObject& object, const QString& key, const std::shared_ptr<T>& record)
    {
        if (record)
            object.insert(key, record->dictionaryRepresentation());
    }

    // A copy of a record, or none.
    template<class T>
    static std::shared_ptr<T> clone(const std::shared_ptr<T>& record)
    {
        return record ? record->clone() : nullptr;
    }

    // A list whose elements are copies of the given list's elements.
    template<class T>
    static KRRecordList<T> clone(const KRRecordList<T>& records)
    {
        KRRecordList<T> copies;
        copies.reserve(records.size());
        for (const auto& record : records)
            copies.append(clone(record));
        return copies;
    }

    template<class T>
    static std::optional<KRRecordList<T>> clone(const std::optional<KRRecordList<T>>& records)
    {
        if (!records)
            return std::nullopt;
        return clone(*records);
    }
};
