// Every control of the kit in its states, for people checking them by eye:
//   xvfb-run -a KRControlGallery out.png
// lays the controls out in one window, saves a screenshot of it and quits.

#include "KRAdjustSlider.h"
#include "KRAngleStepper.h"
#include "KRBaseCollectionViewController.h"
#include "KRBaseCollectionViewItem.h"
#include "KRButton.h"
#include "KRApplicationShell.h"
#include "KRColorPaletteButton.h"
#include "KRDisableView.h"
#include "KREditMenuButton.h"
#include "KRLabel.h"
#include "KRMinimumLineSpaceLabel.h"
#include "KRFontData.h"
#include "KRFontPopupButton.h"
#include "KRMillimeterSlider.h"
#include "KRNumberField.h"
#include "KRNumberStepper.h"
#include "KRMultiLineTextButton.h"
#include "KRSquareButton.h"
#include "KRToolBarButton.h"
#include "WNAnimatedProgressIndicator.h"
#include "WNLimitTextField.h"
#include "KRScaleSlider.h"
#include "KRTextField.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include <cstdio>

namespace {

// Sets controls side by side. The layout makes box their parent, and box itself gets a parent when
// the form takes the row, so nothing here is deleted by hand.
QWidget* row(std::initializer_list<QWidget*> widgets)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    // Without margins a row lines up with the controls that are added to the form directly.
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    // The stretch takes the spare width, so the controls stay together at the left.
    layout->addStretch();
    return box;
}

// Gives a button the same title in all three states and different colours for each, so that a
// difference seen in the picture comes from the state alone. Selected and enabled are set last,
// when every state has its look.
KRButton* stateButton(const QString& title, bool selected, bool enabled)
{
    auto* button = new KRButton;
    button->setFixedSize(90, 26);
    button->setTitle(title, KRButton::StateNormal);
    button->setTitle(title, KRButton::StateSelected);
    button->setTitleColor(QColor(40, 40, 40), KRButton::StateNormal);
    button->setTitleColor(Qt::white, KRButton::StateSelected);
    button->setBackgroundColor(QColor(225, 225, 225), KRButton::StateNormal);
    button->setBackgroundColor(QColor(0, 110, 220), KRButton::StateSelected);
    button->setBackgroundColor(QColor(245, 245, 245), KRButton::StateDisabled);
    button->setTitleColor(QColor(170, 170, 170), KRButton::StateDisabled);
    button->setTitle(title, KRButton::StateDisabled);
    button->setIsSelected(selected);
    button->setEnabled(enabled);
    return button;
}

// A fixed square swatch, so that the enabled and disabled ones differ in nothing but colour and
// state.
KRColorPaletteButton* colorButton(const QColor& color, bool enabled)
{
    auto* button = new KRColorPaletteButton;
    button->setFixedSize(36, 36);
    button->setSelectedColor(color);
    button->setEnabled(enabled);
    return button;
}

}  // namespace

// Builds the rows from top to bottom, shows the window and then waits for the font list before
// taking the picture. The result is the code given to app.exit: 0 when the image was saved, 1 when
// it was not.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // argv[0] is the program itself, so the path is argument 1. Without one the picture goes to
    // controls.png in the working directory.
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("controls.png");

    // The window is on the stack and declared after app, so it and the controls it owns are
    // destroyed while the application object still exists.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Controls"));
    auto* form = new QFormLayout(&window);

    auto* number = new KRNumberField;
    number->setStringValue(QStringLiteral("12.5"));
    auto* digits = new KRTextField;
    digits->setOnlyNumbers(true);
    digits->setText(QStringLiteral("0123"));
    auto* limited = new KRTextField;
    // The text has exactly five characters, so it sits right at the limit.
    limited->setInputLimit(5);
    limited->setText(QStringLiteral("abcde"));
    form->addRow(QStringLiteral("Number field, text fields"), row({number, digits, limited}));

    // The limits, step and decimal setting come before awakeFromNib and the value after it, an
    // order kept for the steppers and sliders below. The value 12.5 needs decimals and is 25 steps
    // of 0.5 above the minimum.
    auto* stepper = new KRNumberStepper;
    stepper->setMin(0);
    stepper->setMax(300);
    stepper->setIncrement(0.5);
    stepper->setAllowDecimal(true);
    stepper->setUnitLocalizable(QStringLiteral("mm"));
    stepper->awakeFromNib();
    stepper->setValue(12.5);
    stepper->setFixedWidth(120);
    // No step or decimal setting is given here, so this one shows the defaults, with the stepper
    // part hidden.
    auto* whole = new KRNumberStepper;
    whole->setMin(1);
    whole->setMax(99);
    whole->setStepperHidden(true);
    whole->awakeFromNib();
    whole->setValue(3);
    whole->setFixedWidth(80);
    // Only the maximum is set; the minimum stays at its default.
    auto* disabledStepper = new KRNumberStepper;
    disabledStepper->setMax(10);
    disabledStepper->awakeFromNib();
    disabledStepper->setValue(4);
    disabledStepper->setEnabled(false);
    disabledStepper->setFixedWidth(80);
    form->addRow(QStringLiteral("Number steppers (decimal, hidden stepper, disabled)"), row({stepper, whole, disabledStepper}));

    // The range is symmetric about 0, and 45 lies a quarter of the way from 0 to the maximum.
    auto* angle = new KRAngleStepper;
    angle->setMin(-180);
    angle->setMax(180);
    angle->setLocalizable(QStringLiteral("Angle"));
    angle->awakeFromNib();
    angle->setValue(45);
    angle->setFixedWidth(320);
    form->addRow(QStringLiteral("Angle stepper"), angle);

    auto* millimetre = new KRMillimeterSlider;
    millimetre->setMin(-3);
    millimetre->setMax(3);
    millimetre->setIncrement(0.5);
    millimetre->setAllowDecimal(true);
    millimetre->setLocalizable(QStringLiteral("Vertical position"));
    millimetre->awakeFromNib();
    // The value equals the maximum, so the control is drawn as it looks at the end of its range,
    // 12 steps of 0.5 above the minimum.
    millimetre->setValue(3);
    millimetre->setFixedWidth(320);
    form->addRow(QStringLiteral("Millimetre slider (at its maximum)"), millimetre);

    auto* adjust = new KRAdjustSlider;
    adjust->setMin(-100);
    adjust->setMax(100);
    adjust->setTitleLocalizable(QStringLiteral("Brightness"));
    adjust->awakeFromNib();
    adjust->setValue(20);
    auto* adjustHidden = new KRAdjustSlider;
    adjustHidden->setMax(100);
    adjustHidden->setStepButtonHidden(true);
    adjustHidden->setTitleLocalizable(QStringLiteral("Blur (no step buttons)"));
    adjustHidden->awakeFromNib();
    adjustHidden->setValue(60);
    auto* adjustOff = new KRAdjustSlider;
    adjustOff->setMax(100);
    adjustOff->setTitleLocalizable(QStringLiteral("Disabled"));
    adjustOff->awakeFromNib();
    adjustOff->setValue(50);
    // The slider is switched off through setControlsEnabled, where the steppers and buttons of
    // this window use setEnabled.
    adjustOff->setControlsEnabled(false);
    for (QWidget* slider :
         {static_cast<QWidget*>(adjust), static_cast<QWidget*>(adjustHidden), static_cast<QWidget*>(adjustOff)})
        slider->setFixedWidth(200);
    form->addRow(QStringLiteral("Adjustment sliders"), row({adjust, adjustHidden, adjustOff}));

    // With steps of 25, the value 100 is three steps above the minimum and leaves room both ways.
    // The second slider has the same range but stands at 25, where it cannot go lower.
    auto* zoom = new KRScaleSlider;
    zoom->setMin(25);
    zoom->setMax(400);
    zoom->setChangeValue(25);
    zoom->awakeFromNib();
    zoom->setValue(100);
    zoom->setFixedWidth(200);
    auto* zoomMin = new KRScaleSlider;
    zoomMin->setMin(25);
    zoomMin->setMax(400);
    zoomMin->setChangeValue(25);
    zoomMin->awakeFromNib();
    zoomMin->setValue(25);
    zoomMin->setFixedWidth(200);
    form->addRow(QStringLiteral("Zoom sliders (100 %, at minimum)"), row({zoom, zoomMin}));

    form->addRow(QStringLiteral("Buttons (normal, selected, disabled)"),
                 row({stateButton(QStringLiteral("Normal"), false, true), stateButton(QStringLiteral("Selected"), true, true),
                      stateButton(QStringLiteral("Disabled"), false, false)}));

    // The toggle shows a text instead of a colour. Its mode is chosen first, then the checked
    // state that belongs to that mode.
    auto* toggle = new KRColorPaletteButton;
    toggle->setToggleType(true);
    toggle->setText(QStringLiteral("Edge"));
    toggle->setChecked(true);
    form->addRow(QStringLiteral("Colour buttons (enabled, disabled, toggle)"),
                 row({colorButton(QColor(220, 40, 60), true), colorButton(QColor(30, 120, 220), true),
                      colorButton(QColor(40, 160, 80), false), toggle}));

    // The family pop-up gets no choice here, because its list may not be loaded yet; capture
    // selects one later.
    auto* fonts = new KRFontPopupButton;
    auto* sizes = new KRFontSizePopupButton;
    sizes->selectWithFontSize(13);
    form->addRow(QStringLiteral("Font family and size pop-ups (size 13 shows 14)"), row({fonts, sizes}));

    // This holder has no layout: the button and the overlay must overlap, so they are placed by
    // hand.
    auto* covered = new QWidget;
    covered->setFixedSize(200, 30);
    auto* coveredButton = stateButton(QStringLiteral("Under overlay"), false, true);
    coveredButton->setParent(covered);
    // The button is 120 wide in a holder of 200, so the right 80 pixels show the overlay without a
    // button beneath it.
    coveredButton->setGeometry(0, 2, 120, 26);
    // Among siblings Qt stacks the later child on top, so the overlay has to be created after the
    // button has joined the holder; the other way round the button would cover it.
    auto* overlay = new KRDisableView(covered);
    overlay->setBackColor(Qt::white);
    overlay->setAlpha(60);
    overlay->setGeometry(covered->rect());
    form->addRow(QStringLiteral("Disabled overlay (60 % white)"), covered);

    // The colours are set as dynamic properties by name, so a misspelt name would not fail to
    // compile. They are in place before awakeFromNib; the title and the states follow it.
    const auto editButton = [](const QString& title, bool selected, bool enabled) {
        auto* button = new KREditMenuButton;
        button->setProperty("selectedColor", QColor(210, 228, 250));
        button->setProperty("mouseEnderColor", QColor(235, 235, 235));
        button->awakeFromNib();
        button->titleLabel()->setStringValue(title);
        button->setSelected(selected);
        button->setEnabled(enabled);
        button->setFixedSize(80, 40);
        return button;
    };
    // Both square buttons share one background. The one that is on uses the white text, the one
    // that is off the dark alternate text.
    const auto squareButton = [](const QString& title, bool on) {
        auto* button = new KRSquareButton;
        button->setText(title);
        button->setTextColor(Qt::white);
        button->setAlternateTextColor(QColor(20, 40, 20));
        button->changeBackgroundColor(QColor(90, 150, 90));
        button->setCornerRadius(6);
        button->awakeFromNib();
        button->setState(on);
        button->setFixedSize(80, 26);
        return button;
    };
    auto* toolbar = new KRToolBarButton;
    toolbar->setText(QStringLiteral("Tool (pressed)"));
    // Sets the pressed look directly, since no mouse event reaches the button here.
    toolbar->setIsSelected(true);
    auto* multiLine = new KRMultiLineTextButton;
    multiLine->setProperty("backgroundColor", QColor(230, 230, 240));
    multiLine->setProperty("cornerRadius", 6.0);
    multiLine->awakeFromNib();
    // The line break is part of the title and gives two lines, which the fixed height of 44 leaves
    // room for.
    multiLine->titleLabel()->setStringValue(QStringLiteral("Multi-line\ntext button"));
    multiLine->setFixedSize(110, 44);
    form->addRow(QStringLiteral("Edit menu (normal, selected, disabled), square (on, off), toolbar, multi-line"),
                 row({editButton(QStringLiteral("Photo"), false, true), editButton(QStringLiteral("Text"), true, true),
                      editButton(QStringLiteral("Stamp"), false, false), squareButton(QStringLiteral("Square on"), true),
                      squareButton(QStringLiteral("Square off"), false), toolbar, multiLine}));

    auto* grid = new KRBaseCollectionViewController(new KRCollectionViewTextItem);
    // Six cells of 90 take 540 of the 600 pixels set below, and a height of 24 fits once into 40,
    // so a single row is meant to be seen.
    grid->changeItemSizeWithSize(QSize(90, 24));
    KRCollectionViewItemSets groups;
    for (const char* title : {"Birthday", "Seasons", "Wedding", "Baby", "Travel", "Sports"}) {
        auto set = std::make_shared<KRBaseCollectionViewItemSet>();
        set->title = QString::fromUtf8(title);
        groups.append(set);
    }
    grid->updateContent(groups);
    // Indexes start at 0, so this is "Seasons". The content has to be there first, as an empty
    // collection has no item 1 to select.
    grid->selectItemAtIndex(1);
    grid->setFixedSize(600, 40);
    form->addRow(QStringLiteral("Collection of text items (second selected)"), grid);

    auto* progress = new WNAnimatedProgressIndicator;
    progress->setRange(0, 100);
    // On a range of 0 to 100, the value 60 corresponds to three fifths of the bar.
    progress->setDoubleValue(60, 0.05);
    progress->setFixedWidth(300);
    auto* limit = new WNLimitTextField;
    limit->setMaxTextLength(8);
    // Seven characters with the space, one below the limit of 8.
    limit->setText(QStringLiteral("limit 8"));
    auto* secure = new WNLimitSecureTextField;
    secure->setText(QStringLiteral("secret"));
    form->addRow(QStringLiteral("Progress bar (to 60), limit field, secure field"), row({progress, limit, secure}));

    // The height of 10 is only a lower bound: a top-level window cannot be smaller than its
    // layout's minimum, so it grows to hold all the rows.
    window.resize(980, 10);
    window.move(20, 20);
    window.show();

    // Runs once the fonts are known. It refers to local variables of main, which stay alive
    // because app.exec runs inside main.
    const auto capture = [&] {
        // An empty list has nothing to select, so the pop-up is then left as it is. The choice is
        // made before the wait, so that it is in the picture.
        if (fonts->count() > 0)
            fonts->selectWithFontName(QStringLiteral("DejaVu Sans"));
        // The delay lets the pending layout, painting and progress bar updates run before the
        // grab. It also moves app.exit into the running event loop: when the fonts are already
        // loaded, capture is called before app.exec, and an exit at that point would have no
        // effect.
        QTimer::singleShot(300, &app, [&] {
            const bool saved = window.grab().save(output);
            std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(output));
            app.exit(saved ? 0 : 1);
        });
    };
    // A list that is already loaded has sent its signal before anyone was connected, so capture is
    // called at once. Otherwise it waits for the signal, and the program runs until that comes.
    KRFontList& list = KRApplicationShell::fonts();
    if (list.isLoaded())
        capture();
    else
        QObject::connect(&list, &KRFontList::loaded, &app, capture);
    return app.exec();
}
