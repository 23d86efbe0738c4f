#pragma once

#include "TestHttpServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The maker's redirect service and content server for tests, on 127.0.0.1 (a TestHttpServer, whose
// path -> handler table stays open to other answers).
//
// "/redirect.aspx" sends template requests without KRV to the update base "/u/", with KRV to the
// template base "/t/", web-template-service requests to "/a/", anything else to the home page. Both
// bases serve one tree, laid out as the content server's: "updateinfo.json",
// "updatepostcode.json", "_categoryGroupInfo.json", <dir>/<part>/_info.json,
// <dir>/<part>/infofiles/<id>.zip, <dir>/{stamps,backgrounds}/<id>.zip, the single template files
// <dir>/templates/<id>/<file> and <postcode dir>/PostcodeData.zip. The directories are made from
// categories of the built-in content (written by the build's content generator), packed with the
// zip tool when published. Every request is logged; a fault can be switched on per file.
class TestContentServer
{
public:
    // One category of the built-in content, published under a new id (and names when given).
    struct Category
    {
        QString part = {};      // "templates", "stamps" or "backgrounds"
        QString sourceId = {};  // its id in the built-in content
        QString id = {};        // its id on the server; empty: the source id
        QJsonArray names = {};  // empty: the source's names
    };
    // One content directory: its entry in the update list and its categories. Keys of `entry`
    // ("availableAppVersion", "countries", "notupdate", "names", "size") are added to or replace
    // the entry made from the rest (size: the bytes an update of it fetches).
    struct Directory
    {
        QString directory = {};
        QString version = QStringLiteral("1.0");
        QList<Category> categories = {};
        QJsonObject entry = {};
    };
    enum class Fault { none, notFound, serverError, stall, garbage, wrongLength, cutConnection };

    TestContentServer();

    TestHttpServer& http() { return mHttp; }
    // What the redirect service settings take (WNUpdatelinkSettings).
    QString redirectServiceBase() const { return mHttp.baseUrl(); }
    QString homePageDomain() const;
    QUrl updateBase() const { return mHttp.url(QStringLiteral("/u/")); }
    QUrl templateBase() const { return mHttp.url(QStringLiteral("/t/")); }

    // Packs the directories and serves their update list with that format version; false when a
    // category or the zip tool failed.
    bool publish(const QList<Directory>& directories, qint64 listVersion = 7);
    // Serves "updatepostcode.json" with the record and <record's directory>/PostcodeData.zip holding
    // "PostcodeList.CSV" with the text.
    bool publishPostcode(const QJsonObject& record, const QByteArray& csv);
    // Serves the file at the path relative to the bases (e.g. "_categoryGroupInfo.json").
    bool putFile(const QString& relativePath, const QByteArray& bytes);
    // The built-in category groups, for a test to change and put.
    static QJsonObject builtInCategoryGroups();

    // Answers the file at the relative path with the fault (none: as served).
    void setFault(const QString& relativePath, Fault fault);
    // Answers the file in pieces of 16 kB with a pause before each, so its transfer can be watched.
    void setSlowFile(const QString& relativePath);
    // The files requested below the bases, relative to them, in order ("u:" or "t:" in front).
    QStringList requestedFiles() const;
    void clearRequests() { mHttp.clearRequests(); }

private:
    bool publishCategory(const QString& directory, const Category& category, QJsonArray& catalogue);
    QString treePath(const QString& relativePath) const { return mTree.path() + u'/' + relativePath; }

    QTemporaryDir mTree;
    TestHttpServer mHttp;
};
