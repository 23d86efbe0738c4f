#include "KRAlertDialog.h"

#include "KRLocalization.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 48;
constexpr int kTextWidth = 320;

QStyle::StandardPixmap iconForStyle(int style)
{
    switch (style) {
    case KRAlert::StyleCritical: return QStyle::SP_MessageBoxCritical;
    case KRAlert::StyleInformational: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_MessageBoxWarning;
    }
}

QLabel* textLabel(const QString& text, bool bold)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(kTextWidth);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

}  // namespace

KRAlertDialog::KRAlertDialog(const KRAlert& alert, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(alert.windowTitle);
    setModal(true);
    if (alert.staysOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint);

    auto* icon = new QLabel;
    icon->setPixmap(style()->standardIcon(iconForStyle(alert.style)).pixmap(kIconSize, kIconSize));
    icon->setAlignment(Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->addWidget(textLabel(alert.messageText, true));
    if (!alert.informativeText.isNull())
        texts->addWidget(textLabel(alert.informativeText, false));
    if (alert.accessoryView) {
        mAccessoryView = alert.accessoryView;
        texts->addWidget(mAccessoryView);
    }
    if (alert.showsSuppressionButton) {
        mSuppressionBox = new QCheckBox(alert.suppressionButtonTitle);
        texts->addWidget(mSuppressionBox);
    }

    auto* body = new QHBoxLayout;
    body->addWidget(icon);
    body->addLayout(texts, 1);

    const QStringList titles = alert.buttons.isEmpty() ? QStringList{KRLocalizedString(QStringLiteral("ok"))} : alert.buttons;
    const QString cancelTitle = KRLocalizedString(QStringLiteral("cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (qsizetype index = titles.size() - 1; index >= 0; --index) {
        auto* button = new QPushButton(titles[index]);
        const int answer = kAlertFirstButtonReturn + int(index);
        button->setAutoDefault(false);
        button->setDefault(index == 0);
        connect(button, &QPushButton::clicked, this, [this, answer] { done(answer); });
        buttons->addWidget(button);
        if (titles[index] == cancelTitle)
            mCancelAnswer = answer;
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

KRAlertDialog::~KRAlertDialog()
{
    if (mAccessoryView) {
        mAccessoryView->hide();
        mAccessoryView->setParent(nullptr);
    }
}

bool KRAlertDialog::isSuppressionChecked() const
{
    return mSuppressionBox && mSuppressionBox->isChecked();
}

void KRAlertDialog::reject()
{
    if (mCancelAnswer >= 0)
        done(mCancelAnswer);
}
