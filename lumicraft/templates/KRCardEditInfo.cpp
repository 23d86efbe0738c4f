/*
 * Converts the card edit mode to and from a single JSON key, falling back to one side for any
 * value it does not recognise.
 */
#include "KRCardEditInfo.h"

std::shared_ptr<KRCardEditInfo> KRCardEditInfo::initWithDictionary(const QJsonValue& dictionary)
{
    if (!dictionary.isObject())
        return nullptr;
    auto record = std::make_shared<KRCardEditInfo>();
    record->mEditMode = convertEditModeWithString(dictionary.toObject().value(QStringLiteral("editMode")));
    return record;
}

QJsonObject KRCardEditInfo::dictionaryRepresentation() const
{
    return {{QStringLiteral("editMode"), convertEditModeWithEnum(mEditMode)}};
}

KRCardEditInfo::EditMode KRCardEditInfo::convertEditModeWithString(const QJsonValue& mode)
{
    // The match is exact: "twoside" reads as oneSide, and so does a missing key, whose undefined
    // value is not a string.
    return mode.isString() && mode.toString() == QStringLiteral("TwoSide") ? EditMode::twoSides : EditMode::oneSide;
}

QString KRCardEditInfo::convertEditModeWithEnum(EditMode mode)
{
    return mode == EditMode::twoSides ? QStringLiteral("TwoSide") : QStringLiteral("OneSide");
}
