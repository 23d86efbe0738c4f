#pragma once

// The exact class of a layout object. Lists, page limits, saving, the frame check and the
// selection frame's knobs tell object kinds apart by exact class: a date object or an address
// text is not a text there, a frame photo is not a plain photo.
enum class KRObjectClass {
    Object,            // KRObject itself
    Text,              // KRTextObject
    AddressText,       // KRAddressTextObject (a text)
    Date,              // KRDateObject (a text)
    BaseImage,         // KRBaseImageObject
    Photo,             // KRPhotoObject
    PhotoFrame,        // KRPhotoFrameObject (a photo)
    AdditionalImage,   // KRAdditionalImageObject (a photo)
    Stamp,             // KRStampObject
    Shape,             // KRShapeObject
    Address,           // KRAddressObject
    Sender,            // KRSenderObject
    CustomPhotoFrame,  // KRCustomPhotoFrame
};
