#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

// A program's place on the session bus, shared by the application and the quick-print tool: it
// owns the program's well-known name while it runs, so a second start of the program hands its
// requests (links, files) to the running one through the name's hand-over method and ends. What a
// program hears from the other program is its own (listen()). Without a session bus there is no
// channel. Main thread only.
class KRBusChannel : public QObject
{
    Q_OBJECT
public:
    enum Outcome {
        Owner,           // this process owns the name and listens
        Forwarded,       // another process owns it and took the requests
        AlreadyRunning,  // another process owns it; there was nothing to hand over (or it failed)
        NoBus,           // no session bus
        Quitting,        // another process owns it and, quitting, refused the requests
        LockUnusable,    // the application's start: its instance lock cannot be used (KRInstanceChannel)
    };

    ~KRBusChannel() override;

    // Claims the name on the session bus (Owner again once it is this channel's); when another
    // process owns it, hands the requests to it (none: nothing sent, unless
    // handsOverWithoutRequests()).
    Outcome claim(const QStringList& requests);
    // The same on another connection.
    Outcome claim(const QStringList& requests, QDBusConnection bus);

    // The connection of a claim that answered Owner; not connected before.
    const QDBusConnection& bus() const { return mBus; }

protected:
    // service, path: the program's name and the path of this object on the bus; handOverMethod:
    // the method (one string-list argument) that takes a second start's requests.
    KRBusChannel(const QString& service, const QString& path, const QString& handOverMethod, QObject* parent);

    // Takes the name when no other process owns it: true once it is this channel's (bus connected).
    bool own(const QDBusConnection& bus);
    // Whether another process owns the name now.
    bool isOwnedElsewhere(const QDBusConnection& bus) const;
    // Hands the requests to the owner of the name: Forwarded when it took them, Quitting when it
    // refused them as it quits, else AlreadyRunning.
    Outcome handOver(const QStringList& requests, const QDBusConnection& bus);

    // Called once when the name became this channel's: subscribe to what the program hears.
    virtual void listen(QDBusConnection& bus) = 0;
    // Whether a second start with nothing to hand over still calls the hand-over method (with an
    // empty list), so that the running program can answer it; by default it does not.
    virtual bool handsOverWithoutRequests() const { return false; }

private:
    QString mService;
    QString mPath;
    QString mHandOverMethod;
    bool mRegistered = false;
    QDBusConnection mBus = QDBusConnection(QString());
};
