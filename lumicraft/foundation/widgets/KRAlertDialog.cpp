/*
 * Builds the whole alert window in the constructor from a KRAlert and sizes it once to fit the
 * screen. Texts, details box, accessory and check box go into a body inside a scroll area; the
 * buttons stay outside it, so they remain reachable however long the texts are. Each button ends
 * the dialog through done() with its own answer, and reject() reuses the answer remembered for the
 * cancel button.
 */
#include "KRAlertDialog.h"

#include "KRLocalization.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 48;
constexpr int kTextWidth = 320;
// The widest a word is shown (a path without blanks cannot wrap); wider ones are shortened.
constexpr int kWidestWord = 2 * kTextWidth;
// The lines of the details box.
constexpr int kDetailsLines = 5;
// Room kept on the screen for the window's frame and title, which the window manager adds.
constexpr int kWindowFrameRoom = 64;

// Any style other than critical or informational, even a value outside the enum, gets the warning
// icon.
QStyle::StandardPixmap iconForStyle(int style)
{
    switch (style) {
    case KRAlert::StyleCritical: return QStyle::SP_MessageBoxCritical;
    case KRAlert::StyleInformational: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_MessageBoxWarning;
    }
}

// The text with each word wider than kWidestWord in that font shortened in the middle; shortened
// tells whether one was.
QString withWideWordsShortened(const QString& text, const QFont& font, bool& shortened)
{
    static const QRegularExpression word(QStringLiteral("\\S+"));
    const QFontMetrics metrics(font);
    QString shown;
    qsizetype end = 0;
    for (auto words = word.globalMatch(text); words.hasNext();) {
        const QRegularExpressionMatch next = words.next();
        // The blanks between words, line breaks included, are copied as they stand, so only the
        // wide words change.
        shown += text.mid(end, next.capturedStart() - end);
        const QString captured = next.captured();
        if (metrics.horizontalAdvance(captured) > kWidestWord) {
            shown += metrics.elidedText(captured, Qt::ElideMiddle, kWidestWord);
            shortened = true;
        } else {
            shown += captured;
        }
        end = next.capturedEnd();
    }
    return shown + text.mid(end);
}

QLabel* textLabel(const QString& text, bool bold, bool& shortened)
{
    auto* label = new QLabel;
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(kTextWidth);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    // Measured after the font is made bold, because the width of a word depends on it. The flag is
    // only ever set to true, so one variable can serve both labels.
    label->setText(withWideWordsShortened(text, label->font(), shortened));
    return label;
}

// The texts whole, to be read and copied, wrapped anywhere.
QPlainTextEdit* wholeTextsBox(const QString& texts)
{
    auto* box = new QPlainTextEdit(texts);
    box->setReadOnly(true);
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setMinimumWidth(kTextWidth);
    // Five text lines plus the frame and the document margin on both sides: with a line spacing of
    // 16, a frame of 1 and a margin of 4 this gives 80 + 2 + 8 = 90.
    box->setFixedHeight(kDetailsLines * box->fontMetrics().lineSpacing() + 2 * box->frameWidth()
                        + int(box->document()->documentMargin() * 2));
    return box;
}

QScreen* screenOf(const QWidget* parent)
{
    QScreen* screen = parent ? parent->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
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

    bool shortened = false;
    auto* texts = new QVBoxLayout;
    texts->addWidget(textLabel(alert.messageText, true, shortened));
    // Only a null text leaves the label out; an empty one still adds a label.
    if (!alert.informativeText.isNull())
        texts->addWidget(textLabel(alert.informativeText, false, shortened));
    if (shortened) {
        const QString whole = alert.informativeText.isNull() ? alert.messageText
                                                             : alert.messageText + QLatin1Char('\n') + alert.informativeText;
        mDetailsBox = wholeTextsBox(whole);
        texts->addWidget(mDetailsBox);
    }
    if (alert.accessoryView) {
        // Adding the widget to the layout puts it under this dialog's widgets, so it is remembered
        // for the destructor to detach. The QPointer turns null if its owner deletes it first.
        mAccessoryView = alert.accessoryView;
        texts->addWidget(mAccessoryView);
    }
    if (alert.showsSuppressionButton) {
        mSuppressionBox = new QCheckBox(alert.suppressionButtonTitle);
        texts->addWidget(mSuppressionBox);
    }

    auto* body = new QWidget;
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(icon);
    bodyLayout->addLayout(texts, 1);

    const QStringList titles = alert.buttons.isEmpty() ? QStringList{KRLocalizedString(QStringLiteral("ok"))} : alert.buttons;
    const QString cancelTitle = KRLocalizedString(QStringLiteral("cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The row fills from left to right, so the titles are added last to first. For "ok" and
    // "cancel", "cancel" (index 1) goes in first and answers 1001, then "ok" lands on the right
    // and answers 1000.
    for (qsizetype index = titles.size() - 1; index >= 0; --index) {
        auto* button = new QPushButton(titles[index]);
        const int answer = kAlertFirstButtonReturn + int(index);
        // An auto-default button would take over the Enter key when focused; with this off, Enter
        // stays with the first button.
        button->setAutoDefault(false);
        button->setDefault(index == 0);
        connect(button, &QPushButton::clicked, this, [this, answer] { done(answer); });
        buttons->addWidget(button);
        if (titles[index] == cancelTitle)
            mCancelAnswer = answer;
    }

    // The body scrolls when it is taller than the screen's room beside the buttons.
    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidgetResizable(true);
    scroller->setWidget(body);
    scroller->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroller);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Applies the style before any size hint is read, since the hints depend on it.
    ensurePolished();
    const QSize bodySize = body->sizeHint();
    // Wrapped labels grow taller as they get narrower, so the height is asked for at the width
    // really used.
    const int bodyHeight = body->hasHeightForWidth() ? body->heightForWidth(bodySize.width()) : bodySize.height();
    const QMargins margins = layout->contentsMargins();
    // With 768 available, margins of 9, a spacing of 6 and buttons 24 high, the body may take 768
    // - 64 - 18 - 6 - 24 = 656.
    const int room = screenOf(parent)->availableGeometry().height() - kWindowFrameRoom - margins.top() - margins.bottom()
        - layout->spacing() - buttons->sizeHint().height();
    if (bodyHeight <= room) {
        scroller->setFixedSize(bodySize.width(), bodyHeight);
    } else {
        // The vertical bar takes its width from the viewport and horizontal scrolling is off, so
        // without this extra width the body's right edge would be cut.
        const int scrollBarWidth = scroller->verticalScrollBar()->sizeHint().width();
        scroller->setFixedSize(bodySize.width() + scrollBarWidth, std::max(room, kIconSize));
    }
}

KRAlertDialog::~KRAlertDialog()
{
    // Must happen here, before the base destructors delete the child widgets.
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
    // Without a cancel button nothing happens and the dialog stays open, so Escape cannot produce
    // an answer that no button stands for.
    if (mCancelAnswer >= 0)
        done(mCancelAnswer);
}
