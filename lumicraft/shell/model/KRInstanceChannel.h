#pragma once

#include "KRBusChannel.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The program's place on the session bus: it owns the name "com.varnel.Lumicraft" while it runs,
// so a second start hands its links and files to it (Open) and ends; it hears the quick-print
// tool's "ClipImage", only from the owner of the tool's name. Without a session bus there is no
// channel and the instance lock alone refuses a second start. Main thread only.
class KRInstanceChannel : public KRBusChannel
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.varnel.Lumicraft")
public:
    explicit KRInstanceChannel(QObject* parent = nullptr);

    // The links and files among the program's arguments (the program's own path first is skipped):
    // arguments naming options ("-…") are left out, and so is everything after the tool's clip
    // flags; relative paths become absolute against workingDirectory.
    static QStringList requestsInArguments(const QStringList& arguments, const QString& workingDirectory);

public slots:
    // Called by a second start with its requests.
    Q_SCRIPTABLE void Open(const QStringList& requests);

signals:
    void openRequested(const QStringList& requests);
    void clipImageReceived(const QString& imagePath, const QString& clipLabel);

protected:
    void listen(QDBusConnection& bus) override;

private slots:
    void receiveClipImage(const QVariantMap& userInfo);
};
