#pragma once

#include <QJsonObject>
#include <QJsonValue>

#include <memory>

// Base of every record that is read from and written to a JSON dictionary.
class KRBaseContentsInfo
{
public:
    virtual ~KRBaseContentsInfo() = default;

    // A record of class T made from a dictionary; none when the value is not an object or has no
    // key, so that an absent or empty sub-dictionary leaves the owner's field empty.
    template<class T>
    static std::shared_ptr<T> initWithDictionary(const QJsonValue& dictionary)
    {
        if (!dictionary.isObject())
            return nullptr;
        const QJsonObject object = dictionary.toObject();
        if (object.isEmpty())
            return nullptr;
        auto record = std::make_shared<T>();
        record->parseInfoDictionary(object);
        return record;
    }

    // Fills the record from a dictionary; every field with a key is assigned, present or not.
    virtual void parseInfoDictionary(const QJsonObject& dictionary);
    // The record as a dictionary ready for JSON; empty in the base.
    virtual QJsonObject dictionaryRepresentation() const;
    // Debugging hook: writes nothing.
    virtual void dump() const;
};
