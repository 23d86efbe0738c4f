#pragma once

#include "KRColor.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class KRBaseViewController;

// The widget form of KRBaseView, for the controls and containers of windows: a background colour
// filled under the content, a declared background colour and tooltip key, and a place for a view
// controller's view.
class KRBaseWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KRBaseWidget(QWidget* parent = nullptr);

    // ---------------------------------------------------------------- Properties
    // Filled under the content when set; none draws nothing.
    const std::optional<KRColor>& backgroundColor() const { return mBackgroundColor; }
    // Stores the colour and repaints.
    void setBackgroundColor(const std::optional<KRColor>& color);
    // The declared background colour, applied by awakeFromNib.
    const std::optional<KRColor>& backColor() const { return mBackColor; }
    void setBackColor(const std::optional<KRColor>& color) { mBackColor = color; }
    // A localisation key for the tooltip, applied by awakeFromNib.
    QString toolTipLocalizable() const { return mToolTipLocalizable; }
    void setToolTipLocalizable(const QString& key) { mToolTipLocalizable = key; }

    // ---------------------------------------------------------------- Operations
    // Applies the declared properties once the widget is set up: backColor as background colour,
    // the localised toolTipLocalizable as tooltip.
    virtual void awakeFromNib();
    // Adds the controller's view as a child; with fit, it first takes this widget's whole area
    // and keeps it when this widget is resized.
    void addViewControllerView(KRBaseViewController* controller, bool fit);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<KRColor> mBackgroundColor;
    std::optional<KRColor> mBackColor;
    QString mToolTipLocalizable;
    QList<QPointer<QWidget>> mFittedViews;
};
