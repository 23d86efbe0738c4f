#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class KRPhotoManager;

// What the photo selection window does to the selected-photo list: adding the photos clicked in the
// browser, and the pool's select all, move up and down, duplicate and remove, with the option bits
// of the actions taken while the window is open. Over the limit the list is left as it was and the
// over-limit alert is shown. Positions are 0-based positions in the list. Main thread only.
class KRPhotoSelectionActions
{
public:
    enum OptionFlag : quint8 { selectAllFlag = 1, orderChangedFlag = 2, duplicateFlag = 4, deselectFlag = 8 };

    explicit KRPhotoSelectionActions(KRPhotoManager& photos);

    quint8 optionFlags() const { return mOptionFlags; }

    // New entries for the files, in order, files already chosen skipped; all or nothing by the limit.
    bool addPaths(const QStringList& paths);
    // The pool's select all (the list is not changed).
    void selectAll();
    // Swaps the first selected entry with the one before or after it (kept inside the list); answers
    // the position it moved to, or none when nothing moved. A selection marks the order changed.
    std::optional<qsizetype> move(const QList<int>& selectedPositions, bool up);
    // Adds a copy (same file, new identity) of each selected entry, in position order.
    bool duplicate(const QList<int>& selectedPositions);
    void remove(const QList<int>& selectedPositions);

    // The pool's number label for a 1-based position in ID-card duplex mode ("front - 1", "back - 1",
    // "front - 2", "back - 2"); none otherwise, and the pool shows the plain position.
    static std::optional<QString> numberLabelWithIndex(qsizetype position);

private:
    KRPhotoManager& mPhotos;
    quint8 mOptionFlags = 0;
};
