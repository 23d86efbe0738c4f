#pragma once

#include "KRBaseWindowController.h"

#include <QString>

#include <functional>
#include <memory>

class KRLabel;
class KRButton;
class KRPrinterManager;
class KRTestPrintPages;
class QComboBox;
class QLabel;
class ViewNode;
namespace Ui {
class KRTestPrintWindowController;
}

// The test print of a disc label or ID card on plain A4 or Letter paper: a sheet that leaves
// disc-label mode, shows the paper choice, the media, feed and quality of the test and a preview,
// prints the pages' test-print view as one job and puts the disc-label settings back. The preview
// is built on the main thread one turn after each paper choice; printing waits for the preview of
// the size chosen last. The print goes through the print run as every print does: the sheet drawn
// as vectors and sent from a pool thread while the progress sheet shows; the settings are put back
// once it has answered. Main thread only.
class KRTestPrintWindowController : public KRBaseWindowController
{
    Q_OBJECT

public:
    static constexpr int64_t kA4PaperID = 1;
    static constexpr int64_t kLetterPaperID = 4;

    KRTestPrintWindowController(KRTestPrintPages& pages, KRPrinterManager& printerManager, QObject* parent = nullptr);
    ~KRTestPrintWindowController() override;

    // Opens the window as a sheet on the main window.
    void showDiscTestPrintWindow();

    // The media used for the test: 98 after disc media 127 or 128, plain paper 0 otherwise.
    static int64_t plainPaperIDForMedia(int64_t previousMediaType);
    int64_t plainPaperID() const { return plainPaperIDForMedia(mPreviousMediaType); }
    // The SDK paper ID of the chosen item; 0 without one.
    int64_t selectedPaperSizeId() const;
    int64_t previousMediaType() const { return mPreviousMediaType; }
    bool isPreviewReady() const { return mPreviewReady; }
    const std::shared_ptr<ViewNode>& printView() const { return mPrintView; }

    void paperSizeDidSelect();
    void printDidClick();
    void cancelDidClick();

    QComboBox* paperSizePopup() const;
    KRLabel* mediaTypeLabel() const;
    KRLabel* feedSourceLabel() const;
    KRLabel* qualityLabel() const;
    QLabel* previewImage() const;
    KRButton* printButton() const;

protected:
    void setupWindow(QDialog* window) override;
    void windowDidLoad() override;

private:
    void initPaperSize();
    void initMediaType();
    void initFeedSource();
    void initQuality();
    void updatePrintView();
    void buildPrintView(quint64 generation);
    // A new tree of the pages' test views: the first, with the second below it, half its height down.
    std::shared_ptr<ViewNode> testView() const;
    void executeTestPrint();
    // Prints the test view through a print run on a pool thread; didFinish runs on the main thread
    // with whether the job reached the queue and, if not, why (never once this window is gone).
    void startTestPrint(const std::function<void(bool printed, const QString& failure)>& didFinish);
    void sendPrintEvent();
    void resetSettings();

    KRTestPrintPages& mPages;
    KRPrinterManager& mPrinterManager;
    std::unique_ptr<Ui::KRTestPrintWindowController> mUi;
    std::shared_ptr<ViewNode> mPrintView;
    int64_t mPreviousMediaType = 0;
    quint64 mGeneration = 0;
    bool mPreviewReady = false;
};
