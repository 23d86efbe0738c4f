#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <memory>

// The ID-card edit mode of a project: one side or both sides.
class KRCardEditInfo
{
public:
    enum class EditMode : quint64 {
        oneSide = 0,
        twoSides = 1,  // a front and a back page
    };

    // A record for any dictionary, an empty one included; none when the value is not an object.
    static std::shared_ptr<KRCardEditInfo> initWithDictionary(const QJsonValue& dictionary);
    QJsonObject dictionaryRepresentation() const;
    std::shared_ptr<KRCardEditInfo> clone() const { return std::make_shared<KRCardEditInfo>(*this); }

    // "TwoSide" reads as twoSides, anything else as oneSide; twoSides is written "TwoSide", anything
    // else "OneSide".
    static EditMode convertEditModeWithString(const QJsonValue& mode);
    static QString convertEditModeWithEnum(EditMode mode);

    EditMode editMode() const { return mEditMode; }
    void setEditMode(EditMode editMode) { mEditMode = editMode; }

private:
    EditMode mEditMode = EditMode::oneSide;
};
