#pragma once

#include <QRectF>
#include <QString>

#include <memory>

class KRTemplateAddressItemObject;

// One placed cell of a name block: a family name, a given name or a title.
struct KRNameSetItemInfo
{
    std::shared_ptr<KRTemplateAddressItemObject> info;  // the name box's copy for this cell, with its alignment
    QString data;                                       // the cell's text as stored, not converted
    QRectF printingFrame;                               // print units, relative to the name box
    qint64 fontSize = 0;                                // print units, the block's size cut to an integer
    QString identifier;                                 // the address-book field of the cell
};
