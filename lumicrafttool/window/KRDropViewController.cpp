/*
 * Stacks the drop area over its message, passes the owner's settings down to the area and sends
 * the area's drops up as its own signal.
 */
#include "KRDropViewController.h"

#include "KRDropView.h"
#include "KRToolMessageLabel.h"

#include <QLabel>
#include <QVBoxLayout>

KRDropViewController::KRDropViewController(QWidget* parent)
    : QWidget(parent)
    , mDropView(new KRDropView(this))
    , mMessageLabel(KRToolMessageLabel::create(QStringLiteral("DropViewMessage"), this))
{
    setFixedHeight(kViewHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 16);
    // The stretch of 1 gives the drop area all the height that the message leaves.
    layout->addWidget(mDropView, 1);
    layout->addWidget(mMessageLabel);
    connect(mDropView, &KRDropView::didDropedItems, this, &KRDropViewController::didDropedItems);
}

void KRDropViewController::setDraggingEnable(bool enable)
{
    mDropView->setDraggingEnable(enable);
}

void KRDropViewController::setPrintingCheck(std::function<bool()> isPrinting)
{
    mDropView->setPrintingCheck(std::move(isPrinting));
}
