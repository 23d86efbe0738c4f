// A page of a project or design as JSON: read it into the page record and write it back.
#include "KRTemplatePaperSizeObject.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonDocument document
        = QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (const auto page = KRTemplatePaperSizeObject::initWithDictionary<KRTemplatePaperSizeObject>(document.object()))
        QJsonDocument(page->dictionaryRepresentation()).toJson();
    return 0;
}
