#pragma once

#include "KRBaseWindowController.h"
#include "KRCardEditInfo.h"
#include "KROrientation.h"

#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class KRPaperSelectWindow;
}

// The sheet between choosing a design and editing it: the paper sizes in which the navigation
// state's selected design exists (as far as the selected printer knows them; disc labels and cards
// always), the design's picture, and by category the orientation and, for ID cards, one- or
// two-sided printing. A button writes the choices into the navigation state and gives the edit
// session's project information a new edit record before the sheet closes; cancel writes nothing.
// One object per showing. Main thread only.
class KRPaperSelectWindow : public KRBaseWindowController
{
    Q_OBJECT

public:
    // Answers of the sheet.
    enum Response : qint64 { ResponseFirstButton = 0, ResponseSecondButton = 1, ResponseCancel = 2 };
    // One listed paper: its shown text and its paper-size code.
    struct PaperSize
    {
        QString sizeName;
        QString sizeSN;
    };

    explicit KRPaperSelectWindow(QObject* parent = nullptr);
    ~KRPaperSelectWindow() override;

    // Shows the sheet on the main window; the completion gets 0 or 1 for a button, 2 for cancel.
    void showPaperSelectWindow(const std::function<void(qint64 response)>& completion);

    // ---- Actions of the interface
    void firstSelectButtonDidClick();
    void secondSelectButtonDidClick();
    void canelDidClick();
    // The tag is the number of an orientation or a card edit mode; any other tag changes nothing.
    void orientationDidSelect(int tag);
    void cardSideDidSelect(int tag);

    qint64 selectResponse() const { return mSelectResponse; }
    KROrientation selectedOrientation() const { return mSelectedOrientation; }
    KRCardEditInfo::EditMode selectedCardSide() const { return mSelectedCardSide; }
    const QList<PaperSize>& paperSizeList() const { return mPaperSizeList; }
    // The selected row of the list, or -1.
    int selectedRow() const;
    void selectRow(int row);
    // The widgets of the interface file, for the owner and tests; null before the window loads.
    Ui::KRPaperSelectWindow* ui() const { return mUi.get(); }

protected:
    void setupWindow(QDialog* window) override;
    void windowDidLoad() override;

private:
    void initViewItem();
    void initSlectButton();
    void initPaperSizeList();
    void reloadTable();
    void initPaperSizeSelect();
    void initThumbnailView();
    QImage displayThumbnail() const;
    void updateControl();
    void decideSelection();

    std::unique_ptr<Ui::KRPaperSelectWindow> mUi;
    qint64 mSelectResponse = ResponseCancel;
    KROrientation mSelectedOrientation = KROrientation::portrait;
    KRCardEditInfo::EditMode mSelectedCardSide = KRCardEditInfo::EditMode::oneSide;
    QList<PaperSize> mPaperSizeList;
};
