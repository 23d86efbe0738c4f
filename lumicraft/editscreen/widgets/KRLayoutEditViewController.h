#pragma once

#include "KRObjectEditViewBaseController.h"
#include "KRVergeType.h"

class QButtonGroup;
class QGroupBox;
class KRMillimeterSlider;

// The page inspector: the page orientation, which card faces take the design, the margin around
// the photo frames and the disc-case cut line, each group shown only when the design allows it.
// Orientation and card faces go to the edit page (which opens this inspector anew), the margin to
// the current page at once, the cut line to the application settings. Nothing is recorded for undo.
class KRLayoutEditViewController : public KRObjectEditViewBaseController
{
    Q_OBJECT
public:
    // Heights of the groups while shown.
    static constexpr int orientationGroupHeight = 100;
    static constexpr int cardGroupHeight = 100;
    static constexpr int marginGroupHeight = 200;
    static constexpr int cutLineGroupHeight = 100;

    explicit KRLayoutEditViewController(QWidget* parent = nullptr);

    void loadView() override;
    QList<std::shared_ptr<KRBaseCollectionViewItemSet>> categoryList() const override;

    // Control actions, by the tag of the radio button clicked.
    void layoutDidClick(int tag);
    void enableCardSelectDidClick(int tag);
    void marginDidClick(int tag);
    void drawCutLineDidClick(int tag);
    // The margin slider's new value in millimetres.
    void sliderChangeValue(double millimetres);

    QGroupBox* orientationGroup() const { return mOrientationGroup; }
    QGroupBox* cardGroup() const { return mCardGroup; }
    QGroupBox* marginGroup() const { return mMarginGroup; }
    QGroupBox* cutLineGroup() const { return mCutLineGroup; }
    QButtonGroup* orientationButtons() const { return mOrientationButtons; }
    QButtonGroup* cardButtons() const { return mCardButtons; }
    QButtonGroup* marginButtons() const { return mMarginButtons; }
    QButtonGroup* cutLineButtons() const { return mCutLineButtons; }
    KRMillimeterSlider* marginSlider() const { return mMarginSlider; }

private:
    QGroupBox* addGroup(const QString& titleKey, QButtonGroup*& buttons, const QStringList& buttonKeys);
    void initControls();
    void updateControls();
    void updateMargin(KRVergeType type, qint64 width);

    bool mInitiaized = false;
    QGroupBox* mOrientationGroup = nullptr;
    QGroupBox* mCardGroup = nullptr;
    QGroupBox* mMarginGroup = nullptr;
    QGroupBox* mCutLineGroup = nullptr;
    QButtonGroup* mOrientationButtons = nullptr;
    QButtonGroup* mCardButtons = nullptr;
    QButtonGroup* mMarginButtons = nullptr;
    QButtonGroup* mCutLineButtons = nullptr;
    KRMillimeterSlider* mMarginSlider = nullptr;
};
