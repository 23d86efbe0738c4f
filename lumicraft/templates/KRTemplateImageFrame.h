#pragma once

#include "KRBaseContentsInfo.h"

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

    QPointF topleft() const { return m_topleft; }
    void setTopleft(const QPointF& topleft) { m_topleft = topleft; }
    QSizeF size() const { return m_size; }
    void setSize(const QSizeF& size) { m_size = size; }
    QPointF defaultTopleft() const { return m_defaultTopleft; }
    void setDefaultTopleft(const QPointF& defaultTopleft) { m_defaultTopleft = defaultTopleft; }
    QSizeF defaultSize() const { return m_defaultSize; }
    void setDefaultSize(const QSizeF& defaultSize) { m_defaultSize = defaultSize; }
    // Indexes of the frames in the same row (ordered by x) and column (ordered by y).
    const std::optional<QJsonArray>& imagePositionXIndexList() const { return m_imagePositionXIndexList; }
    void setImagePositionXIndexList(const std::optional<QJsonArray>& list) { m_imagePositionXIndexList = list; }
    const std::optional<QJsonArray>& imagePositionYIndexList() const { return m_imagePositionYIndexList; }
    void setImagePositionYIndexList(const std::optional<QJsonArray>& list) { m_imagePositionYIndexList = list; }
    double angle() const { return m_angle; }
    void setAngle(double angle) { m_angle = angle; }
    // 0 fill, 1 fit.
    qint64 fitting() const { return m_fitting; }
    void setFitting(qint64 fitting) { m_fitting = fitting; }
    qint64 index() const { return m_index; }
    void setIndex(qint64 index) { m_index = index; }
    qint64 zindex() const { return m_zindex; }
    void setZindex(qint64 zindex) { m_zindex = zindex; }
    // The work space the frame belongs to; never written to the file.
    qint64 worksSaceNumber() const { return m_worksSaceNumber; }
    void setWorksSaceNumber(qint64 worksSaceNumber) { m_worksSaceNumber = worksSaceNumber; }

    QRectF rect() const { return {m_topleft, m_size}; }

private:
    QPointF m_topleft;
    QSizeF m_size{0, 0};
    QPointF m_defaultTopleft;
    QSizeF m_defaultSize{0, 0};
    std::optional<QJsonArray> m_imagePositionXIndexList;
    std::optional<QJsonArray> m_imagePositionYIndexList;
    double m_angle = 0;
    qint64 m_fitting = 0;
    qint64 m_index = 0;
    qint64 m_zindex = 0;
    qint64 m_worksSaceNumber = 1;
};
