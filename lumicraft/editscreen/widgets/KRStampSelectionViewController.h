#pragma once

#include "KRObjectSelectionBaseViewController.h"

class QPlainTextEdit;
class QPushButton;
class KRCategoryInfo;
class KRScaleSlider;

// The stamp inspector: the catalogue's stamps by category, each click adding one stamp at the
// page centre without selecting it, and a last tab that makes a QR-code stamp of up to 300
// characters of typed text; while that tab is shown the menus offer the text commands.
class KRStampSelectionViewController : public KRObjectSelectionBaseViewController
{
    Q_OBJECT
public:
    // The category id of the QR tab.
    static const QString qrCodeCategoryId;

    explicit KRStampSelectionViewController(QWidget* parent = nullptr);
    // Switches the menus' text commands off when the QR tab was shown.
    ~KRStampSelectionViewController() override;

    void loadView() override;
    QList<std::shared_ptr<KRBaseCollectionViewItemSet>> categoryList() const override;
    void didChangeTab(const std::shared_ptr<KRBaseCollectionViewItemSet>& tab) override;

    // The QR text changed: a text over the limit is cut back with one alert; then the create
    // button follows the text.
    void textDidChange();
    // Makes the QR image and adds it as a stamp; an image that cannot be made or written keeps
    // the text and is reported.
    void creatQRButtonDidClick();

    QWidget* stampSelectGroupView() const { return mStampSelectGroupView; }
    QWidget* qrStampGroupView() const { return mQrStampGroupView; }
    QPlainTextEdit* qrTextView() const { return mQrTextView; }
    QPushButton* qrStampCreateButton() const { return mQrStampCreateButton; }
    KRScaleSlider* scaleSlider() const { return mScaleSlider; }

protected:
    void setItemListCollectionView(KRBaseCollectionViewController* itemList) override;
    void didChangeItemSelect(const std::shared_ptr<KRBaseCollectionViewItemSet>& item) override;

private:
    void showStampListView();
    void showQRStampView();
    void updateQRGroupControl();
    // The menus offer cut, copy and paste while the QR text can be edited.
    void setEditsText(bool editsText);

    QWidget* mStampSelectGroupView = nullptr;
    QWidget* mStampSelectView = nullptr;
    QWidget* mQrStampGroupView = nullptr;
    QPlainTextEdit* mQrTextView = nullptr;
    QPushButton* mQrStampCreateButton = nullptr;
    KRScaleSlider* mScaleSlider = nullptr;
    bool mEditsText = false;
};
