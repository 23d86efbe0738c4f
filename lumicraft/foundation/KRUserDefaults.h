#pragma once

#include "WNError.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QWaitCondition>

#include <functional>
#include <memory>
#include <optional>

// A user-defaults suite shared by both programs: one XML property list whose top level is a
// dictionary, in a folder only the user can enter (0700; the file 0600), made only inside a folder of
// the user's own (see KRUsersFolder).
//
// Every write takes a file lock, re-reads the file, changes one key, writes a temporary file and
// renames it over the old one, so writers in several threads or processes never lose each other's
// keys ("last writer wins, key by key"); the hidden files of writers killed before their rename go at
// the next write. update() does a read-modify-write of one key under that
// lock, for lists and counters that several writers change. Reads take no lock and re-parse only
// when the file changed. A file that does not parse or is larger than kMaxFileBytes is moved aside
// and the suite starts empty. A folder, pipe or device at the path reads as empty and is left as it
// is: every write is refused, the log naming the path. A symbolic link at the path is followed:
// writes replace the file it names and keep that file's mode.
// Registered defaults live in memory only and answer for keys the file does not hold.
//
// setObjectInBackground() leaves the write to a writer thread: reads of the object answer the new
// value at once, later values of the key replace it before it is written, and a write made in the
// meantime by setObject() or update() takes every pending value along. What is still pending is
// written when the application object ends, and when the object itself ends.
class KRUserDefaults
{
public:
    explicit KRUserDefaults(const QString& filePath);
    ~KRUserDefaults();
    KRUserDefaults(const KRUserDefaults&) = delete;
    KRUserDefaults& operator=(const KRUserDefaults&) = delete;

    // The largest settings file read, in bytes; real ones hold a few kilobytes.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

    // ${XDG_CONFIG_HOME:-~/.config}/Varnel/<suiteName>.plist
    static QString pathForSuite(const QString& suiteName);
    // The one shared object of a suite in this process.
    static std::shared_ptr<KRUserDefaults> suiteNamed(const QString& suiteName);

    const QString& filePath() const { return mPath; }

    // The stored value, else the registered default, else an invalid QVariant.
    QVariant objectForKey(const QString& key) const;
    // Whether the file itself holds the key.
    bool hasStoredValueForKey(const QString& key) const;
    // Stores the value under the key; an invalid QVariant removes the key. Nothing is written when
    // the file already holds that value. False when the value has no property-list form, the file
    // would grow past kMaxFileBytes, or it cannot be written (the old file then stays); then *error
    // (O, optional) says why in words a window can show, naming the file.
    bool setObject(const QVariant& value, const QString& key, WNError* error = nullptr);
    // As setObject, with the file written on a writer thread; the caller does not wait for the disc.
    bool setObjectInBackground(const QVariant& value, const QString& key);
    // Returns once every value set in the background so far is in the file (or its write failed).
    void waitForPendingWrites();
    // The same for every suite of suiteNamed().
    static void waitForAllPendingWrites();
    // Replaces the key's value by change(current value as objectForKey answers it), atomically
    // across threads and processes; an invalid result removes the key.
    bool update(const QString& key, const std::function<QVariant(const QVariant& current)>& change);
    // Adds values answered for keys the file does not hold.
    void registerDefaults(const QVariantMap& defaults);
    // Renames a settings file that does not read to "<path>.corrupt-<UTC time>" beside it, so that
    // new settings written at path lose nothing of it.
    static void moveCorruptFileAside(const QString& path);

    // A folder or file of another user's that keeps the suite from being read or written (a run
    // as root that kept this user's HOME leaves such): the settings folder (or, while there is
    // none, the folder it would be made in), the file or its lock file, its owner, and whether the
    // stored values cannot be read either (or only the changes cannot be kept).
    struct AnotherUsersItem
    {
        QString path;
        QString owner;
        bool storedValuesUnread = false;
    };
    // That item; none when the suite can be read and written, or what stops it is the user's own.
    std::optional<AnotherUsersItem> anotherUsersItem() const;
    // What the user is told of it, in the user's language: whose it is, what is lost and what the
    // user can do (rename it in a folder of the user's, else ask an administrator).
    static QString describe(const AnotherUsersItem& item);

private:
    struct FileIdentity
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = -1;
        qint64 modifiedNanoseconds = 0;
        bool operator==(const FileIdentity&) const = default;
    };

    enum class ReadResult { Read, Missing, Unreadable, Corrupt, NotRegular };

    struct PendingValue
    {
        QVariant value;  // invalid: the key is removed
        quint64 generation = 0;
    };

    QVariantMap storedValues() const;
    // Whether reads already answer this value for the key (an invalid value: the key is absent).
    bool answersValue(const QVariant& value, const QString& key) const;
    // Runs on the writer thread until nothing is pending.
    void writePendingValues();
    ReadResult readFile(QVariantMap* values, FileIdentity* identity) const;
    bool writeLocked(const std::function<bool(QVariantMap& values)>& change, WNError* error = nullptr);
    bool ensureFolder() const;
    bool writeFile(const QVariantMap& values, WNError* error) const;
    // Logs why a write failed as an error and fills *error with it: what stands in the file's way
    // when something does (see WNWriteTarget), else a folder or file of another user's that keeps
    // the suite from being written, else the cause given. Answers false.
    bool failWrite(WNError* error, const QString& cause) const;

    const QString mPath;
    mutable QMutex mMutex;
    mutable QVariantMap mCachedValues;
    mutable FileIdentity mCachedIdentity;
    mutable bool mHasCache = false;
    QVariantMap mRegistered;
    QHash<QString, PendingValue> mPending;
    quint64 mPendingGeneration = 0;
    bool mWriterRunning = false;
    QWaitCondition mWriterEnded;
};
