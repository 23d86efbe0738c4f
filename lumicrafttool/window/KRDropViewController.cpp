#include "KRDropViewController.h"

#include "KRDropView.h"
#include "KRLocalization.h"
#include "KRToolColors.h"

#include <QLabel>
#include <QVBoxLayout>

KRDropViewController::KRDropViewController(QWidget* parent)
    : QWidget(parent)
    , mDropView(new KRDropView(this))
    , mMessageLabel(new QLabel(KRLocalizedString(QStringLiteral("DropViewMessage")), this))
{
    setFixedHeight(kViewHeight);
    mMessageLabel->setAlignment(Qt::AlignCenter);
    mMessageLabel->setWordWrap(true);
    QPalette message = mMessageLabel->palette();
    message.setColor(QPalette::WindowText, KRToolColors::message());
    mMessageLabel->setPalette(message);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 16);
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
