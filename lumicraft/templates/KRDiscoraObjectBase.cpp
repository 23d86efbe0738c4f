/*
 * Turns archived objects into document objects by looking up their class name in one table of
 * makers. The same table supplies the class names to allow when an archive is read, so a class
 * entered there becomes both allowed and decodable. The table and the name set are each built on
 * first use and then kept.
 */
#include "KRDiscoraObjectBase.h"

#include "MBackgroundSpec.h"
#include "MCircleItem.h"
#include "MColorPosition.h"
#include "MGradationSpec.h"
#include "MImageItem.h"
#include "MLabelSpec.h"
#include "MLineItem.h"
#include "MRectItem.h"
#include "MSheetSpec.h"
#include "MTextItem.h"

#include <QHash>

#include <functional>

namespace {

using Maker = std::function<std::shared_ptr<KRDiscoraObjectBase>(const KRArchivedCoder&)>;

template<typename T>
Maker maker()
{
    return [](const KRArchivedCoder& coder) { return std::make_shared<T>(coder); };
}

const QHash<QString, Maker>& makers()
{
    static const QHash<QString, Maker> table = {
        {QStringLiteral("MSheetSpec"), maker<MSheetSpec>()},
        {QStringLiteral("MLabelSpec"), maker<MLabelSpec>()},
        {QStringLiteral("MImageItem"), maker<MImageItem>()},
        {QStringLiteral("MBackgroundSpec"), maker<MBackgroundSpec>()},
        {QStringLiteral("MTextItem"), maker<MTextItem>()},
        {QStringLiteral("MCircleItem"), maker<MCircleItem>()},
        {QStringLiteral("MRectItem"), maker<MRectItem>()},
        {QStringLiteral("MLineItem"), maker<MLineItem>()},
        {QStringLiteral("MGradationSpec"), maker<MGradationSpec>()},
        {QStringLiteral("MColorPosition"), maker<MColorPosition>()},
    };
    return table;
}

}  // namespace

KRDiscoraObjectBase::KRDiscoraObjectBase(const KRArchivedCoder& coder)
    : mMinorVer(coder.decodeInt32ForKey(QStringLiteral("minorVer")))
{
}

std::shared_ptr<KRDiscoraObjectBase> KRDiscoraObjectBase::objectWithArchivedObject(const KRArchivedObject& object)
{
    const auto found = makers().constFind(object.className());
    // A name outside the table gives null, which the caller has to expect; a dynamic pointer cast
    // of that null stays null.
    return found == makers().constEnd() ? nullptr : (*found)(KRArchivedCoder(object));
}

const QSet<QString>& KRDiscoraObjectBase::documentClasses()
{
    static const QSet<QString> classes = [] {
        // Starts from the coder's own value classes, so the set covers them as well as the table's
        // names.
        QSet<QString> names = KRArchivedCoder::valueClasses();
        for (auto it = makers().constBegin(); it != makers().constEnd(); ++it)
            names.insert(it.key());
        return names;
    }();
    return classes;
}
