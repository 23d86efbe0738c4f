/*
 * Builds a content tree in a temporary folder out of the built-in content and serves it over HTTP.
 * publish() turns the categories of a directory into catalogue entries and files, then writes the
 * catalogues, and writes the update list last, when the sizes on disk can be measured. The update
 * and template bases show the same tree, so a file is written once, while a handler for a file is
 * registered under both. Faults and slow transfers change only the answers and leave the tree as
 * it is.
 */
#include "TestContentServer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>

namespace {

const QString builtInTemplateFolder = QStringLiteral(LUMICRAFT_BUILTIN_TEMPLATE_DIR);
// The base paths end in a slash because relative paths are appended straight to them, and
// requestedFiles() cuts them off by their length.
const QByteArray updateBasePath = "/u/";
const QByteArray templateBasePath = "/t/";
const QByteArray webServiceBasePath = "/a/";

// A file that cannot be opened and text that holds no JSON object both give an empty object, so a
// lookup in the result finds nothing instead of failing.
QJsonObject readJson(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // QFile makes the file but not the folders above it.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write counts as a failure too.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Packs the files of the folder, with names relative to it, into the archive.
bool zipFolder(const QString& folder, const QString& archive)
{
    QDir().mkpath(QFileInfo(archive).path());
    QProcess zip;
    // The names in the archive come out relative because zip packs "." from inside the folder. A
    // relative archive path would be resolved from there as well, so callers pass an absolute one.
    zip.setWorkingDirectory(folder);
    zip.start(QStringLiteral("/usr/bin/zip"), {QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("-X"), archive, QStringLiteral(".")});
    // The wait is false when zip could not start or took over 60 seconds. The exit code means
    // something only after a normal exit, so that is checked first.
    return zip.waitForFinished(60000) && zip.exitStatus() == QProcess::NormalExit && zip.exitCode() == 0;
}

// The bytes an update of the directory fetches: everything but the single template files
// (templates/<id>/<file>), which are fetched on demand.
qint64 updateBytes(const QString& directory)
{
    qint64 total = 0;
    QDirIterator files(directory, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QStringList parts = QDir(directory).relativeFilePath(path).split(u'/');
        if (parts.size() != 3 || parts.first() != QLatin1String("templates"))
            total += QFileInfo(path).size();
    }
    return total;
}

// Runs anew for each request, so it answers with the file as it is in the tree at that moment.
TestHttpServer::Reply faultyReply(const QString& path, TestContentServer::Fault fault)
{
    using Reply = TestHttpServer::Reply;
    Reply reply = Reply::file(path);
    // For a file of 1000 bytes, stall and cutConnection act at byte 500, and wrongLength announces
    // 2000.
    const qint64 half = reply.bodySize() / 2;
    switch (fault) {
    case TestContentServer::Fault::none:
        return reply;
    case TestContentServer::Fault::notFound:
        return Reply::withStatus(404, "not found");
    case TestContentServer::Fault::serverError:
        return Reply::withStatus(500, "server error");
    case TestContentServer::Fault::stall:
        return reply.stallAfter(half);
    case TestContentServer::Fault::garbage:
        return Reply::ok(QByteArray("\x01\x02 garbage, not what was asked for \x03"));
    case TestContentServer::Fault::wrongLength:
        return reply.announcing(reply.bodySize() * 2);
    case TestContentServer::Fault::cutConnection:
        return reply.breakAfter(half);
    }
    return reply;
}

}  // namespace

TestContentServer::TestContentServer()
{
    for (const QByteArray& base : {updateBasePath, templateBasePath, webServiceBasePath})
        mHttp.serveDirectory(base, mTree.path());
    // The query is searched as raw bytes, so the order of its parameters does not matter. A
    // template request is told apart by KRV alone, and a query that matches neither name keeps the
    // target "/".
    mHttp.setHandler("/redirect.aspx", [this](const TestHttpServer::Request& request) {
        QByteArray target = "/";
        if (request.query.contains("PRN=Artwell_Contents"))
            target = webServiceBasePath;
        else if (request.query.contains("PRN=Lumicraft_Template"))
            target = request.query.contains("KRV=") ? templateBasePath : updateBasePath;
        return TestHttpServer::Reply::redirect(mHttp.baseUrl().toUtf8() + target);
    });
}

QString TestContentServer::homePageDomain() const
{
    return QStringLiteral("127.0.0.1:%1").arg(mHttp.port());
}

// Stops at the first failure, with the files written so far left in the tree and the update list
// not yet touched. A later call replaces the whole list, so it names only the directories of that
// call.
bool TestContentServer::publish(const QList<Directory>& directories, qint64 listVersion)
{
    QJsonArray entries;
    for (const Directory& directory : directories) {
        // One catalogue for each part. The first category of a part creates its empty array, and
        // later ones append to the same array, so two "stamps" categories share one _info.json.
        QMap<QString, QJsonArray> catalogues;
        for (const Category& category : directory.categories)
            if (!publishCategory(directory.directory, category, catalogues[category.part]))
                return false;
        for (auto part = catalogues.cbegin(); part != catalogues.cend(); ++part) {
            const QJsonObject info{{QStringLiteral("version"), 3}, {QStringLiteral("categories"), part.value()}};
            if (!putFile(directory.directory + u'/' + part.key() + QStringLiteral("/_info.json"), QJsonDocument(info).toJson()))
                return false;
        }
        // The size is taken here, after the archives and catalogues are on disk, so that it covers
        // them.
        QJsonObject entry{{QStringLiteral("directory"), directory.directory},
                          {QStringLiteral("version"), directory.version},
                          {QStringLiteral("size"), updateBytes(treePath(directory.directory))},
                          {QStringLiteral("names"), QJsonArray{QJsonObject{{QStringLiteral("lang"), QStringLiteral("EN")},
                                                                           {QStringLiteral("name"), directory.directory}}}}};
        // Runs after the derived keys are set, because insert() replaces a key that exists: a
        // "size" given by the test wins over the measured one.
        for (auto key = directory.entry.constBegin(); key != directory.entry.constEnd(); ++key)
            entry.insert(key.key(), key.value());
        entries.append(entry);
    }
    const QJsonObject list{{QStringLiteral("version"), listVersion}, {QStringLiteral("directories"), entries}};
    return putFile(QStringLiteral("updateinfo.json"), QJsonDocument(list).toJson());
}

// Copies the category's entry from the built-in catalogue, renames it and packs its files under
// the new id. An unreadable catalogue or an unknown source id gives false before anything is
// written.
bool TestContentServer::publishCategory(const QString& directory, const Category& category, QJsonArray& catalogue)
{
    const QString source = builtInTemplateFolder + u'/' + category.part;
    QJsonObject entry;
    for (const QJsonValue& candidate : readJson(source + QStringLiteral("/_info.json")).value(QStringLiteral("categories")).toArray())
        if (candidate.toObject().value(QStringLiteral("id")).toString() == category.sourceId)
            entry = candidate.toObject();
    if (entry.isEmpty())
        return false;
    const QString id = category.id.isEmpty() ? category.sourceId : category.id;
    entry.insert(QStringLiteral("id"), id);
    if (!category.names.isEmpty())
        entry.insert(QStringLiteral("names"), category.names);
    // The entry is added before its files are packed. If packing fails, publish() returns and
    // drops the catalogue with it.
    catalogue.append(entry);

    const QString part = treePath(directory + u'/' + category.part);
    // The source folder keeps the old id and the archive takes the new one: source id "A"
    // published as "B" packs infofiles/A into infofiles/B.zip.
    if (!zipFolder(source + QStringLiteral("/infofiles/") + category.sourceId, part + QStringLiteral("/infofiles/") + id + QStringLiteral(".zip")))
        return false;
    if (category.part != QLatin1String("templates"))
        return zipFolder(source + u'/' + category.sourceId, part + u'/' + id + QStringLiteral(".zip"));
    // Template files are fetched one by one when a design is chosen.
    QDir().mkpath(part + u'/' + id);
    // Only files directly in the folder are copied. QFile::copy() does not overwrite, so
    // publishing the same template id twice into one directory fails here.
    const QDir files(source + u'/' + category.sourceId);
    for (const QString& name : files.entryList(QDir::Files))
        if (!QFile::copy(files.filePath(name), part + u'/' + id + u'/' + name))
            return false;
    return true;
}

bool TestContentServer::publishPostcode(const QJsonObject& record, const QByteArray& csv)
{
    // The temporary folder must last until zip has finished, and it is removed on return. The
    // chain writes the record last, so it is not written when its archive could not be made.
    const QTemporaryDir list;
    return writeFile(list.path() + QStringLiteral("/PostcodeList.CSV"), csv)
        && zipFolder(list.path(), treePath(record.value(QStringLiteral("directory")).toString() + QStringLiteral("/PostcodeData.zip")))
        && putFile(QStringLiteral("updatepostcode.json"), QJsonDocument(record).toJson());
}

// Replaces a file already at that path and makes missing folders, so a test can overwrite what
// publish() wrote.
bool TestContentServer::putFile(const QString& relativePath, const QByteArray& bytes)
{
    return writeFile(treePath(relativePath), bytes);
}

QJsonObject TestContentServer::builtInCategoryGroups()
{
    return readJson(builtInTemplateFolder + QStringLiteral("/templates/_categoryGroupInfo.json"));
}

void TestContentServer::setFault(const QString& relativePath, Fault fault)
{
    // The handlers hold copies of the path and the fault, so they need nothing of this object when
    // they run.
    const QString path = treePath(relativePath);
    for (const QByteArray& base : {updateBasePath, templateBasePath})
        mHttp.setHandler(base + relativePath.toUtf8(), [path, fault](const TestHttpServer::Request&) { return faultyReply(path, fault); });
}

void TestContentServer::setSlowFile(const QString& relativePath)
{
    const QString path = treePath(relativePath);
    for (const QByteArray& base : {updateBasePath, templateBasePath})
        mHttp.setHandler(base + relativePath.toUtf8(), [path](const TestHttpServer::Request&) {
            // A file of 160 kB goes out in ten pieces and so takes about a second.
            return TestHttpServer::Reply::file(path).slow(16 * 1024, std::chrono::milliseconds(100));
        });
}

// Requests outside the two bases, such as the redirects, are left out, and repeated requests stay
// in the list. "/u/updateinfo.json" becomes "u:updateinfo.json".
QStringList TestContentServer::requestedFiles() const
{
    QStringList files;
    for (const TestHttpServer::Request& request : mHttp.requests()) {
        if (request.path == updateBasePath || request.path == templateBasePath)
            continue;  // where the redirect service sends
        if (request.path.startsWith(updateBasePath))
            files.append(QStringLiteral("u:") + QString::fromUtf8(request.path.mid(updateBasePath.size())));
        else if (request.path.startsWith(templateBasePath))
            files.append(QStringLiteral("t:") + QString::fromUtf8(request.path.mid(templateBasePath.size())));
    }
    return files;
}
