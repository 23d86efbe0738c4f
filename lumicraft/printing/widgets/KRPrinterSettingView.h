#pragma once

#include "KREditMode.h"
#include "sdk/QorSettingData.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class KRButton;
class KRPrinterInfo;
class KRPrinterManager;
class KRPrinterPopupButton;
class KRPrinterSettingSession;
class KRPrinterSettingViewDelegate;
class KRTemplateInfo;
class QComboBox;
class QLabel;

// The print-settings panel of the edit screen: the printer and every print setting of the design
// being edited. Each change goes through the printer manager, which refreshes the selected
// printer's record; the panel then refreshes its controls from that record, marks the touched
// setting for the print analytics and tells its delegate when the pages must follow. It never
// talks to the printer SDK itself. Main thread only.
//
// The body (0 general, 1 disc label, 2 ID card) picks the interface file; a row whose height is
// set to 0 is hidden.
class KRPrinterSettingView : public QWidget
{
    Q_OBJECT
public:
    enum Body { BodyGeneral = 0, BodyDisc = 1, BodyCard = 2 };
    static constexpr int kRowShown = 50;
    static constexpr int kRowHidden = 0;

    KRPrinterSettingView(KRPrinterSettingSession& session, KRPrinterManager& printerManager, QWidget* parent = nullptr);
    ~KRPrinterSettingView() override;

    // Loads the body's interface file, fills every control and sets up the print-page row.
    void setBody(int body);
    // The template of the page shown; the next printer change applies it.
    void updateTemplateInfo(const std::shared_ptr<KRTemplateInfo>& templateInfo) { mTemplateInfo = templateInfo; }
    const std::shared_ptr<KRTemplateInfo>& templateInfo() const { return mTemplateInfo; }
    // Refreshes every control from the selected printer.
    void updateSettingView();
    // Puts back a choice of printing with margins or borderless that the edit page's undo or redo
    // restores: the printer takes it where it can and the controls show what it took; the delegate
    // is not told. Answers what the printer took, which a printer chosen since the choice may refuse
    // (one without borderless printing): YES with margins (for ID cards, the bordered card medium).
    bool restoreMargins(bool withMargins);
    KRPrinterSettingViewDelegate* delegate() const { return mDelegate; }
    void setDelegate(KRPrinterSettingViewDelegate* delegate) { mDelegate = delegate; }

    KREditMode editMode() const;
    // YES in every edit mode but ID cards: the border choice is the printer's margin setting.
    bool layoutDependPrinterMargin() const;
    enum class PrinterChange {
        changed = 0,
        noSuchPrinter = 1,    // no printer of that name
        templateRefused = 2,  // the printer cannot take the template
    };
    PrinterChange changeSelectPrinter(const QString& queueName);
    bool revertSelectedPrinter();
    void displayMessageChangeMediaType();
    // Fills a pop-up: titles are the display names (a later equal title replaces the earlier
    // item), data the values; enabled with more than one item; an absent list leaves it empty with
    // its enabled state; the item titled as the selection is selected.
    static void setPopupItemWithDataList(QComboBox* popup, const std::optional<QList<QorSettingData>>& dataList,
                                         const std::optional<QorSettingData>& selectData);

    // ---- Actions of the controls
    void closeButtonDidClick();
    void printerDidSelect();
    void paperSourceDidSelect();
    void paperSizeDidSelect();
    void borderlessDidSelect();
    void paperFeederDidSelect();
    void mediaTypeDidSelect();
    void qualityDidSelect();
    void autoDuplexDidSelect();
    void printPageDidSelect();
    void showDateDidChange();

    // ---- Controls of the loaded body (null when the body has none)
    QWidget* contentView() const { return mContentView; }
    KRPrinterPopupButton* printerPopUp() const { return mPrinterPopUp; }
    QLabel* paperSourceLabel() const { return mPaperSourceLabel; }
    QComboBox* paperSourcePopUp() const { return mPaperSourcePopUp; }
    QComboBox* paperSizePopUp() const { return mPaperSizePopUp; }
    QComboBox* borderlessPopUp() const { return mBorderlessPopUp; }
    QComboBox* paperFeederPopUp() const { return mPaperFeederPopUp; }
    QComboBox* mediaTypePopUp() const { return mMediaTypePopUp; }
    QComboBox* qualityPopUp() const { return mQualityPopUp; }
    QComboBox* autoDuplexPopUp() const { return mAutoDuplexPopUp; }
    QComboBox* printPagePopUp() const { return mPrintPagePopUp; }
    KRButton* showDateButton() const { return mShowDateButton; }
    KRButton* closeButton() const { return mCloseButton; }
    // Row heights: 50 shown, 0 hidden.
    int autoDuplexViewHeight() const;
    int paperSourceViewHeight() const;
    int feedSourceViewHeight() const;
    int printPageViewHeight() const;
    int showDateViewHeight() const;

private:
    void loadBody(int body);
    void connectControls();
    void initPrintSettings();
    void initPrintPage();
    void initUIDirection();
    // Refresh steps.
    void updatePaperSource(const KRPrinterInfo& printer);
    void updatePaperSize(const KRPrinterInfo& printer);
    void updateBorderChoice(const KRPrinterInfo& printer);
    void updateAutoDuplex(const KRPrinterInfo& printer);
    void updateFeeder(const KRPrinterInfo& printer);
    void updateMediaType(const KRPrinterInfo& printer);
    void updatePrintPage(const KRPrinterInfo& printer);
    void updateDate();
    void touch(uint8_t bit);
    static int64_t chosenValue(const QComboBox* popup);
    static void setRowHeight(QWidget* row, int height);
    static int rowHeight(const QWidget* row);

    KRPrinterSettingSession& mSession;
    KRPrinterManager& mPrinterManager;
    std::shared_ptr<KRPrinterInfo> mPreviousPrinterInfo;
    KRPrinterSettingViewDelegate* mDelegate = nullptr;
    std::shared_ptr<KRTemplateInfo> mTemplateInfo;

    QPointer<QWidget> mContentView;
    KRButton* mCloseButton = nullptr;
    KRPrinterPopupButton* mPrinterPopUp = nullptr;
    QLabel* mPaperSourceLabel = nullptr;
    QComboBox* mPaperSourcePopUp = nullptr;
    QComboBox* mPaperSizePopUp = nullptr;
    QComboBox* mBorderlessPopUp = nullptr;
    QComboBox* mPaperFeederPopUp = nullptr;
    QComboBox* mMediaTypePopUp = nullptr;
    QComboBox* mQualityPopUp = nullptr;
    QComboBox* mAutoDuplexPopUp = nullptr;
    QComboBox* mPrintPagePopUp = nullptr;
    KRButton* mShowDateButton = nullptr;
    QWidget* mAutoDuplexView = nullptr;
    QWidget* mPaperSourceView = nullptr;
    QWidget* mFeedSourceView = nullptr;
    QWidget* mPrintPageView = nullptr;
    QWidget* mShowDateView = nullptr;
};
