#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>

// A PDF document read for its first page and its print permission. The PDF module
// (libLumicraftPdfReader.so) reads it; open() loads the module the first time. Any thread; one
// document on one thread at a time.
class KRPdfDocument
{
public:
    virtual ~KRPdfDocument() = default;

    // The document at path; null when it cannot be read or the PDF module does not load.
    static std::unique_ptr<KRPdfDocument> open(const QString& path);

    // The first page's size in points; invalid when the document is locked or has no page.
    virtual QSizeF firstPageSize() const = 0;
    // The first page drawn at resolution (dots per inch) with smoothed shapes and text; null when
    // the document is locked or has no page.
    virtual QImage renderFirstPage(double resolution) const = 0;
    // Whether the document is neither locked nor encrypted and allows printing.
    virtual bool allowsPrinting() const = 0;
};

// What the PDF module lends the loader.
class KRPdfReader
{
public:
    virtual ~KRPdfReader() = default;
    // As KRPdfDocument::open.
    virtual std::unique_ptr<KRPdfDocument> open(const QString& path) const = 0;
};
