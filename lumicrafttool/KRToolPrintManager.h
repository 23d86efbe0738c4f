#pragma once

#include "KROrientation.h"
#include "KRToolImageLayout.h"
#include "KRToolPrintReport.h"
#include "KRToolPrinterManager.h"
#include "KRToolSettingInfo.h"
#include "KRToolUtility.h"
#include "WNError.h"

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class KRPrintIndicatorWindowController;
class KRToolSettingManager;

// Prints what the tool is given: dropped or opened files, or one screen clip. Photos go out with
// the Photo set, PDF documents with the Document set and clips with the Clip set, each file a
// print job of its own, on a worker thread, under a small progress window; printed groups are
// reported to analytics. Every file that can be printed is; the files that cannot (by kind, by
// file type, unreadable, refused by the printer) and the sets whose printer cannot be selected are
// told in one alert at the end, and the set then ends without its completion text. A printer
// removed while the set runs is named once, and the files left for it are not tried; so is a
// print server that stops answering. No file is
// opened before its type is known to be a regular file, so a pipe or a device cannot block a print.
// A set can be cancelled (from its progress window, or by quitting): the job being sent finishes,
// and nothing after it is sent.
//
// Called on the main thread. One job set at a time: callers check isPrinting() first.
class KRToolPrintManager : public QObject
{
    Q_OBJECT
public:
    using Completion = std::function<void()>;

    // The manager of the tool process, over its printer manager and setting sets.
    static KRToolPrintManager& sharedManager();

    KRToolPrintManager(KRToolPrinterManager& printers, KRToolSettingManager& settings, QObject* parent = nullptr);
    ~KRToolPrintManager() override;

    // YES from the moment the progress window shows until one second after the job set ended.
    bool isPrinting() const { return mIsPrinting; }
    // The progress window of the running job set; null between job sets.
    KRPrintIndicatorWindowController* progressWindow() const { return mProgressWindow.get(); }
    // YES from the start of a job set until its didFinish runs.
    bool isJobSetRunning() const { return mIsJobSetRunning; }
    // Cancels the running job set as its progress window's Cancel button does: the job being sent
    // finishes, nothing after it is sent, and the set ends without its completion text. quietly:
    // the files that could not be printed before are not told either (the tool is quitting).
    void cancelPrinting(bool quietly);

signals:
    // isPrinting() went back to NO.
    void printingEnded();
    // The file's turn came in the running set: it is read (unless it was read ahead) and sent now.
    // Emitted on the set's worker, before the file is sent.
    void sendingFile(const QString& path);

public:
    // ---- Job sets
    // Prints the photos, then the documents; what was left out is told in one alert. didFinish runs
    // on the main thread when the job set has ended.
    void printItemWithPaths(const QStringList& paths, const Completion& didFinish);
    // Prints a clip (fitted, turned to the paper) with the Clip set.
    void printClipImageWithPath(const QString& path, KRClipType clipType, const Completion& didFinish);

    // ---- Steps (public for the tests; the job set calls them on its worker)
    struct SortedItems
    {
        QStringList imageItems;
        QStringList pdfItems;
        bool includeUnsupportFile = false;
        QStringList unsupportedItems;
    };
    // A ".pdf" (any case) is a document; an extension the image reader knows is a photo; anything
    // else is unsupported. Each list keeps the given order. Nothing is opened.
    static SortedItems validateItems(const QStringList& paths);
    // (photos + 1 when there are photos) + (documents + 1 when there are documents): each group
    // counts the application of its set as one step.
    static int progressMaximum(const SortedItems& items);
    // Applies the set to the printer; NO when its printer cannot be selected (the caller tells it).
    // *paperInstead, when given: how the printer takes the set's paper when not as the set has it
    // (another paper, or margins); none when it takes the set's.
    bool setPrinterSettingWithInfo(const KRToolSettingInfo& set,
                                   std::optional<KRToolPrinterManager::PaperInstead>* paperInstead = nullptr);
    // One image as one job: read (corrected first when asked), laid out on the selected paper and
    // printed. NO when the file is no regular file, cannot be read, the correction fails or the job
    // fails; *reason (and *error, why the job failed) then say why.
    bool printImageWithPath(const QString& path, KRToolImageLayout::Fitting fitting, bool isAutoRotation, bool isColorAdjust,
                            KRToolPrintReport::Reason* reason = nullptr, WNError* error = nullptr);
    // The automatic correction of the image at its defaults, at the size it prints (reduced by factor,
    // KRToolPhotoCorrection); none when the correction fails, a null image when its result cannot be
    // read back.
    std::optional<QImage> imageColorAdjustment(const QString& path, double factor);
    // Queues the print event: print type 5 for "Tool Clip", else 4; pages and sheets the count.
    void sendAnalyticsWithTrigger(const QString& trigger, const std::optional<QString>& eventType, int pageCount);

private:
    // An image read (and corrected) for its job: the picture at the size it prints, and the file's
    // own upright pixel size, which the layout uses; or why it cannot be printed.
    struct PreparedImage
    {
        QImage image;
        QSize fileSize;
        std::optional<KRToolPrintReport::Reason> failure;
    };

    // Worker: the groups of a file job set, each answering how many of its files were printed and
    // adding the others to the report; none after the set was cancelled. The next photos are read and corrected ahead while one
    // is sent; the jobs still go out in order.
    int printPhotosWithPaths(const QStringList& paths, KRToolPrintReport& report);
    int printPDFWithPaths(const QStringList& paths, KRToolPrintReport& report);
    bool printPDFWithPath(const QString& path, KRToolPrintReport::Reason* reason, WNError* error);
    // Adds to the report the paper the printer took instead of the group's set's, or its margins,
    // when files were printed on it.
    static void reportPaperInstead(KRToolSettingInfo::Group group, const KRToolSettingInfo& set,
                                   const std::optional<KRToolPrinterManager::PaperInstead>& paperInstead, int printed,
                                   KRToolPrintReport& report);
    // Tells a set whose printer could not be selected, with its files; where no printer at all can
    // be used, with the cause of that.
    void reportSetWithoutPrinter(KRToolPrintReport& report, KRToolSettingInfo::Group group, const KRToolSettingInfo& set,
                                 const QStringList& paths);
    // Tells a file that was not printed (*error, why the job failed). When the set's printer has been
    // removed meanwhile, or the print server stopped answering, the file and the others given (those
    // after it) are told for that at once, and the answer is YES: nothing more is to be sent. After
    // the set was cancelled nothing is told, and the answer is YES.
    bool reportFailure(KRToolPrintReport& report, const KRToolSettingInfo& set, const QStringList& paths,
                       KRToolPrintReport::Reason reason, const WNError& error);
    // Where the set's queue stands after the server failed a job: still listed (the queue refused
    // the job), no longer listed (removed), or not known, the server not being reached or not
    // answering the list.
    enum class QueueState { listed, removed, serverUnreachable, serverSilent };
    static QueueState queueState(const KRToolSettingInfo& set, const WNError& error);
    // The two halves of one image job: reading (and correcting) it, any thread; laying it out on
    // the selected paper and printing it, on the job set's worker (*error: why the job failed).
    PreparedImage prepareImage(const QString& path, KRToolImageLayout::Fitting fitting, bool isAutoRotation,
                               bool isColorAdjust);
    bool sendImage(const QString& path, const PreparedImage& prepared, KRToolImageLayout::Fitting fitting, bool isAutoRotation,
                   WNError* error);
    // Main thread: the progress window of a new job set.
    void showProgressWindow(int maximum);
    // Worker: tells what could not be printed (unless the set was cancelled quietly) and ends the
    // set: the progress window completes when everything was printed, and closes one second later;
    // then didFinish runs, and isPrinting() clears.
    void endJobSet(const KRToolPrintReport& report, const Completion& didFinish);
    void advance(int steps);
    // Runs the work on the main thread and waits.
    void onMainThread(const std::function<void()>& work);

    KRToolPrinterManager& mPrinters;
    KRToolSettingManager& mSettings;
    std::atomic<bool> mIsPrinting = false;
    std::atomic<bool> mIsJobSetRunning = false;
    std::atomic<bool> mIsCancelled = false;
    std::atomic<bool> mIsCancelledQuietly = false;
    std::shared_ptr<KRPrintIndicatorWindowController> mProgressWindow;
    // The area of the page the image is laid out in (points) and the orientation of the set applied
    // last; each job's print run leaves the printer upright, so the set's orientation is kept here.
    QRectF mImageArea;
    KROrientation mPageOrientation = KROrientation::portrait;
};
