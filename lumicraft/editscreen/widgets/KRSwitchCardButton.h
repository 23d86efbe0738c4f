#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class KRSquareButton;
class KRSwitchCardButtonDelegate;
class QLabel;

// The two-tab switch of the card side being edited, with an icon of the side: shown on the canvas
// when ID cards print on both sides. A click on the other side's tab changes the side and tells the
// delegate; the canvas sets the side from the page shown without telling anybody. In a right-to-left
// interface each side shows the other side's icon. Main thread only.
class KRSwitchCardButton : public QWidget
{
    Q_OBJECT

public:
    enum Side : quint64 { sideFront = 0, sideBack = 1 };

    explicit KRSwitchCardButton(QWidget* parent = nullptr);

    quint64 selectedSide() const { return mSelectedSide; }
    // Stores the side and shows it; the delegate is not told.
    void setSelectedSide(quint64 side);
    // Not owned.
    KRSwitchCardButtonDelegate* delegate() const { return mDelegate; }
    void setDelegate(KRSwitchCardButtonDelegate* delegate) { mDelegate = delegate; }

    // The icons of the front (image) and the back (alternate).
    QImage image() const { return mImage; }
    void setImage(const QImage& image) { mImage = image; }
    QImage alternate() const { return mAlternate; }
    void setAlternate(const QImage& image) { mAlternate = image; }
    // Localisation keys of the tab titles and of both tabs' tooltip; empty keeps what is shown.
    QString frontTabLocalizable() const { return mFrontTabLocalizable; }
    void setFrontTabLocalizable(const QString& key) { mFrontTabLocalizable = key; }
    QString backTabLocalizable() const { return mBackTabLocalizable; }
    void setBackTabLocalizable(const QString& key) { mBackTabLocalizable = key; }
    QString toolTipTabLocalizable() const { return mToolTipTabLocalizable; }
    void setToolTipTabLocalizable(const QString& key) { mToolTipTabLocalizable = key; }
    // Applies the keys, then shows the front.
    void awakeFromNib();

    // The tabs: a click on the side not shown switches to it.
    void frontButtonDidClick();
    void backButtonDidClick();
    // Shows the side: its icon (the other side's in a right-to-left interface; unchanged when the
    // side has none) and the tab states.
    void updateControls();

    QLabel* iconImageView() const { return mIconImageView; }
    KRSquareButton* frontButton() const { return mFrontButton; }
    KRSquareButton* backButton() const { return mBackButton; }

private:
    void executeCardDidSwitch();

    quint64 mSelectedSide = sideFront;
    KRSwitchCardButtonDelegate* mDelegate = nullptr;
    QImage mImage;
    QImage mAlternate;
    QString mFrontTabLocalizable;
    QString mBackTabLocalizable;
    QString mToolTipTabLocalizable;
    QLabel* mIconImageView = nullptr;
    KRSquareButton* mFrontButton = nullptr;
    KRSquareButton* mBackButton = nullptr;
};
