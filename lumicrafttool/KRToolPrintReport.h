#pragma once

#include "KRToolSettingInfo.h"

#include <QList>
#include <QString>

#include <optional>

// What a job set of the tool could not print, told to the user in one alert at its end: each file
// left out, by name, with the reason, each setting set whose printer could not be selected, by the
// set's name, and each printer removed while the set ran, by its name, once. The worker of the job
// set fills it; the alert is built from it.
class KRToolPrintReport
{
public:
    // Why a file was left out.
    enum class Reason {
        unsupported,           // neither a photo nor a PDF document, by its name
        missing,               // no file by that name
        folder,                // a folder
        notRegular,            // a pipe, a device or a socket
        unreadable,            // no access
        pictureUnreadable,     // the picture does not decode
        correctionFailed,      // the automatic correction failed
        documentNotPrintable,  // a PDF that does not open, or forbids printing
        notSent,               // the printer's queue refused the job (detail: the print server's reason)
        serverUnreachable,     // no connection to the print server (detail: why)
        printerRemoved,        // its printer was removed while the set ran: it was not tried
        serverSilent,          // the print server stopped answering while the set ran
    };

    // The reason why a file cannot be opened as a regular file, told by its type alone (nothing is
    // opened: a pipe would block); none for a regular file.
    static std::optional<Reason> typeRefusal(const QString& path);
    // The reason why the file cannot be read: typeRefusal() first, then whether the user may read
    // it; none when it can be read. For a file about to be read (a regular one does not block).
    static std::optional<Reason> readRefusal(const QString& path);

    void addFile(const QString& path, Reason reason, const QString& detail = QString());
    // A set whose printer could not be selected, with the files it was to print. A printer already
    // told as removed during this set is not told again: the files join it.
    void addSetWithoutPrinter(KRToolSettingInfo::Group group, const KRToolSettingInfo& set, const QStringList& paths);
    // No printer at all could be used when a set's printer was to be selected: the cause
    // (KRNoPrinterCause) heads the alert, and each set without printer says only that its files
    // were not printed.
    void setNoPrinterCause(const QString& cause) { mNoPrinterCause = cause; }
    // The set's printer was removed while the set ran: the files (the one it refused and those after
    // it) were not printed, and the printer is named once for them all.
    void addFilesForRemovedPrinter(const KRToolSettingInfo& set, const QStringList& paths);
    // The set's printer no longer offers its paper: it printed on the paper named instead.
    void addPaperUsedInstead(KRToolSettingInfo::Group group, const KRToolSettingInfo& set, const QString& paperUsed);
    // The set's printer offers its paper with margins only: it printed on it with margins instead of
    // borderless.
    void addMarginsUsedInstead(KRToolSettingInfo::Group group, const KRToolSettingInfo& set);
    // The print server stopped answering while the set ran: the files (the one it did not answer
    // for and those after it) were not printed, and that is told once for them all.
    void addFilesForSilentServer(const QStringList& paths);
    // Whether the print server stopped answering during this set: nothing more is sent to it.
    bool isServerSilent() const { return mSilentServerFileCount > 0; }

    bool isEmpty() const
    {
        return mFiles.isEmpty() && mSets.isEmpty() && mRemovedPrinters.isEmpty() && mPaperChanges.isEmpty();
    }
    // The files left out, in the order they were added (full paths).
    QStringList filePaths() const;

    // The alert's title, its text (the cause of no printer at all when files were left out too, a
    // line per set without printer, per printer removed, for a print server that stopped answering
    // and per paper used otherwise than a set's) and its
    // list of files, "name: reason" a line. The list stands in the text while it is short
    // (fileListInText()); a longer one is shown in a scrolled box of its own, so the alert stays
    // within the screen, and the text then opens with the count of files not printed.
    static constexpr qsizetype kFileLinesInText = 10;
    QString title() const;
    QString message() const;
    QStringList fileLines() const;
    bool fileListInText() const { return mFiles.size() <= kFileLinesInText; }
    // Shows the alert on the main thread, unless nothing is to be told.
    void alertIfNeeded() const;

private:
    struct File
    {
        QString path;
        Reason reason;
        QString detail;
    };
    struct SetWithoutPrinter
    {
        KRToolSettingInfo::Group group;
        std::optional<QString> printerName;
        int fileCount;
    };
    struct RemovedPrinter
    {
        QString name;
        int fileCount;
    };
    static QString reasonText(const File& file);
    QString setLine(const SetWithoutPrinter& set) const;
    static std::optional<QString> printerName(const KRToolSettingInfo& set);

    QList<File> mFiles;
    QList<SetWithoutPrinter> mSets;
    QList<RemovedPrinter> mRemovedPrinters;
    int mSilentServerFileCount = 0;
    QString mNoPrinterCause;
    QStringList mPaperChanges;
    bool mOtherPaperUsed = false;
};
