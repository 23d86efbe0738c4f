/*
 * Holds the geometry, neighbour lists, fitting and order numbers of one photo frame as a plain
 * value record. The setters store what they are given without checks and do not adjust other
 * fields, so a caller that moves or resizes a frame must update related values itself.
 */
#pragma once

#include "KRBaseContentsInfo.h"
#include "KRPhotoFitting.h"

#include <QJsonArray>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <optional>

// One photo frame slot of a layout, placed by its top-left corner in the printable area.
class KRTemplateImageFrame : public KRBaseContentsInfo
{
public:
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateImageFrame> clone() const;

    QPointF topleft() const { return mTopleft; }
    void setTopleft(const QPointF& topleft) { mTopleft = topleft; }
    QSizeF size() const { return mSize; }
    void setSize(const QSizeF& size) { mSize = size; }
    // Stored apart from the current corner and size: setTopleft() and setSize() leave the default
    // pair untouched.
    QPointF defaultTopleft() const { return mDefaultTopleft; }
    void setDefaultTopleft(const QPointF& defaultTopleft) { mDefaultTopleft = defaultTopleft; }
    QSizeF defaultSize() const { return mDefaultSize; }
    void setDefaultSize(const QSizeF& defaultSize) { mDefaultSize = defaultSize; }
    // Indexes of the frames in the same row (ordered by x) and column (ordered by y).
    const std::optional<QJsonArray>& imagePositionXIndexList() const { return mImagePositionXIndexList; }
    void setImagePositionXIndexList(const std::optional<QJsonArray>& list) { mImagePositionXIndexList = list; }
    const std::optional<QJsonArray>& imagePositionYIndexList() const { return mImagePositionYIndexList; }
    void setImagePositionYIndexList(const std::optional<QJsonArray>& list) { mImagePositionYIndexList = list; }
    double angle() const { return mAngle; }
    void setAngle(double angle) { mAngle = angle; }
    KRPhotoFitting fitting() const { return mFitting; }
    void setFitting(KRPhotoFitting fitting) { mFitting = fitting; }
    // The key by which KRTemplateInfo matches frames of two paper sizes when it carries the
    // fitting over. It is a stored number, not the frame's position in its list.
    qint64 index() const { return mIndex; }
    void setIndex(qint64 index) { mIndex = index; }
    qint64 zindex() const { return mZindex; }
    void setZindex(qint64 zindex) { mZindex = zindex; }
    // The work space the frame belongs to; never written to the file.
    qint64 worksSaceNumber() const { return mWorksSaceNumber; }
    void setWorksSaceNumber(qint64 worksSaceNumber) { mWorksSaceNumber = worksSaceNumber; }

    // Built from the current corner and size on each call, without the angle: corner (10, 20) and
    // size 30 x 40 give a right edge of 40 and a bottom edge of 60 even for a turned frame.
    QRectF rect() const { return {mTopleft, mSize}; }

private:
    QPointF mTopleft;
    // The explicit zeros matter, since a default QSizeF is -1 x -1 and counts as invalid.
    QSizeF mSize{0, 0};
    QPointF mDefaultTopleft;
    QSizeF mDefaultSize{0, 0};
    std::optional<QJsonArray> mImagePositionXIndexList;
    std::optional<QJsonArray> mImagePositionYIndexList;
    double mAngle = 0;
    KRPhotoFitting mFitting = KRPhotoFitting::fill;
    qint64 mIndex = 0;
    qint64 mZindex = 0;
    // Neither the JSON reader nor the writer touches this, so a frame made and read from a file
    // stays at 1 until setWorksSaceNumber() is called.
    qint64 mWorksSaceNumber = 1;
};
