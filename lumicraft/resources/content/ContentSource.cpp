/*
 * Turns a folder of JSON files into one ContentSource that the rest of the generator can walk
 * without parsing anything itself. ContentSource::read finds the files and hands each to a reader
 * for its kind, which builds the structures through small helpers that check required strings,
 * names and colours. The helpers throw a SourceError at the first problem, and read turns it into
 * its error text and an empty result, so a caller never receives a half-filled source. Optional
 * keys quietly take defaults.
 */
#include "ContentSource.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// A reading error: the file and what is wrong with it.
struct SourceError
{
    // Becomes the error text of ContentSource::read unchanged, so it has to name the file or
    // design by itself.
    QString message;
};

// Accepts only an object at the top level: an empty file or a top-level array throws just as
// broken syntax does.
QJsonObject readObject(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SourceError{path + QStringLiteral(": cannot be read")};
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    if (!document.isObject())
        throw SourceError{path + QStringLiteral(": ") + parse.errorString() + QStringLiteral(" at offset ")
                          + QString::number(parse.offset)};
    return document.object();
}

// A missing key, an empty string and a value of another type, such as a number, all come out of
// toString() empty, so one test refuses them all.
QString requiredString(const QJsonObject& object, const char* key, const QString& where)
{
    const QString value = object.value(QLatin1String(key)).toString();
    if (value.isEmpty())
        throw SourceError{where + QStringLiteral(": \"") + QLatin1String(key) + QStringLiteral("\" is missing")};
    return value;
}

// A missing "names" object reads as an empty one, so the check on the two strings covers that case
// too.
LocalNames namesOf(const QJsonObject& object, const QString& where)
{
    const QJsonObject names = object.value(QStringLiteral("names")).toObject();
    LocalNames result{names.value(QStringLiteral("EN")).toString(), names.value(QStringLiteral("JA")).toString()};
    if (result.english.isEmpty() || result.japanese.isEmpty())
        throw SourceError{where + QStringLiteral(": an English and a Japanese name are needed")};
    return result;
}

QColor requiredColour(const QJsonObject& object, const char* key, const QString& where)
{
    const QColor colour = sourceColour(object.value(QLatin1String(key)).toString());
    if (!colour.isValid())
        throw SourceError{where + QStringLiteral(": \"") + QLatin1String(key) + QStringLiteral("\" is not a #rrggbb colour")};
    return colour;
}

// Lenient: a value that is missing or not an array gives an empty list, and an item that is not a
// string becomes an empty string. Callers that need entries test for them.
QStringList stringList(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list.append(item.toString());
    return list;
}

// The design once per variant ("variants": [{"suffix", "names", values...}]), or once as it stands.
QList<SourceDesign> expandDesign(const QJsonObject& object, const QStringList& categoryPapers, const QString& where)
{
    SourceDesign base;
    base.id = requiredString(object, "id", where);
    const QString here = where + QStringLiteral(" ") + base.id;
    base.names = namesOf(object, here);
    // A design's own papers replace the category's, they are not merged. The key's presence
    // decides, so an explicit empty list does not fall back to the category but fails the check
    // below.
    base.papers = object.contains(QStringLiteral("papers")) ? stringList(object.value(QStringLiteral("papers")))
                                                           : categoryPapers;
    if (base.papers.isEmpty())
        throw SourceError{here + QStringLiteral(": no paper sizes")};
    base.orientation = KROrientation(object.value(QStringLiteral("orientation")).toInt());
    base.spec = object;
    const QJsonArray variants = object.value(QStringLiteral("variants")).toArray();
    // Without variants the design is returned once under its own id, with empty values.
    if (variants.isEmpty())
        return {base};
    QList<SourceDesign> designs;
    for (const QJsonValue& value : variants) {
        const QJsonObject variant = value.toObject();
        // Each variant starts from a fresh copy of the base, so nothing set for one carries over
        // to the next.
        SourceDesign design = base;
        // For example, id "card" with suffix "blue" gives "card_blue".
        design.id = base.id + QLatin1Char('_') + requiredString(variant, "suffix", here);
        design.names = base.names.withSuffix(namesOf(variant, design.id));
        design.values = variant;
        if (variant.contains(QStringLiteral("papers")))
            design.papers = stringList(variant.value(QStringLiteral("papers")));
        designs.append(design);
    }
    return designs;
}

SourceCategory readCategory(const QString& path)
{
    const QJsonObject object = readObject(path);
    SourceCategory category;
    category.id = requiredString(object, "id", path);
    category.function = requiredString(object, "function", path);
    category.priority = object.value(QStringLiteral("priority")).toInt();
    // A category is a root unless its file says otherwise.
    category.root = object.value(QStringLiteral("root")).toBool(true);
    category.subids = stringList(object.value(QStringLiteral("subids")));
    category.names = namesOf(object, path);
    category.motif = requiredString(object, "motif", path);
    category.accent = requiredColour(object, "accent", path);
    // Read before the designs, since expandDesign needs them as the fallback.
    const QStringList papers = stringList(object.value(QStringLiteral("papers")));
    for (const QJsonValue& design : object.value(QStringLiteral("designs")).toArray())
        category.designs.append(expandDesign(design.toObject(), papers, path));
    return category;
}

PictureCategory readPictures(const QString& path)
{
    const QJsonObject object = readObject(path);
    PictureCategory category;
    category.id = requiredString(object, "id", path);
    category.names = namesOf(object, path);
    category.motif = requiredString(object, "motif", path);
    category.accent = requiredColour(object, "accent", path);
    // Optional and not checked here; for backgrounds, ContentWriter draws tiles for "pattern" and
    // whole pages for any other value.
    category.form = object.value(QStringLiteral("form")).toString();
    category.motifs = stringList(object.value(QStringLiteral("motifs")));
    const QJsonObject colourways = object.value(QStringLiteral("colourways")).toObject();
    // QJsonObject iterates in key order, so colourways come out sorted by name, not as written in
    // the file.
    for (auto it = colourways.begin(); it != colourways.end(); ++it) {
        QList<QColor> colours;
        for (const QString& text : stringList(it.value())) {
            colours.append(sourceColour(text));
            if (!colours.last().isValid())
                throw SourceError{path + QStringLiteral(": colourway ") + it.key() + QStringLiteral(" has a bad colour")};
        }
        category.colourways.append({it.key(), colours});
    }
    if (category.motifs.isEmpty() || category.colourways.isEmpty())
        throw SourceError{path + QStringLiteral(": motifs and colourways are needed")};
    return category;
}

QList<SourceGroup> readGroups(const QString& path)
{
    QList<SourceGroup> groups;
    // A missing "groups" array gives an empty list, but the file itself must exist and hold an
    // object.
    for (const QJsonValue& value : readObject(path).value(QStringLiteral("groups")).toArray()) {
        const QJsonObject object = value.toObject();
        SourceGroup group;
        group.key = requiredString(object, "key", path);
        group.names = namesOf(object, path + QStringLiteral(" ") + group.key);
        group.priority = object.value(QStringLiteral("priority")).toInt();
        group.categories = stringList(object.value(QStringLiteral("categories")));
        groups.append(group);
    }
    return groups;
}

// The JSON files of a sub-folder, by name, so the content comes out in the same order on every run.
QStringList jsonFiles(const QString& folder)
{
    QStringList paths;
    // A folder that does not exist lists no files, so the stamps and backgrounds folders may be
    // absent.
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        paths.append(dir.filePath(name));
    return paths;
}

}  // namespace

QJsonArray LocalNames::catalogueNames() const
{
    return {QJsonObject{{QStringLiteral("lang"), QStringLiteral("EN")}, {QStringLiteral("name"), english}},
            QJsonObject{{QStringLiteral("lang"), QStringLiteral("JA")}, {QStringLiteral("name"), japanese}}};
}

LocalNames LocalNames::withSuffix(const LocalNames& other) const
{
    return {english + QStringLiteral(" (") + other.english + QLatin1Char(')'),
            japanese + QStringLiteral("（") + other.japanese + QStringLiteral("）")};
}

std::optional<ContentSource> ContentSource::read(const QString& folder, QString& error)
{
    // SourceError is private to this file, so it must be caught here and not reach callers.
    try {
        ContentSource source;
        for (const QString& path : jsonFiles(folder + QStringLiteral("/designs")))
            source.categories.append(readCategory(path));
        for (const QString& path : jsonFiles(folder + QStringLiteral("/stamps")))
            source.stamps.append(readPictures(path));
        for (const QString& path : jsonFiles(folder + QStringLiteral("/backgrounds")))
            source.backgrounds.append(readPictures(path));
        source.groups = readGroups(folder + QStringLiteral("/groups.json"));
        // Tested last, so an error in any file, groups.json included, is reported ahead of missing
        // designs.
        if (source.categories.isEmpty())
            throw SourceError{folder + QStringLiteral(": no design files")};
        return source;
    } catch (const SourceError& failure) {
        error = failure.message;
        return std::nullopt;
    }
}

QColor sourceColour(const QString& text)
{
    // The pattern is needed because QColor also accepts colour names such as "red" and short forms
    // such as "#f00". It is static so that it is built only once.
    static const QRegularExpression form(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    return form.match(text).hasMatch() ? QColor(text) : QColor();
}
