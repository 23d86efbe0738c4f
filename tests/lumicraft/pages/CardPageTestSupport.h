#pragma once

// What the tray, disc and jacket tests share: designs of a template function, objects printed in a
// colour of their own, and a fresh settings suite for the card and disc settings.

#include "PageTestSupport.h"

#include "KRTemplateWorkData.h"
#include "TestUserFolders.h"

#include <QImage>
#include <QJsonArray>

// A layout object printed as a rectangle of its own colour.
class ColouredObject : public PrintableObject
{
public:
    KRColor colour{0.0, 0.0, 1.0, 1.0};

    std::shared_ptr<KREditView> printingView() override
    {
        std::shared_ptr<KREditView> copy = PrintableObject::printingView();
        copy->setBackgroundColor(colour);
        return copy;
    }

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<ColouredObject>(); }
};

class CardPageTest : public PageTest
{
protected:
    // An ID-card design: a card-sized layout with maxCards work spaces, those listed enabled.
    static std::shared_ptr<KRTemplateInfo> cardDesign(qint64 orientation, quint64 maxCards, const QList<int>& enabled)
    {
        const QSizeF card = orientation == 0 ? QSizeF(765, 1219) : QSizeF(1219, 765);
        auto record = design(card, orientation);
        record->setFunction(KRTemplateFunction::idCard);
        auto workData = std::make_shared<KRTemplateWorkData>();
        workData->setMaxWorkSpaceCount(maxCards);
        QJsonArray numbers;
        for (int number : enabled)
            numbers.append(number);
        workData->setEnableWorkSpaces(numbers);
        record->editedPaperSize()->setWorkData(workData);
        return record;
    }

    // A design of that template function and paper size.
    static std::shared_ptr<KRTemplateInfo> functionDesign(KRTemplateFunction function, const QSizeF& size)
    {
        auto record = design(size);
        record->setFunction(function);
        return record;
    }

    static std::shared_ptr<ColouredObject> colouredObject(const QRectF& printingFrame, const QColor& colour)
    {
        auto made = std::make_shared<ColouredObject>();
        made->colour = KRColor{colour.redF(), colour.greenF(), colour.blueF(), 1.0};
        made->setPrintingFrame(printingFrame);
        made->resizeWithPreviewScale(1.0);
        return made;
    }

    // The colour of the image's pixel at point, without alpha.
    static QColor pixel(const QImage& image, const QPointF& point) { return image.pixelColor(point.toPoint()).toRgb(); }

    TestUserFolders folders;  // the card and disc settings are read from a suite of the test's own
};
