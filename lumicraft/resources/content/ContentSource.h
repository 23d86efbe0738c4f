#pragma once

#include "KROrientation.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The design source of the built-in content, read from the JSON files of one folder:
// designs/<category>.json (a category and its designs), stamps/<category>.json and
// backgrounds/<category>.json (picture categories) and groups.json (the purpose page's groups).

struct LocalNames
{
    QString english;
    QString japanese;
    // The catalogue form: [{"lang": "EN", "name": ...}, {"lang": "JA", "name": ...}].
    QJsonArray catalogueNames() const;
    // Both names followed by another's, as "<name> (<other>)" and "<name>（<other>）".
    LocalNames withSuffix(const LocalNames& other) const;
};

// One design as packed: a source design with one of its variants applied.
struct SourceDesign
{
    QString id;
    LocalNames names;
    QStringList papers;
    KROrientation orientation = KROrientation::portrait;
    // The design's keys (elements, border, work spaces ...), the variant's values in "values".
    QJsonObject spec;
    QJsonObject values;
};

struct SourceCategory
{
    QString id;
    QString function;
    int priority = 0;
    bool root = true;
    QStringList subids;
    LocalNames names;
    QString motif;
    QColor accent;
    QList<SourceDesign> designs;
};

// Stamps or backgrounds: every motif in every colourway.
struct PictureCategory
{
    QString id;
    LocalNames names;
    QString motif;
    QColor accent;
    QStringList motifs;
    QList<QPair<QString, QList<QColor>>> colourways;
    // Backgrounds: "pattern" (a tile, in the L and S variants) or "image" (a whole page).
    QString form;
};

struct SourceGroup
{
    QString key;
    LocalNames names;
    int priority = 0;
    QStringList categories;
};

struct ContentSource
{
    QList<SourceCategory> categories;
    QList<PictureCategory> stamps;
    QList<PictureCategory> backgrounds;
    QList<SourceGroup> groups;

    // Reads every file of the folder; none, with the reason in error, when a file cannot be read
    // or breaks the form.
    static std::optional<ContentSource> read(const QString& folder, QString& error);
};

// "#rrggbb" as a colour; invalid for anything else.
QColor sourceColour(const QString& text);
