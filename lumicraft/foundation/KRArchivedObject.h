#pragma once

#include <QMetaType>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// One object of a keyed archive: its class chain (most derived first) and its keyed values.
//
// Values: bool, integers, double (float too), QString, QByteArray, QVariantList (an array object),
// QVariantMap (a dictionary object with text keys), KRArchivedObject (a nested object), and an
// invalid QVariant for a null reference.
struct KRArchivedObject
{
    QStringList classes;
    QVariantMap values;

    KRArchivedObject() = default;
    KRArchivedObject(const QStringList& classChain, const QVariantMap& keyedValues = {})
        : classes(classChain)
        , values(keyedValues)
    {
    }

    QString className() const { return classes.value(0); }
    bool contains(const QString& key) const { return values.contains(key); }
    QVariant value(const QString& key) const { return values.value(key); }

    // A point in the form of a value object holding a point.
    static KRArchivedObject pointValue(const QPointF& point);
    // The point of such a value object; none for anything else.
    static std::optional<QPointF> pointFromValue(const QVariant& value);
};

Q_DECLARE_METATYPE(KRArchivedObject)
