#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

// One property-list file whose top level is a dictionary or an array: loaded when made (or started
// empty when the file does not exist), typed access to the entries of a dictionary, and written
// back as XML only on request. A file that exists but does not load leaves the wrapper without a
// container: getters answer none, setters do nothing and synthesize() answers false.
class WNPropertyList
{
public:
    // A wrapper without a container.
    WNPropertyList() = default;

    // Never null. The dictionary is the file's content, a new empty one when no file exists at path,
    // and none when the file exists but is not a readable dictionary property list.
    static std::shared_ptr<WNPropertyList> initWithDictionaryPlistPath(const QString& path);
    // The same for an array file.
    static std::shared_ptr<WNPropertyList> initWithArrayPlistPath(const QString& path);

    const std::optional<QVariantMap>& dictionary() const { return mDictionary; }
    void setDictionary(const std::optional<QVariantMap>& dictionary) { mDictionary = dictionary; }
    const std::optional<QVariantList>& array() const { return mArray; }
    void setArray(const std::optional<QVariantList>& array) { mArray = array; }
    const QString& path() const { return mPath; }
    void setPath(const QString& path) { mPath = path; }

    // The dictionary's entry; an invalid QVariant for none (also for an array wrapper).
    QVariant valueForKey(const QString& key) const;
    // The entry when it is of the named kind, else none.
    QVariant numberValueForKey(const QString& key) const;
    std::optional<QString> stringValueForKey(const QString& key) const;
    std::optional<QVariantList> arrayValueForKey(const QString& key) const;
    std::optional<QVariantMap> dictinoaryValueForKey(const QString& key) const;
    // The entry's boolean value when it is a number, else false.
    bool boolValueForKey(const QString& key) const;

    // Sets the entry of a dictionary wrapper; an invalid value removes it. Nothing for other wrappers.
    void setValue(const QVariant& value, const QString& key);
    void setNumberValue(const QVariant& value, const QString& key) { setValue(value, key); }
    void setStringValue(const QVariant& value, const QString& key) { setValue(value, key); }
    void setArrayValue(const QVariant& value, const QString& key) { setValue(value, key); }
    void setDictionaryValue(const QVariant& value, const QString& key) { setValue(value, key); }
    void setBoolValue(bool value, const QString& key) { setValue(value, key); }

    // Writes the array when there is one, else the dictionary, to path as XML, atomically.
    // False when there is no container or the write fails.
    bool synthesize() const;

    // The container as property-list text; none without a container.
    std::optional<QString> description() const;

private:
    std::optional<QVariantMap> mDictionary;
    std::optional<QVariantList> mArray;
    QString mPath;
};
