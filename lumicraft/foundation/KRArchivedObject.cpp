/*
 * Turns a point into an archived value object and back. The coordinates travel as one text beside
 * a kind number, and reading gives a point only when the class, the kind and the text all fit.
 */
#include "KRArchivedObject.h"

#include <QRegularExpression>

namespace {
const QString pointClass = QStringLiteral("NSValue");
const QString specialKey = QStringLiteral("NS.special");
const QString pointKey = QStringLiteral("NS.pointval");
constexpr int pointKind = 1;
}  // namespace

KRArchivedObject KRArchivedObject::pointValue(const QPointF& point)
{
    // Seventeen significant digits bring every finite double back unchanged; 0.1 is written as
    // 0.10000000000000001.
    const QString text
        = QStringLiteral("{%1, %2}").arg(QString::number(point.x(), 'g', 17), QString::number(point.y(), 'g', 17));
    return KRArchivedObject({pointClass, QStringLiteral("NSObject")}, {{specialKey, pointKind}, {pointKey, text}});
}

std::optional<QPointF> KRArchivedObject::pointFromValue(const QVariant& value)
{
    if (!value.canConvert<KRArchivedObject>() || value.userType() != qMetaTypeId<KRArchivedObject>())
        return std::nullopt;
    const KRArchivedObject object = value.value<KRArchivedObject>();
    if (object.className() != pointClass || object.value(specialKey).toInt() != pointKind)
        return std::nullopt;
    // The form only splits the text at the comma. Whether the two parts are numbers is settled by
    // the conversions below, so "{a, 1}" matches here and is still refused.
    static const QRegularExpression form(QStringLiteral("^\\{\\s*([^,\\s]+)\\s*,\\s*([^}\\s]+)\\s*\\}$"));
    const auto match = form.match(object.value(pointKey).toString());
    if (!match.hasMatch())
        return std::nullopt;
    bool xOk = false;
    bool yOk = false;
    const double x = match.captured(1).toDouble(&xOk);
    const double y = match.captured(2).toDouble(&yOk);
    if (!xOk || !yOk)
        return std::nullopt;
    return QPointF(x, y);
}
