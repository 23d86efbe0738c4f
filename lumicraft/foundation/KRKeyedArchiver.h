#pragma once

#include "KRArchivedObject.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>

// Keyed archives: binary property lists holding an object graph in the archiver layout
// ("$archiver", "$version", "$top" with the root reference, "$objects" with "$null" first,
// class descriptions with "$classname" and "$classes", arrays as "NS.objects" and dictionaries as
// "NS.keys"/"NS.objects").
class KRKeyedArchiver
{
public:
    // The archive whose root object is the given one; empty when a value has no archived form.
    static QByteArray archivedData(const KRArchivedObject& root);

    // The root object of an archive, the one under the given key of "$top". Objects of classes
    // outside the allowed set (arrays, dictionaries, strings, data and values are always allowed)
    // decode as null references. None when the data is not a keyed archive, the root's class is not
    // allowed, or the graph is malformed (a reference out of range, a cycle, nesting too deep).
    // An object referenced from several places is decoded once; none when shared references would
    // expand the tree past a budget proportional to the data's size.
    static std::optional<KRArchivedObject> rootObject(const QByteArray& data, const QSet<QString>& allowedClasses,
                                                      const QString& topKey = QStringLiteral("root"));
};
