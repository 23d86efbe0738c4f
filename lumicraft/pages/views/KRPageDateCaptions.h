#pragma once

#include <QList>

#include <memory>

class KRDateObject;
class KRPage;

// The date captions of a page: when the edit session shows dates, each filled slot of the page
// carries a caption of its photo's shooting date at the bottom right of the slot's visible part,
// inset by 1 % of the slot and clear of the margin outline where the page shows one. The captions
// lie on the page directly below its outline space. Handed the page it belongs to, which outlives
// it. Main thread only.
class KRPageDateCaptions
{
public:
    explicit KRPageDateCaptions(KRPage& page);

    // Removes the captions, then makes them again for the page's slots when the session shows dates.
    void updateDateObjects();

    const QList<std::shared_ptr<KRDateObject>>& dateObjects() const { return mDateObjects; }

private:
    KRPage& mPage;
    QList<std::shared_ptr<KRDateObject>> mDateObjects;
};
