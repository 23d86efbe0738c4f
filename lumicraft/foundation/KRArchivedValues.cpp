/*
 * Converts optional colours, fonts and texts to QVariants for an archive and back. An absent value
 * becomes an invalid QVariant, and the reading functions answer none for that or for a value of
 * another kind. Colours and fonts are wrapped in a KRArchivedObject whose class name is checked on
 * reading, so the keys and class names must stay the same on both sides.
 */
#include "KRArchivedValues.h"

namespace KRArchivedValues {

namespace {
const QString archivedColorClass = QStringLiteral("KRColor");
const QString fontClass = QStringLiteral("KRFont");
const QString objectClass = QStringLiteral("NSObject");

std::optional<KRArchivedObject> objectOfClass(const QVariant& value, const QString& className)
{
    if (value.userType() != qMetaTypeId<KRArchivedObject>())
        return std::nullopt;
    // Only the most derived class is compared; an object that merely has the class further up its
    // chain is refused.
    const KRArchivedObject object = value.value<KRArchivedObject>();
    if (object.className() != className)
        return std::nullopt;
    return object;
}
}  // namespace

const QSet<QString>& valueClasses()
{
    static const QSet<QString> classes = {archivedColorClass, fontClass};
    return classes;
}

QVariant fromColor(const std::optional<KRColor>& color)
{
    if (!color)
        return {};
    return QVariant::fromValue(KRArchivedObject({archivedColorClass, objectClass},
                                                {{QStringLiteral("Red"), color->red},
                                                 {QStringLiteral("Green"), color->green},
                                                 {QStringLiteral("Blue"), color->blue},
                                                 {QStringLiteral("Alpha"), color->alpha}}));
}

std::optional<KRColor> toColor(const QVariant& value)
{
    const auto object = objectOfClass(value, archivedColorClass);
    if (!object)
        return std::nullopt;
    // Only the class is checked, not the keys: a missing component reads as 0, so a colour without
    // Alpha comes back fully transparent.
    return KRColor{object->value(QStringLiteral("Red")).toDouble(), object->value(QStringLiteral("Green")).toDouble(),
                   object->value(QStringLiteral("Blue")).toDouble(), object->value(QStringLiteral("Alpha")).toDouble()};
}

QVariant fromFont(const std::optional<QFont>& font)
{
    if (!font)
        return {};
    // Only family and size are stored; weight, slant and other attributes are lost. A font sized
    // in pixels has a point size of -1.
    return QVariant::fromValue(
        KRArchivedObject({fontClass, objectClass},
                         {{QStringLiteral("Family"), font->family()}, {QStringLiteral("PointSize"), font->pointSizeF()}}));
}

std::optional<QFont> toFont(const QVariant& value)
{
    const auto object = objectOfClass(value, fontClass);
    if (!object)
        return std::nullopt;
    QFont font(object->value(QStringLiteral("Family")).toString());
    const double size = object->value(QStringLiteral("PointSize")).toDouble();
    // setPointSizeF needs a size above zero, so a missing size, or the -1 of a pixel-sized font,
    // leaves the default size.
    if (size > 0.0)
        font.setPointSizeF(size);
    return font;
}

QVariant fromText(const std::optional<QString>& text)
{
    return text ? QVariant(*text) : QVariant();
}

std::optional<QString> toText(const QVariant& value)
{
    if (value.userType() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

}  // namespace KRArchivedValues
