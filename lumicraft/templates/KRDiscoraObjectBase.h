#pragma once

#include "KRArchivedCoder.h"

#include <QSet>
#include <QString>

#include <memory>

// The root of the archived classes of older disc-label documents (".discora2"). Lengths and
// positions of every class are millimetres, angles degrees.
//
// Each class is made from its archived object, reading its base's keys first, then its own; a
// missing key reads as 0, NO, a zero geometry value or none.
class KRDiscoraObjectBase
{
public:
    explicit KRDiscoraObjectBase(const KRArchivedCoder& coder);
    virtual ~KRDiscoraObjectBase() = default;

    // The document class that an archived object names, made from it; none for any other class.
    static std::shared_ptr<KRDiscoraObjectBase> objectWithArchivedObject(const KRArchivedObject& object);
    // The document classes, to be allowed when reading a document's archive.
    static const QSet<QString>& documentClasses();

    // The archived class name ("MTextItem", ...).
    virtual QString className() const = 0;

    qint32 minorVer() const { return mMinorVer; }

private:
    qint32 mMinorVer = 0;
};

// The objects of a document class among archived objects, in order; any other class is skipped.
template<typename T>
QList<std::shared_ptr<T>> discoraObjectsOfClass(const QList<KRArchivedObject>& objects)
{
    QList<std::shared_ptr<T>> result;
    for (const KRArchivedObject& object : objects) {
        if (auto decoded = std::dynamic_pointer_cast<T>(KRDiscoraObjectBase::objectWithArchivedObject(object)))
            result << decoded;
    }
    return result;
}
