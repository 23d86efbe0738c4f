#pragma once

#include "KRDiscoraObjectBase.h"

#include <QList>
#include <QSizeF>

class MLabelSpec;

// The document: a sheet of labels.
class MSheetSpec : public KRDiscoraObjectBase
{
public:
    explicit MSheetSpec(const KRArchivedCoder& coder);
    QString className() const override { return QStringLiteral("MSheetSpec"); }

    const QSizeF& sheetSize() const { return mSheetSize; }
    // The sheet is printed directly on a disc.
    bool directPrint() const { return mDirectPrint; }
    const QList<std::shared_ptr<MLabelSpec>>& labelList() const { return mLabelList; }

private:
    QSizeF mSheetSize;
    bool mDirectPrint = false;
    QList<std::shared_ptr<MLabelSpec>> mLabelList;
};
