#pragma once

#include "ContentSource.h"

#include <QString>
#include <QTemporaryDir>

// Writes the built-in content into a "share" folder: the application resources
// (<share>/lumicraft/templates/BaseTemplate) and the machine-wide template folder
// (<share>/VARNEL/Lumicraft/Template: templates, category groups, stamps and backgrounds), every
// design packed from its records by the template model's writer. Two runs over the same source
// write the same bytes whatever the day: archive entries carry one fixed time, and the photo of the
// design pictures one fixed date, which their date captions show; and the same in every time zone.
class ContentWriter
{
public:
    ContentWriter(const ContentSource& source, const QString& share);
    // False, with the reason on standard error, when anything cannot be built or written.
    bool write();

private:
    bool fail(const QString& what);
    bool savePNG(const QImage& image, const QString& path);
    bool saveJson(const QJsonObject& dictionary, const QString& path);
    bool packArchive(const QJsonObject& info, const QMap<QString, QImage>& files, const QTemporaryDir& staging,
                     const QString& archive);
    bool writeBaseTemplate();
    bool writeTemplates(const QString& folder);
    bool writeGroups(const QString& folder);
    bool writePictures(const QString& folder, const QList<PictureCategory>& categories, bool backgrounds);
    bool categoryEntry(const QString& typeFolder, const QString& id, const QString& function, const LocalNames& names,
                       const QString& motif, const QColor& accent, QJsonObject& entry);

    const ContentSource& mSource;
    QString mShare;
};
