#pragma once

#include <QorInterface.h>

#include <cstddef>
#include <cstdint>

// The paper geometry the native SDK reports through its paper-size dictionary. Rectangles are
// edges (top, left, bottom, right) in the SDK's dots.
struct PAPER_SIZE_INF
{
    int64_t trimMode;
    double resolution[2];  // width, height (dots per inch)
    QOR_RECT pageMargin;
    QOR_RECT applicationPaper;
    QOR_RECT applicationPage;
    QOR_RECT drawImagePaper;
    QOR_RECT expandImagePaper;
    QOR_RECT printerPaper;
    QOR_RECT printerPage;
};

static_assert(sizeof(PAPER_SIZE_INF) == 248, "PAPER_SIZE_INF size");
static_assert(offsetof(PAPER_SIZE_INF, pageMargin) == 24, "PAPER_SIZE_INF page margin");
static_assert(offsetof(PAPER_SIZE_INF, printerPage) == 216, "PAPER_SIZE_INF printer page");
