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

quint64 KRCardEditInfo::convertEditModeWithString(const QJsonValue& mode)
{
    return mode.isString() && mode.toString() == QStringLiteral("TwoSide") ? 1 : 0;
}

QString KRCardEditInfo::convertEditModeWithEnum(quint64 mode)
{
    return mode == 1 ? QStringLiteral("TwoSide") : QStringLiteral("OneSide");
}
