#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

typedef struct _http_s http_t;
typedef struct _ipp_s ipp_t;

// One connection to the CUPS server on which every wait has a limit and every request goes out
// once. The library's own request calls send a request again on a fresh connection while the
// server stays silent, so a stopped server would hold them many times the limit; here a wait
// that runs out fails the request, and the reason for any failure comes from what this request
// itself returned (the library keeps its last status per thread, which a request that got no
// answer leaves as an earlier one's).
//
// Usage:
//   KRCupsConnection server(30000);
//   if (!server.isOpen()) show(server.openFailure());
//   QString why;
//   KRCupsConnection::Message answer = server.request(std::move(request), "/printers/Q", &why);
class KRCupsConnection
{
public:
    using Message = std::unique_ptr<ipp_t, void (*)(ipp_t*)>;

    using Clock = std::chrono::steady_clock;

    // Connects to the server of cupsServer() within timeoutMs; every later wait on it (to take
    // more of a request, to answer) also fails after timeoutMs.
    explicit KRCupsConnection(int timeoutMs);
    // Connects within the time left until deadline, and every later wait on it fails at the
    // deadline too, or as soon as *cancel is not 0 (cancel may be null; it is set from another
    // thread and read while waiting, a tenth of a second apart at most).
    KRCupsConnection(Clock::time_point deadline, const int* cancel);
    // The wait's callback keeps this object's address.
    KRCupsConnection(const KRCupsConnection&) = delete;
    KRCupsConnection& operator=(const KRCupsConnection&) = delete;

    bool isOpen() const { return mHttp != nullptr; }
    // Why the connection could not be made: a server that is not running, a name or place where
    // no server is found, an address out of reach, else the system's words.
    QString openFailure() const { return mOpenFailure; }
    http_t* http() const { return mHttp.get(); }
    // Why the connection broke, when it did: the server stopped answering within the limit, or
    // the connection went away.
    std::optional<QString> brokenReason() const;
    // Whether nothing takes connections at the server's address: a server that is not running.
    bool isServerStopped() const { return mNothingListens; }
    // Whether a wait ran out (the server may still answer later, once it runs again).
    bool hasTimedOut() const { return mTimedOut; }
    // Whether *cancel ended the connecting or a wait.
    bool wasCancelled() const;
    // From now on every wait lasts until the server answers or the connection goes away.
    void waitWithoutLimit();

    // Sends request with no data after it and reads the answer. The answer when it reports
    // success; otherwise null and *why says why (a broken connection, the HTTP status, or the
    // answer's own status message, else the words of its status).
    Message request(Message request, const QByteArray& resource, QString* why);
    // Reads the answer to the request (sent with cupsSendRequest) whose data was just written;
    // as request().
    Message answer(const QByteArray& resource, QString* why);
    // Why the request's data stopped being taken, given the status the write returned.
    QString sendFailure(int status) const;

private:
    // How often a wait until a deadline looks at the cancel flag.
    static constexpr double kCancelCheckSeconds = 0.1;

    static int giveUp(http_t* http, void* connection);
    static int giveUpByDeadline(http_t* http, void* connection);
    void noteOpenFailure(int timeoutMs);
    int remainingMs() const;

    std::unique_ptr<http_t, void (*)(http_t*)> mHttp;
    std::optional<Clock::time_point> mDeadline;
    const int* mCancel = nullptr;
    QString mOpenFailure;
    bool mNothingListens = false;
    bool mTimedOut = false;
};
