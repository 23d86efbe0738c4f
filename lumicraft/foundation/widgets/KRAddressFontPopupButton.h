#pragma once

#include "KRFontPopupButton.h"

#include <QStringList>

// The font pop-up of address and sender text: only the installed Japanese families that suit an
// address (the families the address book's designs name, and the Japanese families of the Noto CJK
// and IPA font packages), by their localised names (item data: the family name).
class KRAddressFontPopupButton : public KRFontPopupButton
{
    Q_OBJECT

public:
    explicit KRAddressFontPopupButton(QWidget* parent = nullptr);

    // The families offered when installed.
    static const QStringList& addressFamilies();

    // Replaces the items, keeping the family shown (or the one last asked for while there were none).
    void initItems() override;
    // Selects the family of that name, else the installed family standing for it (so a design's
    // "Hiragino Sans" selects Noto Sans CJK JP); nothing when neither is listed.
    void selectWithFontName(const QString& name) override;
    // The family a font record that named stored keeps for the choice shown: stored itself while
    // the pop-up shows it, the family standing in for it here, or nothing (so a design's family is
    // never rewritten to this system's substitute); else the family shown.
    QString familyKeeping(const QString& stored) const;

private:
    QString mRequestedFontName;
};
