/*
 * Works on two kinds of input: PPD text, which it searches and rewrites with regular expressions,
 * and received documents, which it has command-line tools draw to PNG files and then reads pixel
 * by pixel. numbers() supplies the PPD values both for moving margins and for imageableArea(). The
 * pixel checks take an image such as renderedPage() gives, while inkedMargins() draws its own
 * strips through renderedPart(). Rendered files live in a temporary folder that goes when the call
 * returns. The programs lpadmin, pdftoppm and pdftocairo must be found on the path.
 */
#include "PrintedSheet.h"

#include <QFile>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
// Lighter than this counts as paper: the soft edge of a drawing is read to its middle.
constexpr int kPaperLightness = 240;

QString ppdText(const QString& ppdPath)
{
    QFile file(ppdPath);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// The numbers of a keyword's line for the size, as "*Keyword Size/Text: "n n ..."" gives them.
QList<double> numbers(const QString& text, const QString& keyword, const QString& size)
{
    // The slash or colon required after the size keeps "A4" from matching "A4.Borderless", and
    // escaping keeps the dot in such names literal. Only the first matching line is read:
    // "*ImageableArea A4/A4: "14 36 581 800"" gives 14, 36, 581, 800. Without a match the list is
    // empty, which callers detect by its size.
    const QRegularExpression pattern(
        QStringLiteral("\\*%1 %2[/:][^\"]*\"([^\"]+)\"").arg(keyword, QRegularExpression::escape(size)));
    QList<double> values;
    for (const QString& number : pattern.match(text).captured(1).split(u' ', Qt::SkipEmptyParts))
        values << number.toDouble();
    return values;
}

// Whether a pixel shows ink rather than the bare paper.
bool inked(QRgb pixel)
{
    // Lightness is the mean of the strongest and weakest colour channel, so pure yellow, at about
    // 127, counts as ink. A grey of exactly 240 is paper.
    return QColor(pixel).lightness() < kPaperLightness;
}

// The part of the page in pixels rendered at dotsPerInch; null when it cannot be rendered. Cairo's
// renderer draws only what the part shows of a page's picture (at 2,400 dpi an order of magnitude
// faster than drawing the whole picture first), and covers a pixel that a picture's edge cuts in
// proportion.
QImage renderedPart(const QString& document, int page, double dotsPerInch, const QRect& part)
{
    QTemporaryDir folder;
    const QString number = QString::number(page);
    // The call returns only once the tool has ended, so the picture is complete when it is loaded.
    // The tool's result is not looked at: a failed run leaves no file, and loading that gives a
    // null image.
    QProcess::execute(QStringLiteral("pdftocairo"),
                      {"-png", "-gray", "-r", QString::number(dotsPerInch), "-f", number, "-l", number, "-x",
                       QString::number(part.x()), "-y", QString::number(part.y()), "-W", QString::number(part.width()), "-H",
                       QString::number(part.height()), "-singlefile", document, folder.filePath("part")});
    return QImage(folder.filePath("part.png"));
}

}  // namespace

QByteArray PrintedSheet::ppdWithMargins(const QString& ppdPath, const QMarginsF& millimetres)
{
    QString text = ppdText(ppdPath);
    if (text.isEmpty())
        return {};
    const QMarginsF margins = millimetres * kPointsPerMillimetre;
    // Captures the size name, then whatever stands between it and the opening quote (translation,
    // colon, spaces), so that a rewritten line keeps both as they were.
    static const QRegularExpression areaLine(QStringLiteral("\\*ImageableArea ([^/:\\s]+)([^\"]*)\"([^\"]*)\""));
    QString edited;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator lines = areaLine.globalMatch(text); lines.hasNext();) {
        const QRegularExpressionMatch line = lines.next();
        const QString size = line.captured(1);
        const QList<double> area = numbers(text, QStringLiteral("ImageableArea"), size);
        const QList<double> sheet = numbers(text, QStringLiteral("PaperDimension"), size);
        // Edits go into a separate string, so the match positions in text stay valid. The stretch
        // since the previous match is copied first.
        edited += text.mid(from, line.capturedStart() - from);
        from = line.capturedEnd();
        // An area that starts at 0 0 marks a borderless size. Its line is kept, as is that of a
        // size without two paper dimensions, from which no right or top edge could be worked out.
        // Otherwise a 5 mm margin is 14.173228 points, and on a sheet 595 points wide the right
        // edge becomes 580.826772.
        const bool borderless = area.size() == 4 && sheet.size() == 2 && area[0] == 0 && area[1] == 0;
        if (borderless || sheet.size() != 2) {
            edited += line.captured();
            continue;
        }
        // Left, bottom, right and top edges, from the sheet's bottom-left corner.
        edited += QStringLiteral("*ImageableArea %1%2\"%3 %4 %5 %6\"")
                      .arg(size, line.captured(2))
                      .arg(margins.left(), 0, 'f', 6)
                      .arg(margins.bottom(), 0, 'f', 6)
                      .arg(sheet[0] - margins.right(), 0, 'f', 6)
                      .arg(sheet[1] - margins.top(), 0, 'f', 6);
    }
    // The text after the last area line; without it the PPD would end there.
    edited += text.mid(from);
    // Latin-1 maps every byte to one character and back, so the untouched parts keep their bytes.
    return edited.toLatin1();
}

bool PrintedSheet::addQueueWithMargins(const QString& name, const QString& deviceUri, const QString& ppdPath,
                                       const QMarginsF& millimetres, const QString& folder)
{
    const QByteArray ppd = ppdWithMargins(ppdPath, millimetres);
    QFile file(folder + QStringLiteral("/") + name + QStringLiteral(".ppd"));
    if (ppd.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(ppd) != ppd.size())
        return false;
    // lpadmin reads the file by name, so it must be fully written first. A tool that cannot start
    // or crashes returns a negative number, which also counts as refused.
    file.close();
    return QProcess::execute(QStringLiteral("lpadmin"), {"-p", name, "-E", "-v", deviceUri, "-P", file.fileName()}) == 0;
}

QRectF PrintedSheet::imageableArea(const QString& ppdPath, const QString& size, QSizeF* sheet)
{
    const QString text = ppdText(ppdPath);
    const QList<double> area = numbers(text, QStringLiteral("ImageableArea"), size);
    const QList<double> dimension = numbers(text, QStringLiteral("PaperDimension"), size);
    // On this early return sheet keeps its old value; otherwise it is written through, so it must
    // not be null.
    if (area.size() != 4 || dimension.size() != 2)
        return {};
    *sheet = QSizeF(dimension[0], dimension[1]);
    // The PPD measures upwards from the bottom, the result downwards from the top. With 14 36 581
    // 800 on a sheet 842 high, the top is 842 - 800 = 42 and the bottom 842 - 36 = 806.
    return QRectF(QPointF(area[0], dimension[1] - area[3]), QPointF(area[2], dimension[1] - area[1]));
}

QImage PrintedSheet::renderedPage(const QString& document, int page, double dotsPerInch)
{
    QTemporaryDir folder;
    const QString number = QString::number(page);
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {"-r", QString::number(dotsPerInch), "-f", number, "-l", number, "-singlefile", "-png", document,
                       folder.filePath("page")});
    return QImage(folder.filePath("page.png"));
}

QRect PrintedSheet::pixelBounds(const QImage& page, const QRect& area, const std::function<bool(QRgb)>& counts)
{
    const QImage pixels = page.convertToFormat(QImage::Format_RGB32);
    // Clipping keeps the row reads inside the image; for a null page or an area off the page
    // nothing is left and the loops do not run.
    const QRect within = area.intersected(pixels.rect());
    // The bounds start inside out, so the first hit sets all four, and right stays -1 only without
    // a hit. Hits at (3, 5) and (7, 2) give columns 3 to 7 and rows 2 to 5, both ends included.
    int left = pixels.width(), top = pixels.height(), right = -1, bottom = -1;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = within.left(); x <= within.right(); ++x) {
            if (!counts(row[x]))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

bool PrintedSheet::coveredToTheEdges(const QImage& page, const QSizeF& paper, double dotsPerInch,
                                     const std::function<bool(QRgb)>& covers)
{
    const QImage pixels = page.convertToFormat(QImage::Format_RGB32);
    // Pixel i has its centre at i + 0.5. A width of 595.276 points at 300 dpi is 2480.3 pixels, so
    // 2479 is the last column centred on the paper and column 2480 is left out.
    const auto lastCentredOnPaper = [dotsPerInch](double points, int imageSize) {
        return std::min(int(std::ceil(points * dotsPerInch / 72.0 - 0.5)) - 1, imageSize - 1);
    };
    const int right = lastCentredOnPaper(paper.width(), pixels.width());
    const int bottom = lastCentredOnPaper(paper.height(), pixels.height());
    // A null page, having no pixels, ends here as not covered.
    if (right < 0 || bottom < 0)
        return false;
    for (int x = 0; x <= right; ++x) {
        if (!covers(pixels.pixel(x, 0)) || !covers(pixels.pixel(x, bottom)))
            return false;
    }
    for (int y = 0; y <= bottom; ++y) {
        if (!covers(pixels.pixel(0, y)) || !covers(pixels.pixel(right, y)))
            return false;
    }
    return true;
}

QString PrintedSheet::whiteEdges(const QImage& page)
{
    const QImage pixels = page.convertToFormat(QImage::Format_RGB32);
    const QRect area = pixels.rect();
    const struct
    {
        const char* name;
        QRect line;
    } sides[] = {{"top", QRect(area.left(), area.top(), area.width(), 1)},
                 {"right", QRect(area.right(), area.top(), 1, area.height())},
                 {"bottom", QRect(area.left(), area.bottom(), area.width(), 1)},
                 {"left", QRect(area.left(), area.top(), 1, area.height())}};
    QStringList white;
    for (const auto& side : sides) {
        int count = 0;
        for (int y = side.line.top(); y <= side.line.bottom(); ++y) {
            // Only exact white counts here, unlike in inked(), where near white is paper too. A
            // corner pixel belongs to two sides and is counted in both.
            for (int x = side.line.left(); x <= side.line.right(); ++x)
                count += pixels.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
        }
        if (count > 0) {
            const int length = std::max(side.line.width(), side.line.height());
            white << QStringLiteral("%1 %2 of %3").arg(QLatin1String(side.name)).arg(count).arg(length);
        }
    }
    return white.join(QStringLiteral(", "));
}

QRectF PrintedSheet::inkedBounds(const QImage& page, double dotsPerInch)
{
    const QRect found = pixelBounds(page, page.rect(), inked);
    if (found.isEmpty())
        return {};
    const double scale = 72.0 / dotsPerInch;
    // The size counts whole pixels, so the far edges are the outer edges of the last inked ones:
    // columns 10 to 19 at 144 dpi become left 5 and width 5 points.
    return QRectF(QRectF(found).topLeft() * scale, QRectF(found).size() * scale);
}

QMarginsF PrintedSheet::inkedMargins(const QString& document, int page, const QSizeF& sheet, const QMarginsF& depth,
                                     double length, double dotsPerInch)
{
    const double pixelsPerPoint = dotsPerInch / 72.0;
    const auto pixels = [pixelsPerPoint](double points) { return int(std::ceil(points * pixelsPerPoint)); };
    const QSize whole(pixels(sheet.width()), pixels(sheet.height()));
    const int stretch = pixels(length);
    // Centres the stretch on each side, so length must fit both the width and the height. At 144
    // dpi a 595 by 842 sheet is 1190 by 1684 pixels, and a length of 100 points gives 200 pixels
    // starting at 495 across and 742 down.
    const int across = (whole.width() - stretch) / 2;
    const int down = (whole.height() - stretch) / 2;
    // Left, top, right, bottom: the order of QMarginsF, on which the indexes in the return below
    // rely.
    const QRect parts[] = {
        {0, down, pixels(depth.left()), stretch},
        {across, 0, stretch, pixels(depth.top())},
        {whole.width() - pixels(depth.right()), down, pixels(depth.right()), stretch},
        {across, whole.height() - pixels(depth.bottom()), stretch, pixels(depth.bottom())},
    };
    QRect found[4];
    for (int side = 0; side < 4; ++side) {
        const QImage part = renderedPart(document, page, dotsPerInch, parts[side]);
        if (part.isNull())
            return {};
        found[side] = pixelBounds(part, part.rect(), inked);
    }
    const auto points = [pixelsPerPoint](int count) { return count / pixelsPerPoint; };
    // Left and top read the near edge of the first inked pixel; right and bottom add 1 to reach
    // the far edge of the last. At 144 dpi, with a right strip starting at pixel 1150 and ink up
    // to its column 29, ink ends at 1180 pixels or 590 points, 5 short of a 595 point sheet.
    return {found[0].isEmpty() ? depth.left() : points(found[0].left()),
            found[1].isEmpty() ? depth.top() : points(found[1].top()),
            found[2].isEmpty() ? depth.right() : sheet.width() - points(parts[2].x() + found[2].right() + 1),
            found[3].isEmpty() ? depth.bottom() : sheet.height() - points(parts[3].y() + found[3].bottom() + 1)};
}
