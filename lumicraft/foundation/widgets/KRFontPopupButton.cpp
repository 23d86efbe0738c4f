/*
 * Fills two combo boxes, one with font families and one with point sizes, and moves their
 * selection to match a text's font. Both keep the value itself as item data, and selection
 * searches that data rather than the shown label. The family box refills whenever the shared font
 * list announces that it has loaded; the sizes are fixed at construction.
 */
#include "KRFontPopupButton.h"

#include "KRApplicationShell.h"
#include "KRFontData.h"
#include "KRStringUtils.h"

#include <cmath>
#include <cstdlib>

namespace {
// The size a font is looked up with when only its family matters.
constexpr double kAnySize = 12.0;
}  // namespace

KRFontPopupButton::KRFontPopupButton(QWidget* parent)
    : QComboBox(parent)
{
    connect(&KRFontList::shared(), &KRFontList::loaded, this, &KRFontPopupButton::initItems);
    // Covers a list that loaded before this widget existed, whose signal has already gone out.
    // Called from the constructor, this runs this class's version, not a subclass's override.
    initItems();
}

void KRFontPopupButton::initItems()
{
    clear();
    for (const KRFontData& font : KRApplicationShell::fonts().fonts())
        addItem(font.localizedFamilyName(), font.familyName());
}

void KRFontPopupButton::selectWithFontName(const QString& name)
{
    if (count() == 0)
        return;
    // The family the text is drawn in: its own when installed, else the one that stands for it.
    const int drawn = findData(KRStringUtils::fontWithFontName(name, kAnySize).family());
    const int fallback = findData(KRStringUtils::defaultFontFamilyName());
    setCurrentIndex(drawn >= 0 ? drawn : (fallback >= 0 ? fallback : 0));
}

KRFontSizePopupButton::KRFontSizePopupButton(QWidget* parent)
    : QComboBox(parent)
{
    initItems();
}

void KRFontSizePopupButton::initItems()
{
    clear();
    QList<int> sizes;
    for (int size = 3; size <= 12; ++size)
        sizes.append(size);
    for (int size = 14; size <= 48; size += 2)
        sizes.append(size);
    sizes << 72 << 192;
    for (int size : sizes)
        addItem(QString::number(size), size);
}

void KRFontSizePopupButton::selectWithFontSize(double size)
{
    const auto target = int64_t(std::round(float(size)));
    int64_t previous = 0;
    for (int index = 0; index < count(); ++index) {
        const int64_t current = itemData(index).toInt();
        // Walks on to the first size not below the target, then compares it with the one before:
        // 59 lies 11 from 48 and 13 from 72, so 48 wins. A target of 1 is nearer to the starting 0
        // than to 3, and index -1 clears the selection.
        if (previous > target || current < target) {
            previous = current;
            continue;
        }
        setCurrentIndex(std::abs(target - previous) < std::abs(target - current) ? index - 1 : index);
        return;
    }
}
