#pragma once

#include "KRBaseViewController.h"
#include "KRInspectorType.h"
#include "KRObjectEditViewControllerDelegate.h"

#include <QPointer>

#include <memory>

class QToolButton;
class QVBoxLayout;
class KRBaseCollectionViewController;
class KRTemplateInfo;

// The inspector column of the edit screen: one inspector at a time, chosen by its type, under a
// strip of its tabs with arrows and a close button.
//
//     host->setTemplateInfo(currentPage->templateInfo()->clone());
//     host->setEditViewType(KRInspectorType::backgroundSelection);
//
// Every call of setEditViewType() builds a new inspector (the same type again included), so an
// inspector always starts from the model. The first tab is selected one event-loop turn after the
// inspector is shown. Inspector requests reach the delegate (the edit page) through this host.
// Main thread only.
class KRObjectEditViewController : public KRBaseViewController, public KRObjectEditViewControllerDelegate
{
    Q_OBJECT
public:
    // Tab items are at least this wide, and all as wide as their widest title needs. The arrows
    // scroll by one tab.
    static constexpr int tabItemWidth = 68;
    static constexpr int tabItemHeight = 32;
    static constexpr int tabArrowWidth = 20;
    // Strip height with a visible horizontal scroll bar (scrolling tabs, scroll bars not transient).
    static constexpr int tabStripHeightWithScrollBar = 47;

    explicit KRObjectEditViewController(QWidget* parent = nullptr);
    ~KRObjectEditViewController() override;

    KRInspectorType editViewType() const { return mEditViewType; }
    // Replaces the inspector by a new one of the type (none for 0 or an unknown type).
    void setEditViewType(KRInspectorType type);
    // The inspector shown, or null.
    KRObjectEditViewBaseController* inspector() const { return mInspector; }

    std::shared_ptr<KRTemplateInfo> templateInfo() const { return mTemplateInfo; }
    void setTemplateInfo(std::shared_ptr<KRTemplateInfo> templateInfo) { mTemplateInfo = std::move(templateInfo); }
    KRObjectEditViewControllerDelegate* delegate() const { return mDelegate; }
    void setDelegate(KRObjectEditViewControllerDelegate* delegate) { mDelegate = delegate; }

    // ---- The tab strip
    KRBaseCollectionViewController* tabCollection() const { return mTabCollection; }
    QToolButton* tabSelectLeftButton() const { return mTabSelectLeftButton; }
    QToolButton* tabSelectRightButton() const { return mTabSelectRightButton; }
    QToolButton* closeButton() const { return mCloseButton; }
    int tabSelectHeight() const;
    // Scrolls the strip one tab to the left (true) or right, never past either end.
    void categoryHorizontalScroll(bool left);
    // Left arrow on when the strip is scrolled, right arrow on when tabs lie beyond the right edge.
    void updateCategorySelectControls();
    // The close button: no inspector, then objectEditDidClose to the delegate.
    void closeDidClick();

    // ---- Inspector requests, passed on to the delegate
    void orientationDidChange(quint64 orientation) override;
    void enableCardSelectDidChange(KRCardSelect selection) override;
    void backgroundDidChange(const std::shared_ptr<KRTemplateBackgroundPattern>& pattern) override;

private:
    void buildTabStrip();
    void setTabWidth(int width);
    void showInspector();
    void updateTabSelectViewStyle();
    void tabSelectionDidChange(const QList<int>& indexes);
    static KRObjectEditViewBaseController* makeInspector(KRInspectorType type);

    KRInspectorType mEditViewType = KRInspectorType::none;
    std::shared_ptr<KRTemplateInfo> mTemplateInfo;
    KRObjectEditViewControllerDelegate* mDelegate = nullptr;
    QPointer<KRObjectEditViewBaseController> mInspector;
    KRBaseCollectionViewController* mTabCollection = nullptr;
    QWidget* mTabSelectView = nullptr;
    QToolButton* mTabSelectLeftButton = nullptr;
    QToolButton* mTabSelectRightButton = nullptr;
    QToolButton* mCloseButton = nullptr;
    QWidget* mEditView = nullptr;
    QVBoxLayout* mEditViewLayout = nullptr;
    // Scroll bars that show only while scrolling (read when the strip is built).
    bool mTransientScrollBars = true;
};
