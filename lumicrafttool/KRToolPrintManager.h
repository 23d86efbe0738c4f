#pragma once

#include "KRToolImageLayout.h"
#include "KRToolSettingInfo.h"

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
class KRToolPrinterManager;
class KRToolSettingManager;

// Prints what the tool is given: dropped or opened files, or one screen clip. Photos go out with
// the Photo set, PDF documents with the Document set and clips with the Clip set, each file a
// print job of its own, on a worker thread, under a small progress window; printed groups are
// reported to analytics. A failed group is reported by an alert and the set ends without its
// completion text.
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

signals:
    // isPrinting() went back to NO.
    void printingEnded();

public:

    // ---- Job sets
    // Prints the photos, then the documents; unsupported files are left out with an alert. didFinish
    // runs on the main thread when the job set has ended.
    void printItemWithPaths(const QStringList& paths, const Completion& didFinish);
    // Prints a clip (fitted, turned to the paper) with the Clip set.
    void printClipImageWithPath(const QString& path, int clipType, const Completion& didFinish);

    // ---- Steps (public for the tests; the job set calls them on its worker)
    struct SortedItems
    {
        QStringList imageItems;
        QStringList pdfItems;
        bool includeUnsupportFile = false;
    };
    // A ".pdf" (any case) is a document; an extension the image reader knows is a photo; anything
    // else is unsupported. Each list keeps the given order.
    static SortedItems validateItems(const QStringList& paths);
    // (photos + 1 when there are photos) + (documents + 1 when there are documents): each group
    // counts the application of its set as one step.
    static int progressMaximum(const SortedItems& items);
    // Applies the set to the printer; NO, after the no-printer alert, when its printer cannot be selected.
    bool setPrinterSettingWithInfo(const KRToolSettingInfo& set);
    // One image as one job: read (corrected first when asked), laid out on the selected paper and
    // printed. NO when the file cannot be read, the correction fails or the job fails.
    bool printImageWithPath(const QString& path, KRToolImageLayout::Fitting fitting, bool isAutoRotation,
                            bool isColorAdjust);
    // The automatic correction of the image at its defaults, at the size it prints (reduced by factor,
    // KRToolPhotoCorrection); none when the correction fails, a null image when its result cannot be
    // read back.
    std::optional<QImage> imageColorAdjustment(const QString& path, double factor);
    // Queues the print event: print type 5 for "Tool Clip", else 4; pages and sheets the count.
    void sendAnalyticsWithTrigger(const QString& trigger, const std::optional<QString>& eventType, int pageCount);

private:
    enum class GroupResult { Printed, SetNotApplied, Failed };
    // An image read (and corrected) for its job: the picture at the size it prints, and the file's
    // own upright pixel size, which the layout uses.
    struct PreparedImage
    {
        QImage image;
        QSize fileSize;
    };

    // Worker: the groups of a file job set. The next photos are read and corrected ahead while one
    // is sent; the jobs still go out in order, and the first failure ends the group.
    GroupResult printPhotosWithPaths(const QStringList& paths);
    GroupResult printPDFWithPaths(const QStringList& paths);
    bool printPDFWithPath(const QString& path);
    // The two halves of one image job: reading (and correcting) it, any thread; laying it out on
    // the selected paper and printing it, on the job set's worker.
    std::optional<PreparedImage> prepareImage(const QString& path, KRToolImageLayout::Fitting fitting, bool isAutoRotation,
                                              bool isColorAdjust);
    bool sendImage(const QString& path, const PreparedImage& prepared, KRToolImageLayout::Fitting fitting,
                   bool isAutoRotation);
    // Main thread: the progress window of a new job set.
    void showProgressWindow(int maximum);
    // Any thread: completes (or not) the progress window, which closes one second later; then
    // didFinish runs, and isPrinting() clears.
    void endProgressWindow(bool showCompletion, const Completion& didFinish);
    void advance(int steps);
    // Runs the work on the main thread and waits.
    void onMainThread(const std::function<void()>& work);

    KRToolPrinterManager& mPrinters;
    KRToolSettingManager& mSettings;
    std::atomic<bool> mIsPrinting = false;
    std::shared_ptr<KRPrintIndicatorWindowController> mProgressWindow;
    // The page rectangle and orientation of the set applied last, in points; each job's print run
    // leaves the printer upright, so the set's orientation is kept here.
    QRectF mPageFrame;
    int64_t mPageOrientation = 0;
};
