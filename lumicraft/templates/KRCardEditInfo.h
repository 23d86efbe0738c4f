#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <memory>

// The ID-card edit mode of a project: 0 one side, 1 both sides.
class KRCardEditInfo
{
public:
    // A record for any dictionary, an empty one included; none when the value is not an object.
    static std::shared_ptr<KRCardEditInfo> initWithDictionary(const QJsonValue& dictionary);
    QJsonObject dictionaryRepresentation() const;
    std::shared_ptr<KRCardEditInfo> clone() const { return std::make_shared<KRCardEditInfo>(*this); }

    // "TwoSide" reads as 1, anything else as 0; 1 is written "TwoSide", anything else "OneSide".
    static quint64 convertEditModeWithString(const QJsonValue& mode);
    static QString convertEditModeWithEnum(quint64 mode);

    quint64 editMode() const { return mEditMode; }
    void setEditMode(quint64 editMode) { mEditMode = editMode; }

private:
    quint64 mEditMode = 0;
};
