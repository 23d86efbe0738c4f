#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// A request in the program's own link scheme, "<scheme>://<project type>/<operation>?KEY=value&...".
// The string is read as it stands: the scheme is compared case-sensitively and query values are
// never decoded.
class KRScheme
{
public:
    enum OperationType : int { OperationNone = 0, OperationTop = 1, OperationSelect = 2, OperationEdit = 3 };
    // The host of a request, read as a number. Other numbers are kept as they are and act as none.
    enum class ProjectType : quint64 {
        none = 0,
        gallery = 1,  // a template of the catalogue
        artwell = 2,  // a template of the web template service, for one paper size
    };

    // The link schemes the program answers to; the desktop file registers the same names.
    static const QStringList& registeredSchemes();

    // The parsed request, or nothing when the string is not a link in one of the registered schemes.
    static std::optional<KRScheme> initWithSchemeString(const QString& string);
    // The same for an address a web page gave as a QUrl. QUrl reads the numeric host of a link as
    // an IPv4 address ("1" becomes "0.0.0.1"); the host is read back as the number it was.
    static std::optional<KRScheme> initWithURL(const QUrl& url);

    QString url() const { return mUrl; }
    QStringList pathComponents() const { return mPathComponents; }
    QMap<QString, QString> querys() const { return mQuerys; }
    ProjectType projectType() const { return mProjectType; }

    int operationType() const;
    // Query values; a null string when absent. They exist only for project types 1 and 2. The
    // category and gallery page ids are short ids (KRShortIdentifier), else absent.
    QString topCategoryID() const;
    QString subCategoryID() const;
    QString templateID() const;
    QString paperSizeID() const;
    QString galleryPageID() const;
    bool hasTemplateID() const;
    bool hasPaperSizeID() const;
    // The template's file name ("<TID>.lcpx", or "<TID>_<SID>.lcpx" for project type 2); null when
    // the request names no template.
    QString templateName() const;

private:
    KRScheme() = default;
    bool initScheme(const QString& string);
    QString pathComponentWithIndex(int index) const;
    QString getPropertyString(const QString& key) const;
    // Category and gallery page ids go on into navigation and analytics: a short id only, else none.
    QString identifierProperty(const QString& key) const;
    // Template and paper size ids become file and folder names, so only one plain name is taken.
    QString fileNameProperty(const QString& key) const;

    QString mUrl;
    QStringList mPathComponents;
    QMap<QString, QString> mQuerys;
    ProjectType mProjectType = ProjectType::none;
};
