/*
 * Runs one accept thread plus one thread per connection, which share the handlers, folders and
 * request log under one mutex. A connection is read into a Request, logged, matched to a Reply and
 * written back with the delays, stall or cut that the Reply asks for. Waits for input are 50 ms
 * polls that recheck a stop flag, which lets the destructor end idle or stalled threads before
 * joining them. The Reply modifiers return the object itself, so they can be chained after a
 * builder.
 */
#include "TestHttpServer.h"

#include "NetfetchTransfer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

QByteArray reasonPhrase(int status)
{
    // Connection threads share this table without a lock, which works because it is const after
    // its one initialisation. A status not listed gets the placeholder phrase "Status".
    static const QMap<int, QByteArray> phrases{
        {200, "OK"},        {204, "No Content"},         {301, "Moved Permanently"},     {302, "Found"},
        {303, "See Other"}, {307, "Temporary Redirect"}, {308, "Permanent Redirect"},    {400, "Bad Request"},
        {403, "Forbidden"}, {404, "Not Found"},          {500, "Internal Server Error"}, {503, "Service Unavailable"}};
    return phrases.value(status, "Status");
}

bool sendAll(int fd, const char* bytes, qint64 length)
{
    while (length > 0) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // departed client into an error return; without it SIGPIPE would by default end the whole
        // test process.
        const ssize_t sent = ::send(fd, bytes, size_t(length), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes += sent;
        length -= sent;
    }
    return true;
}

}  // namespace

class TestHttpServer::Impl
{
public:
    // Stays -1 when set-up fails, which is what isListening() tests. It is written before the
    // accept thread starts and closed after that thread is joined, so it needs no lock.
    int listenFd = -1;
    quint16 port = 0;
    std::atomic_bool stopping{false};
    std::thread acceptThread;
    std::mutex mutex;  // guards everything below
    std::vector<std::thread> connections;
    QMap<QByteArray, Handler> handlers;
    QList<QPair<QByteArray, QString>> folders;
    QList<Request> log;

    void acceptLoop()
    {
        while (!stopping) {
            pollfd waiting{listenFd, POLLIN, 0};
            // The 50 ms limit bounds how long a stop can go unnoticed; a plain blocking accept
            // would keep the destructor waiting for a client that may not come.
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int fd = ::accept(listenFd, nullptr, nullptr);
            if (fd < 0)
                continue;
            std::lock_guard lock(mutex);
            // The thread owns fd and closes it once serve returns, by whichever path. Finished
            // threads stay in the list until the destructor joins them.
            connections.emplace_back([this, fd] {
                serve(fd);
                ::close(fd);
            });
        }
    }

    // Waits for `fd` to become readable, giving up when the server stops. False on stop.
    bool waitReadable(int fd)
    {
        while (!stopping) {
            pollfd waiting{fd, POLLIN, 0};
            const int ready = ::poll(&waiting, 1, 50);
            // A hang-up also counts as ready, so the caller's next recv returns 0 and ends the
            // connection there.
            if (ready > 0)
                return true;
            if (ready < 0)
                return false;
        }
        return false;
    }

    // Fills `request` from the socket and returns false on a malformed request line, a closed
    // connection or a stop; serve then drops the connection with no reply and no log entry.
    bool readRequest(int fd, Request& request)
    {
        QByteArray data;
        qsizetype headerEnd = -1;
        char buffer[16384];
        while ((headerEnd = data.indexOf("\r\n\r\n")) < 0) {
            // The 1 MiB limit applies only while the end of the header is still being looked for;
            // the body is not measured against it.
            if (data.size() > 1 << 20 || !waitReadable(fd))
                return false;
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                return false;
            data.append(buffer, got);
        }
        // Splitting at the line feed leaves a carriage return on each line, which the trimmed()
        // calls below remove.
        const QList<QByteArray> lines = data.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        if (requestLine.size() < 2)
            return false;
        request.method = requestLine[0];
        request.target = requestLine[1];
        // For "GET /a?x=1 HTTP/1.1" the question mark is at index 2 of the target, giving path
        // "/a" and query "x=1". Neither is percent-decoded here.
        const qsizetype question = request.target.indexOf('?');
        request.path = question < 0 ? request.target : request.target.left(question);
        request.query = question < 0 ? QByteArray() : request.target.mid(question + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        const qint64 length = request.header("Content-Length").toLongLong();
        // The recv that completed the header may already have brought part of the body, so reading
        // goes on from those bytes. An absent Content-Length converts to 0 and leaves the body
        // empty.
        request.body = data.mid(headerEnd + 4);
        while (request.body.size() < length) {
            if (!waitReadable(fd))
                return false;
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                return false;
            request.body.append(buffer, got);
        }
        request.body.truncate(qsizetype(length));
        return true;
    }

    Reply replyFor(const Request& request)
    {
        Handler handler;
        QList<QPair<QByteArray, QString>> served;
        {
            // Handler and folders are copied under the lock, and the handler is called after its
            // release. A handler can therefore call setReply() or requests() on this server
            // without deadlock, but handlers for several connections may run at the same time.
            std::lock_guard lock(mutex);
            handler = handlers.value(request.path);
            served = folders;
        }
        if (handler)
            return handler(request);
        // Folders are tried in the order they were added, and the first matching prefix decides,
        // even if its file turns out to be missing.
        for (const auto& [prefix, folder] : served) {
            if (!request.path.startsWith(prefix))
                continue;
            const QString relative = QUrl::fromPercentEncoding(request.path.mid(prefix.size()));
            if (relative.split(QLatin1Char('/')).contains(QLatin1String("..")))
                return Reply::withStatus(403);
            return Reply::file(QDir(folder).filePath(relative));
        }
        return Reply::withStatus(404, "not found");
    }

    // Holds the connection open and silent until the client goes away or the server stops.
    void holdSilent(int fd)
    {
        char buffer[256];
        while (waitReadable(fd))
            if (::recv(fd, buffer, sizeof buffer, 0) <= 0)
                return;
    }

    void sendReply(int fd, const Request& request, const Reply& reply)
    {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
        for (const auto& field : reply.headers)
            head += field.first + ": " + field.second + "\r\n";
        if (reply.announceLength)
            head += "Content-Length: " + QByteArray::number(reply.announcedBytes >= 0 ? reply.announcedBytes : reply.bodySize()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        if (!sendAll(fd, head.constData(), head.size()))
            return;
        // A HEAD reply keeps the Content-Length of the body it leaves out, and skips any delay,
        // stall or break.
        if (request.method == "HEAD")
            return;

        // The limit is the smallest of the body size, the stall point and the break point. A stall
        // at 0 therefore sends the header fields alone before going silent.
        qint64 limit = reply.bodySize();
        if (reply.stallAfterBytes >= 0)
            limit = qMin(limit, reply.stallAfterBytes);
        if (reply.breakAfterBytes >= 0)
            limit = qMin(limit, reply.breakAfterBytes);
        // A generated body is sent from one small buffer of filler bytes, never held whole.
        static const QByteArray filler(64 * 1024, 'x');
        qint64 piece = reply.chunkBytes > 0 ? reply.chunkBytes : qMax<qint64>(limit, 1);
        // Each piece of a generated body starts again at the front of the filler, so it must not
        // be longer than the filler. With 150000 bytes and no chunk size, the pieces are 65536,
        // 65536 and 18928.
        if (reply.generatedBytes >= 0)
            piece = qMin<qint64>(piece, filler.size());
        for (qint64 offset = 0; offset < limit && !stopping; offset += piece) {
            if (reply.chunkDelay.count() > 0)
                std::this_thread::sleep_for(reply.chunkDelay);
            const char* bytes = reply.generatedBytes >= 0 ? filler.constData() : reply.body.constData() + offset;
            if (!sendAll(fd, bytes, qMin(piece, limit - offset)))
                return;
        }
        // When both are set, the stall wins: the connection is held open and not broken off.
        if (reply.stallAfterBytes >= 0)
            holdSilent(fd);
        else if (reply.breakAfterBytes >= 0)
            ::shutdown(fd, SHUT_RDWR);
    }

    void serve(int fd)
    {
        Request request;
        if (!readRequest(fd, request))
            return;
        {
            std::lock_guard lock(mutex);
            // Logged before replying, so a test that has received its answer will find the request
            // in requests().
            log.append(request);
        }
        sendReply(fd, request, replyFor(request));
        ::shutdown(fd, SHUT_WR);
    }
};

QByteArray TestHttpServer::Request::header(const QByteArray& name) const
{
    for (const auto& field : headers)
        if (field.first.compare(name, Qt::CaseInsensitive) == 0)
            return field.second;
    return {};
}

TestHttpServer::Reply TestHttpServer::Reply::ok(const QByteArray& body, const QByteArray& contentType)
{
    Reply reply;
    reply.body = body;
    reply.headers.append({"Content-Type", contentType});
    return reply;
}

TestHttpServer::Reply TestHttpServer::Reply::generated(qint64 bytes)
{
    Reply reply;
    reply.generatedBytes = bytes;
    return reply;
}

qint64 TestHttpServer::Reply::bodySize() const
{
    // Generated bytes take precedence over `body`, also when the generated count is 0.
    return generatedBytes >= 0 ? generatedBytes : body.size();
}

TestHttpServer::Reply TestHttpServer::Reply::withStatus(int status, const QByteArray& body)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

TestHttpServer::Reply TestHttpServer::Reply::redirect(const QByteArray& location, int status)
{
    Reply reply;
    reply.status = status;
    reply.headers.append({"Location", location});
    return reply;
}

TestHttpServer::Reply TestHttpServer::Reply::file(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return withStatus(404, "not found");
    // The file is read whole at this moment and gets ok()'s default content type, whatever its
    // extension. A Reply passed to setReply() keeps these bytes even if the file changes later.
    return ok(file.readAll());
}

TestHttpServer::Reply& TestHttpServer::Reply::header(const QByteArray& name, const QByteArray& value)
{
    headers.append({name, value});
    return *this;
}

TestHttpServer::Reply& TestHttpServer::Reply::slow(qint64 bytesPerPiece, std::chrono::milliseconds pause)
{
    chunkBytes = bytesPerPiece;
    chunkDelay = pause;
    return *this;
}

TestHttpServer::Reply& TestHttpServer::Reply::stallAfter(qint64 bytes)
{
    stallAfterBytes = bytes;
    return *this;
}

TestHttpServer::Reply& TestHttpServer::Reply::breakAfter(qint64 bytes)
{
    breakAfterBytes = bytes;
    return *this;
}

TestHttpServer::Reply& TestHttpServer::Reply::withoutLength()
{
    // Takes precedence over announcing(), whose value is only looked at while a length is sent.
    announceLength = false;
    return *this;
}

TestHttpServer::Reply& TestHttpServer::Reply::announcing(qint64 bytes)
{
    announcedBytes = bytes;
    return *this;
}

TestHttpServer::TestHttpServer()
    : d(std::make_unique<Impl>())
{
    // Transfers to the loopback server must never go through a proxy of the environment.
    for (const char* name : {"no_proxy", "NO_PROXY"})
        if (qgetenv(name) != "127.0.0.1,localhost")
            qputenv(name, "127.0.0.1,localhost");
    // The transfers' library is set up on this thread, as the programs set it up at start-up, not on
    // the worker thread of the first transfer.
    NetfetchTransfer::setUpOnMainThread();

    d->listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (d->listenFd < 0)
        return;
    const int reuse = 1;
    ::setsockopt(d->listenFd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, and getsockname below reads back which one it
    // chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(d->listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(d->listenFd, 64) != 0
        || ::getsockname(d->listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(d->listenFd);
        d->listenFd = -1;
        return;
    }
    d->port = ntohs(address.sin_port);
    // Started last, when the socket and port are final. After a failed set-up there is no thread,
    // and port() stays 0.
    d->acceptThread = std::thread([this] { d->acceptLoop(); });
}

TestHttpServer::~TestHttpServer()
{
    d->stopping = true;
    // Joined first so that no new connection can be added to the list that is taken next.
    if (d->acceptThread.joinable())
        d->acceptThread.join();
    std::vector<std::thread> running;
    {
        std::lock_guard lock(d->mutex);
        // The list is moved out so that the joins happen without the mutex; connection threads
        // take it to log and to look up replies, and joining them while holding it could deadlock.
        running.swap(d->connections);
    }
    for (auto& thread : running)
        thread.join();
    if (d->listenFd >= 0)
        ::close(d->listenFd);
}

bool TestHttpServer::isListening() const
{
    return d->listenFd >= 0;
}

quint16 TestHttpServer::port() const
{
    return d->port;
}

QString TestHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

QUrl TestHttpServer::url(const QString& pathAndQuery) const
{
    // The argument needs its leading slash, since it is appended directly after the port number.
    return QUrl(baseUrl() + pathAndQuery);
}

void TestHttpServer::setReply(const QByteArray& path, const Reply& reply)
{
    // The reply is copied into a handler, so later changes to the caller's object have no effect.
    // A path has one entry, and the latest call replaces it.
    setHandler(path, [reply](const Request&) { return reply; });
}

void TestHttpServer::setHandler(const QByteArray& path, Handler handler)
{
    std::lock_guard lock(d->mutex);
    d->handlers.insert(path, std::move(handler));
}

void TestHttpServer::serveDirectory(const QByteArray& prefix, const QString& folder)
{
    std::lock_guard lock(d->mutex);
    d->folders.append({prefix, folder});
}

QList<TestHttpServer::Request> TestHttpServer::requests() const
{
    std::lock_guard lock(d->mutex);
    return d->log;
}

int TestHttpServer::requestCount(const QByteArray& path) const
{
    std::lock_guard lock(d->mutex);
    // Compares paths without their query, so a request for "/a?x=1" counts towards "/a".
    return int(std::count_if(d->log.cbegin(), d->log.cend(), [&](const Request& r) { return r.path == path; }));
}

void TestHttpServer::clearRequests()
{
    std::lock_guard lock(d->mutex);
    d->log.clear();
}
