#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class KRCategoryInfo;
class KRDisableView;
class KRPurposeSelectionItem;
class KRPurposeSelectionTitleBackView;
class QLabel;

// The page's side of a large purpose item.
class KRPurposeSelectionItemDelegate
{
public:
    virtual ~KRPurposeSelectionItemDelegate() = default;
    virtual void purposeSelectionItemDidClicked(KRPurposeSelectionItem* item) = 0;
};

// One large purpose item of the purpose page: the category icon, its title on a plate, and the
// category's sample picture over the item while the pointer is over it (only when enabled). A
// disabled item is dimmed by its disabling overlay, which swallows the clicks. Main thread only.
class KRPurposeSelectionItem : public QWidget
{
    Q_OBJECT

public:
    explicit KRPurposeSelectionItem(QWidget* parent = nullptr);
    ~KRPurposeSelectionItem() override;

    bool enabled() const { return mEnabled; }
    // Hides the disabling overlay exactly when enabled.
    void setEnabled(bool enabled);
    void setThumbnail(const QImage& image);
    QString title() const;
    void setTitle(const QString& title);
    const QImage& sampleImage() const { return mSampleImage; }
    void setSampleImage(const QImage& image);
    const std::shared_ptr<KRCategoryInfo>& categoryInfo() const { return mCategoryInfo; }
    void setCategoryInfo(const std::shared_ptr<KRCategoryInfo>& category) { mCategoryInfo = category; }
    KRPurposeSelectionItemDelegate* delegate() const { return mDelegate; }
    void setDelegate(KRPurposeSelectionItemDelegate* delegate) { mDelegate = delegate; }

    // Shows the sample picture and highlights the title, only when enabled.
    void showSampleImage();
    // Hides the sample picture and shows the title plain, enabled or not.
    void closeSampleImage();
    bool isSampleImageShown() const;
    // Highlighted: white bold title; plain: grey (76, 76, 76) regular.
    void changeTitleAttribute(bool highlighted);
    bool isTitleHighlighted() const { return mTitleHighlighted; }
    // In a right-to-left interface the title plate's leading and trailing space become 15 and 7
    // points; otherwise the layout's own values stay.
    void adjustConstraints();
    double largeTitleBackLeading() const;
    double largeTitleBackTrailing() const;

    QLabel* titleLabel() const { return mTitleLabel; }
    KRDisableView* disableView() const { return mDisableView; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Scales the icon and the sample picture to the space they have now.
    void fitPictures();

    bool mEnabled = true;
    bool mTitleHighlighted = false;
    QImage mThumbnailImage;
    QImage mSampleImage;
    std::shared_ptr<KRCategoryInfo> mCategoryInfo;
    KRPurposeSelectionItemDelegate* mDelegate = nullptr;
    QLabel* mThumbnail;
    QWidget* mTitleArea;
    KRPurposeSelectionTitleBackView* mTitleBackView;
    QLabel* mTitleLabel;
    QWidget* mSampleImageAreaView;
    QLabel* mSampleImageView;
    KRDisableView* mDisableView;
};
