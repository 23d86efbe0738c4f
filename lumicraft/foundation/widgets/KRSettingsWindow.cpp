/*
 * Shows the stored settings record in the controls and writes user changes back as they happen. A
 * control action takes a fresh record, changes its own part and hands it to saveSetting; many then
 * read the record again, so that the control shows what was kept. No record is held between
 * actions, so a change made elsewhere in the meantime is not overwritten by an old copy.
 * windowDidLoad fills the controls at the start and again after a refused save. The usage switch
 * goes past the record and works on the consent in KRConfig.
 */
#include "KRSettingsWindow.h"

#include "KRAlertController.h"
#include "KRColorPalette.h"
#include "KRConfig.h"
#include "KRFontData.h"
#include "KRLocalization.h"
#include "KRLocalizedTexts.h"
#include "KRSettings.h"
#include "KRUsageSituationSurveyWindow.h"
#include "KRUtil.h"
#include "WNError.h"
#include "ui_KRSettingsWindow.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLocale>

namespace {

// The photo-save popup's item data: the stored number of the format.
QVariant formatData(KRPhotoSaveFormat format)
{
    // QComboBox::findData compares item data with the value sought, so items and lookups both use
    // this quint64 form; photoSaveFormatAction turns it back with toULongLong.
    return QVariant::fromValue(static_cast<quint64>(format));
}

// The stored record, or the defaults when none can be read.
std::shared_ptr<KRSettings> freshSettings()
{
    auto settings = KRConfig::settings();
    return settings ? settings : std::make_shared<KRSettings>();
}

// Shows a stored state without signals: setChecked sends no clicked, but it would send toggled,
// which the blocker holds back.
void setChecked(QAbstractButton* button, bool on)
{
    const QSignalBlocker quiet(button);
    button->setChecked(on);
}

}  // namespace

KRSettingsWindow::KRSettingsWindow(QObject* parent)
    : KRBaseWindowController(parent)
{
    setWindowTitle(QStringLiteral("settings_title"));
}

// Defined here because the header only forward-declares the Ui class and the consent window, and
// the unique_ptr members need the complete types to delete them.
KRSettingsWindow::~KRSettingsWindow() = default;

void KRSettingsWindow::setupWindow(QDialog* window)
{
    // The widgets exist only after setupUi, so localising, set-up and connecting have to follow
    // it.
    mUi = std::make_unique<Ui::KRSettingsWindow>();
    mUi->setupUi(window);
    KRLocalizedTexts::localize(window);
    mUi->gridLineWidth->awakeFromNib();
    mUi->textEdgeColorPalette->setToggleType(true);

    // clicked and activated come from the user's actions, not from setChecked or setCurrentIndex,
    // so filling the controls does not store anything through them.
    connect(mUi->buttonPhotoAutoPlacement, &QCheckBox::clicked, this, &KRSettingsWindow::buttonActionPhotoAutoPlacement);
    connect(mUi->fontPopup, &QComboBox::activated, this, &KRSettingsWindow::fontPopupAction);
    connect(mUi->sizePopup, &QComboBox::activated, this, &KRSettingsWindow::sizePopupAction);
    connect(mUi->textColorPalette, &KRColorPaletteButton::colorDidChange, this, &KRSettingsWindow::textColorAction);
    // The edge button is both a switch and a colour choice; both signals lead to one slot that
    // looks at the two together.
    connect(mUi->textEdgeColorPalette, &QPushButton::clicked, this, &KRSettingsWindow::textEdgeColorAction);
    connect(mUi->textEdgeColorPalette, &KRColorPaletteButton::colorDidChange, this, &KRSettingsWindow::textEdgeColorAction);
    connect(mUi->buttonShowTime, &QCheckBox::clicked, this, &KRSettingsWindow::buttonActionShowTime);
    connect(mUi->showRuler, &QCheckBox::clicked, this, &KRSettingsWindow::buttonActionShowRuler);
    connect(mUi->gridLineWidth, &KRNumberStepper::changeValue, this, &KRSettingsWindow::stepperChangeValue);
    connect(mUi->buttonTemplateUpdate, &QCheckBox::clicked, this, &KRSettingsWindow::buttonActionTemplateUpdate);
    connect(mUi->photoSaveFormatPopup, &QComboBox::activated, this, &KRSettingsWindow::photoSaveFormatAction);
    connect(mUi->buttonUsage, &QCheckBox::clicked, this, &KRSettingsWindow::buttonActionUsage);
    // The font list may arrive after the window is built; the pop-up then refills itself.
    connect(&KRFontList::shared(), &KRFontList::loaded, this, [this] { selectFont(freshSettings()); });
}

// Must stand being run repeatedly, since saveSetting calls it again to put the controls back.
void KRSettingsWindow::windowDidLoad()
{
    const auto settings = freshSettings();
    setChecked(mUi->buttonPhotoAutoPlacement, settings->isPhotoAutoPlacement());
    selectFont(settings);
    mUi->textColorPalette->setSelectedColor(settings->layoutInfoColor().value_or(KRColor{}).toQColor());
    setChecked(mUi->textEdgeColorPalette, settings->isLayoutInfoEdgeColor());
    mUi->textEdgeColorPalette->setSelectedColor(
        settings->layoutInfoEdgeColor().value_or(KRColorPalette::colorWithName(QStringLiteral("A1"))).toQColor());
    setChecked(mUi->buttonShowTime, settings->isShowDateFormatTime());
    showDateSample();
    setChecked(mUi->showRuler, settings->isShowRuler());
    {
        // changeValue leads to stepperChangeValue, which saves; the blocker keeps a value that is
        // merely shown from being saved again, above all during the reload after a refused save.
        const QSignalBlocker quiet(mUi->gridLineWidth);
        mUi->gridLineWidth->setValue(settings->gridLineWidth());
    }
    refreshUsageButton();
    setChecked(mUi->buttonTemplateUpdate, settings->isTemplateUpdateConfirmation());

    QComboBox* formats = mUi->photoSaveFormatPopup;
    // Without clearing, a second run would add both formats again.
    formats->clear();
    formats->setToolTip(KRLocalizedString(QStringLiteral("tips_settings_save_format")));
    formats->addItem(KRLocalizedString(QStringLiteral("settings_save_format_photoinclude")),
                     formatData(KRPhotoSaveFormat::includePhotos));
    formats->addItem(KRLocalizedString(QStringLiteral("settings_save_format_photopath")),
                     formatData(KRPhotoSaveFormat::photoPaths));
    // findData gives -1 for a stored number that neither item carries, and the pop-up then shows
    // no choice.
    formats->setCurrentIndex(formats->findData(formatData(settings->photoSaveFormat())));
}

void KRSettingsWindow::showWindow()
{
    window()->show();
    window()->raise();
    window()->activateWindow();
}

void KRSettingsWindow::close()
{
    if (isWindowLoaded())
        window()->close();
}

void KRSettingsWindow::saveSetting(const std::shared_ptr<KRSettings>& settings)
{
    WNError error;
    if (!KRConfig::setSettings(settings, &error)) {
        tellNotStored(error);
        windowDidLoad();  // what is stored, not the change that was not
    }
    if (mDelegate)
        mDelegate->settingDidChange();
}

// Later refusals in the life of this object stay silent, though the controls still go back to the
// stored values.
void KRSettingsWindow::tellNotStored(const WNError& error)
{
    if (mToldNotStored)
        return;
    // Set before the alert, so that a further refusal arriving while it is shown does not open
    // another.
    mToldNotStored = true;
    KRAlertController::alertInMainThred(KRLocalizedString(QStringLiteral("alert_settings_not_saved")), error.message);
}

// Also runs when the font list has loaded, to select the stored font among the new entries.
// Without a stored font the application's default one is used.
void KRSettingsWindow::selectFont(const std::shared_ptr<KRSettings>& settings)
{
    const QFont font = settings->layoutInfoFont().value_or(QFont());
    mUi->fontPopup->selectWithFontName(font.family());
    mUi->sizePopup->selectWithFontSize(font.pointSizeF());
}

void KRSettingsWindow::showDateSample()
{
    // Formats the present moment. buttonActionShowTime calls this after saving, so a format that
    // depends on the stored switch is already the new one.
    mUi->labelDateFormatte->setStringValue(QLocale::system().toString(QDateTime::currentDateTime(), KRUtil::dateFormat()));
}

void KRSettingsWindow::refreshUsageButton()
{
    setChecked(mUi->buttonUsage, KRConfig::isUsageSituationSurvey());
}

// ---- Control actions

void KRSettingsWindow::buttonActionPhotoAutoPlacement()
{
    auto settings = freshSettings();
    // The control is read before saveSetting, because a refused save reloads the controls and the
    // user's choice would be gone.
    settings->setIsPhotoAutoPlacement(mUi->buttonPhotoAutoPlacement->isChecked());
    saveSetting(settings);
    setChecked(mUi->buttonPhotoAutoPlacement, freshSettings()->isPhotoAutoPlacement());
}

void KRSettingsWindow::fontPopupAction()
{
    auto settings = freshSettings();
    const QFont current = settings->layoutInfoFont().value_or(QFont());
    QFont font(mUi->fontPopup->currentData().toString());
    // A font made from a family name alone has the default size, so the stored size is carried
    // over: with 14 points stored, another family is chosen at 14 points. Other attributes of the
    // old font, such as bold, are not carried over.
    font.setPointSizeF(current.pointSizeF());
    settings->setLayoutInfoFont(font);
    saveSetting(settings);
}

void KRSettingsWindow::sizePopupAction()
{
    auto settings = freshSettings();
    // Starts from the stored font, so family and style stay and only the size changes. QFont
    // ignores a size of 0 or less, so item data that is not a number leaves the old size.
    QFont font = settings->layoutInfoFont().value_or(QFont());
    font.setPointSizeF(mUi->sizePopup->currentData().toFloat());
    settings->setLayoutInfoFont(font);
    saveSetting(settings);
}

void KRSettingsWindow::textColorAction()
{
    auto settings = freshSettings();
    settings->setLayoutInfoColor(KRColor::fromQColor(mUi->textColorPalette->selectedColor()));
    saveSetting(settings);
    // Reads the colour back, so the palette shows it as the record holds it after the conversion
    // to KRColor; without a stored colour the palette stays as it is.
    if (const auto color = freshSettings()->layoutInfoColor())
        mUi->textColorPalette->setSelectedColor(color->toQColor());
}

void KRSettingsWindow::textEdgeColorAction()
{
    auto settings = freshSettings();
    // A colour is stored only while the edge is on. When it is off, the read-back below returns
    // the palette to the stored colour, if there is one.
    if (mUi->textEdgeColorPalette->isChecked()) {
        settings->setIsLayoutInfoEdgeColor(true);
        settings->setLayoutInfoEdgeColor(KRColor::fromQColor(mUi->textEdgeColorPalette->selectedColor()));
    } else {
        // The colour stays stored for when the edge is switched on again.
        settings->setIsLayoutInfoEdgeColor(false);
    }
    saveSetting(settings);
    // Held in a variable because color below is a reference and may point into this record.
    const auto stored = freshSettings();
    setChecked(mUi->textEdgeColorPalette, stored->isLayoutInfoEdgeColor());
    if (const auto& color = stored->layoutInfoEdgeColor())
        mUi->textEdgeColorPalette->setSelectedColor(color->toQColor());
}

void KRSettingsWindow::buttonActionShowTime()
{
    auto settings = freshSettings();
    settings->setIsShowDateFormatTime(mUi->buttonShowTime->isChecked());
    saveSetting(settings);
    setChecked(mUi->buttonShowTime, freshSettings()->isShowDateFormatTime());
    showDateSample();
}

void KRSettingsWindow::buttonActionShowRuler()
{
    auto settings = freshSettings();
    settings->setIsShowRuler(mUi->showRuler->isChecked());
    saveSetting(settings);
    setChecked(mUi->showRuler, freshSettings()->isShowRuler());
}

void KRSettingsWindow::stepperChangeValue(double value)
{
    auto settings = freshSettings();
    settings->setGridLineWidth(value);
    saveSetting(settings);
}

void KRSettingsWindow::buttonActionTemplateUpdate()
{
    auto settings = freshSettings();
    settings->setIsTemplateUpdateConfirmation(mUi->buttonTemplateUpdate->isChecked());
    saveSetting(settings);
    setChecked(mUi->buttonTemplateUpdate, freshSettings()->isTemplateUpdateConfirmation());
}

void KRSettingsWindow::photoSaveFormatAction()
{
    QComboBox* formats = mUi->photoSaveFormatPopup;
    const auto chosen = static_cast<KRPhotoSaveFormat>(formats->currentData().toULongLong());
    auto settings = freshSettings();
    // The question is asked for photoPaths only, and true means the choice is dropped. The pop-up
    // already shows the new item by then, so it is set back to the stored format and nothing is
    // saved. activated also comes when the current item is chosen again, so the question can come
    // without a change.
    if (chosen == KRPhotoSaveFormat::photoPaths && KRAlertController::confPhotoSaveFormatPath()) {
        formats->setCurrentIndex(formats->findData(formatData(settings->photoSaveFormat())));
        return;
    }
    settings->setPhotoSaveFormat(chosen);
    saveSetting(settings);
    formats->setCurrentIndex(formats->findData(formatData(freshSettings()->photoSaveFormat())));
}

void KRSettingsWindow::buttonActionUsage()
{
    // The direction follows the stored consent, not the button, whose check mark the click has
    // already flipped.
    const bool before = KRConfig::isUsageSituationSurvey();
    if (before) {
        WNError error;
        if (!KRConfig::usageSituationSurveyEnabled(false, &error))
            tellNotStored(error);
        // Needed after success and failure alike: when the withdrawal was refused, this puts the
        // check mark back.
        refreshUsageButton();
    } else {
        // Kept in the member during the call so that usageWindow() can return it. It is destroyed
        // as soon as the call returns, so the call has to last as long as the window is in use.
        mUsageWindow = std::make_unique<KRUsageSituationSurveyWindow>();
        mUsageWindow->showUsageSituationSurveyWindow([this] { refreshUsageButton(); });
        mUsageWindow.reset();
    }
    // Consent is asked for again instead of assumed: a refused withdrawal leaves it true on both
    // sides, a declined question false on both.
    if (KRConfig::isUsageSituationSurvey() != before && mDelegate)
        mDelegate->usageSituationSurveyDidChange();
}
