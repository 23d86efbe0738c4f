#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

// An HTTP/1.1 server for tests on 127.0.0.1, on a free port, answering on its own threads.
//
// Answers are chosen by the request's path (without query): a handler or a fixed reply set for that
// exact path, else a file below a served folder, else 404. Every request is logged with its method,
// target, header fields and body before it is answered. Each connection carries one request and
// is then closed. Replies can be slow, stall part-way, or break off, to test time limits.
//
//     TestHttpServer server;
//     server.setReply("/a", TestHttpServer::Reply::redirect("/b"));
//     server.setReply("/b", TestHttpServer::Reply::ok("hello", "text/plain"));
//     fetch(server.url("/a"));   // ... then check server.requests()
class TestHttpServer
{
public:
    struct Request
    {
        QByteArray method;  // "GET", "POST", ...
        QByteArray target;  // path and query as sent
        QByteArray path;    // target without its query
        QByteArray query;   // after "?", empty when none
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        // The first header field of that name (compared without case), empty when absent.
        QByteArray header(const QByteArray& name) const;
    };

    struct Reply
    {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        bool announceLength = true;               // send Content-Length (else the close ends the body)
        qint64 announcedBytes = -1;               // >= 0: announce this length, whatever the body's
        qint64 chunkBytes = 0;                    // > 0: send the body in pieces of this size ...
        std::chrono::milliseconds chunkDelay{0};  // ... with this pause before each piece
        qint64 stallAfterBytes = -1;              // >= 0: send this much of the body, then hold the connection silent
        qint64 breakAfterBytes = -1;              // >= 0: send this much of the body, then close the connection
        qint64 generatedBytes = -1;               // >= 0: a body of this many filler bytes, made while sending

        static Reply ok(const QByteArray& body, const QByteArray& contentType = "application/octet-stream");
        // Status 200 with a body of `bytes` filler bytes that is streamed, never allocated (gigabytes are fine).
        static Reply generated(qint64 bytes);
        static Reply withStatus(int status, const QByteArray& body = {});
        static Reply redirect(const QByteArray& location, int status = 302);
        // The file's bytes, or 404 when it cannot be read.
        static Reply file(const QString& path);

        Reply& header(const QByteArray& name, const QByteArray& value);
        Reply& slow(qint64 bytesPerPiece, std::chrono::milliseconds pause);
        Reply& stallAfter(qint64 bytes);
        Reply& breakAfter(qint64 bytes);
        Reply& withoutLength();
        // Announces a length other than the body's, then sends the body and closes.
        Reply& announcing(qint64 bytes);

        qint64 bodySize() const;
    };

    using Handler = std::function<Reply(const Request& request)>;

    TestHttpServer();   // starts listening
    ~TestHttpServer();  // stops, releasing stalled connections

    bool isListening() const;
    quint16 port() const;
    QString baseUrl() const;                      // "http://127.0.0.1:<port>"
    QUrl url(const QString& pathAndQuery) const;  // baseUrl() + pathAndQuery

    void setReply(const QByteArray& path, const Reply& reply);
    void setHandler(const QByteArray& path, Handler handler);
    // Serves the files below `folder` under the path prefix, e.g. "/contents/" (never outside it).
    void serveDirectory(const QByteArray& prefix, const QString& folder);

    QList<Request> requests() const;
    int requestCount(const QByteArray& path) const;
    void clearRequests();

private:
    class Impl;
    std::unique_ptr<Impl> d;
};
