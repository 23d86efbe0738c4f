#pragma once

#include "KRObjectSelectionBaseViewController.h"

#include "KRBackgroundType.h"
#include "KRColor.h"

class QPushButton;
class KRCategoryInfo;
class KRColorPaletteButton;
class KRScaleSlider;

// The background inspector: a plain colour of the 84-colour palette or of the colour panel, a
// pattern of the catalogue, or an image of the user's own (copied into the backgrounds folder and
// deletable there). Each choice goes to the edit page as a background pattern (type 0 colour,
// 1 catalogue file, 2 own image). Tabs: colour, one per catalogue category, own images.
class KRBackgroundSelectionViewController : public KRObjectSelectionBaseViewController
{
    Q_OBJECT
public:
    // The kinds of tab.
    enum CategoryType : qint64 { catalogueCategory = 0, colorCategory = 1, originalCategory = 2 };
    // Heights of the groups while shown.
    static constexpr int colorPresetHeight = 50;
    static constexpr int originalSetViewHeight = 35;
    static constexpr int scaleSliderHeight = 40;
    // Item scales: swatches, and the item-size slider's start.
    static constexpr double colorItemScale = 0.49;
    static constexpr double initialItemScale = 1.03;

    explicit KRBackgroundSelectionViewController(QWidget* parent = nullptr);

    void loadView() override;
    QList<std::shared_ptr<KRBaseCollectionViewItemSet>> categoryList() const override;
    void didChangeTab(const std::shared_ptr<KRBaseCollectionViewItemSet>& tab) override;

    // The palette names in column order: A1, B1, ..., G1, A2, ..., G12.
    static QStringList colorNames();

    // Control actions.
    void colorPaletteDidSelect(const QColor& color);
    void addFileButtonDidClick();
    // Copies the chosen image into the backgrounds folder when it loads (alerting when not), then
    // shows the own images again.
    void addImageWithPath(const QString& path);
    void deleteButtonDidClick();
    void resetButtonDidClick();

    qint64 selectedCategoryType() const { return mSelectedCategoryType; }
    KRScaleSlider* scaleSlider() const { return mScaleSlider; }
    QPushButton* deleteButton() const { return mDeleteButton; }
    KRColorPaletteButton* colorPalletButton() const { return mColorPalletButton; }
    QWidget* colorPresetView() const { return mColorPresetView; }
    QWidget* originalSetView() const { return mOriginalSetView; }

protected:
    void setItemListCollectionView(KRBaseCollectionViewController* itemList) override;
    void didChangeItemSelect(const std::shared_ptr<KRBaseCollectionViewItemSet>& item) override;
    void itemDeselected() override;

private:
    std::shared_ptr<KRBaseCollectionViewItemSet> tabWithCategory(const std::shared_ptr<KRCategoryInfo>& category) const;
    void updateViewDisplayWithCategoryType(qint64 type);
    void fillList(const std::shared_ptr<KRCategoryInfo>& category);
    void updateBackgroundColor(const KRColor& color);
    void updateBackgroundWithType(KRBackgroundType type, const QString& filePath);
    void updateDeleteButtonState();

    qint64 mSelectedCategoryType = colorCategory;
    QWidget* mBackgroundSelectView = nullptr;
    QWidget* mColorPresetView = nullptr;
    QWidget* mOriginalSetView = nullptr;
    KRColorPaletteButton* mColorPalletButton = nullptr;
    QPushButton* mDeleteButton = nullptr;
    KRScaleSlider* mScaleSlider = nullptr;
};
