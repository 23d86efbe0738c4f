/*
 * Turns the source record of one design into the records of the template model, one layout for
 * each paper the design lists. DesignBuilder::build fills the design's header and runs a fresh
 * LayoutBuilder per paper; the builders share one BuiltDesign, whose file map collects the
 * pictures they draw. A LayoutBuilder fixes the sheet size first, turns the elements into JSON
 * records in source order, then adds what depends on all of them: the overlay, the border and the
 * copies for further cards. The model parses the result and writes it back for a check. A failure
 * travels as a thrown BuildError, which ends the whole design.
 */
#include "DesignBuilder.h"

#include "ContentPictures.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTemplateUtility.h"
#include "KRUnits.h"

#include <QJsonArray>

#include <cmath>

namespace {

// Sizes are kept upright, the width no greater than the height; LayoutBuilder::build swaps the
// sides for a landscape design.
struct PaperEntry
{
    const char* id;
    double widthMillimetres;
    double heightMillimetres;
};

// Papers the built-in designs use.
constexpr PaperEntry papers[] = {
    {"A4", 210, 297}, {"LT", 215.9, 279.4}, {"LB", 88.9, 127}, {"2L", 127, 178}, {"KG", 101.6, 152.4}, {"HG", 100, 148},
    {"A5", 148, 210}, {"5A", 148, 210},     {"DL", 120, 120},  {"JK", 120, 120}, {"IC", 54, 86},
};

// Text is not measured with these fonts: fittingPoints estimates its width, and the font's name
// goes into the record.
const QString fontSans = QStringLiteral("Noto Sans CJK JP");
const QString fontSerif = QStringLiteral("Noto Serif CJK JP");
// The pictures of design stamps, at print resolution for their largest use.
constexpr int designStampSide = 720;
constexpr int qrSide = 660;
// The two tiles of a pattern are drawn from the same motif and colours and differ in this side.
constexpr int designTileSideL = 256;
constexpr int designTileSideS = 128;
// Overlays are drawn at half the print resolution: they are decoration, scaled up smoothly.
constexpr double overlayResolution = 0.5;

// Thrown anywhere below LayoutBuilder::build and caught in DesignBuilder::build, which hands the
// message to its caller. Other exception types pass through that handler.
struct BuildError
{
    QString message;
};

// The records hold points and sizes as two-number arrays: x before y, width before height.
QJsonArray pair(double a, double b)
{
    return {a, b};
}

// What the template model takes off the photo of a bordered frame that reaches past the right and
// the bottom edge of the printable area, besides the border: measured on a frame filling that area
// and on one reaching a unit past it.
QSizeF edgeAllowance(const QString& paperSizeId, const QSizeF& sheet, KROrientation orientation)
{
    // The border has a type but no width, so its own thickness does not enter the loss measured
    // below.
    QJsonObject record{{"paperSizeId", paperSizeId},
                       {"size", pair(sheet.width(), sheet.height())},
                       {"orientation", qint64(orientation)},
                       {"vergeData", QJsonObject{{"borderType", "WB"}, {"width", 0}}}};
    // The frame starts at the origin, so its width less the photo's right edge is what the model
    // took off on that side: a frame 1000 wide whose photo ends at 990 lost 10. The height works
    // the same way.
    const auto photoLoss = [&record](const QSizeF& frame) {
        // Inserting replaces the frame of the previous call, so one record serves both probes and
        // their order does not matter.
        record.insert(QStringLiteral("imageFrames"),
                      QJsonArray{QJsonObject{{"topleft", pair(0, 0)}, {"size", pair(frame.width(), frame.height())}, {"index", 1}}});
        KRTemplatePaperSizeObject probe;
        probe.parseInfoDictionary(record);
        const QRectF photo = probe.vergeFrameWithImageFrame(*probe.imageFrames()->first());
        return QSizeF(frame.width() - photo.right(), frame.height() - photo.bottom());
    };
    // Parsed before photoLoss puts a frame into the record, so the printable area comes from the
    // sheet, the orientation and the border alone.
    KRTemplatePaperSizeObject area;
    area.parseInfoDictionary(record);
    const QSizeF printable = area.applicationPaperSize();
    // The subtraction cancels whatever loss both frames have in common. If the filling frame lost
    // 12 and the one a unit larger lost 40, the allowance would be 28.
    return photoLoss(printable + QSizeF(1, 1)) - photoLoss(printable);
}

// Channels are whole numbers from 0 to 255 with alpha last, so the opaque "ink" colour becomes
// [45, 45, 50, 255].
QJsonArray colourArray(const QColor& colour)
{
    return {colour.red(), colour.green(), colour.blue(), colour.alpha()};
}

// Builds the layouts of one design on one paper.
class LayoutBuilder
{
public:
    // The category, the design and the result are held by reference and must outlive the builder.
    // Lists, openings and the stacking number are not reset, so a builder serves for one call of
    // build().
    LayoutBuilder(const SourceCategory& category, const SourceDesign& design, const QString& paperSizeId, BuiltDesign& built)
        : mCategory(category)
        , mDesign(design)
        , mPaperSizeId(paperSizeId)
        , mBuilt(built)
    {
    }

    // The order matters. The sheet comes first because rectangles are fractions of it, and the
    // edge allowance must be known before a frame is added. The design settings come after the
    // elements, since the overlay needs all openings and the card copies need complete lists. The
    // lists go into the layout last, in their final form.
    std::shared_ptr<KRTemplatePaperSizeObject> build()
    {
        // A design may give its own sheet in millimetres, as it lies (the bi-fold jacket).
        const QJsonArray own = mDesign.spec.value(QStringLiteral("sheet")).toArray();
        // Exactly two numbers make a sheet of its own; otherwise the size comes from the paper
        // table. Both ways round to whole print units.
        QSizeF sheet = own.size() == 2 ? QSizeF(std::round(KRUnits::printUnitsFromMillimetres(own[0].toDouble())),
                                                std::round(KRUnits::printUnitsFromMillimetres(own[1].toDouble())))
                                       : DesignBuilder::paperSize(mPaperSizeId);
        // Also catches a sheet with a zero or negative side: QSizeF counts as empty when either
        // side is not above zero, and the size returned for an unknown paper is such a one.
        if (sheet.isEmpty())
            throw BuildError{QStringLiteral("unknown paper size ") + mPaperSizeId};
        const bool landscape = mDesign.orientation == KROrientation::landscape;
        // The table holds upright papers, so A4 turns from 210 by 297 into 297 by 210 millimetres.
        // A design's own sheet is already given as it lies and must not be turned again.
        if (landscape && own.isEmpty())
            sheet.transpose();
        // The edit page draws the printer's paper, the whole sheet, and places frames from its
        // top-left corner and the other elements from its centre: a design is laid out on the sheet,
        // so it reaches every edge of the page the same way.
        mSheet = sheet;
        // Measured on the sheet as turned above. Without a white border the allowance stays zero
        // and addFrame leaves the frames as placed.
        if (mDesign.spec.contains(QStringLiteral("whiteBorder")))
            mEdgeAllowance = edgeAllowance(mPaperSizeId, sheet, mDesign.orientation);
        // The size is the one after turning, and an orientation other than landscape is recorded
        // as portrait.
        mLayout = QJsonObject{{"paperSizeId", mPaperSizeId},
                              {"size", pair(sheet.width(), sheet.height())},
                              {"orientation", qint64(landscape ? KROrientation::landscape : KROrientation::portrait)},
                              {"topleft", pair(0, 0)}};
        for (const QJsonValue& element : mDesign.spec.value(QStringLiteral("elements")).toArray())
            addElement(element.toObject());
        addDesignSettings();
        // A design with no colour, pattern or image element gets no background record, and
        // checkNothingDropped then does not ask for one.
        if (!mBackground.isEmpty())
            mLayout.insert(QStringLiteral("backgroundData"), mBackground);
        for (auto it = mLists.begin(); it != mLists.end(); ++it)
            mLayout.insert(it.key(), it.value());
        auto layout = std::make_shared<KRTemplatePaperSizeObject>();
        layout->parseInfoDictionary(mLayout);
        layout->setImageFramesMatrix();
        checkNothingDropped(*layout);
        return layout;
    }

private:
    // A value of the element, a "$name" taken from the variant, else from the design's defaults.
    QJsonValue value(const QJsonObject& element, const char* key) const
    {
        const QJsonValue found = element.value(QLatin1String(key));
        // Values that are not strings pass through, and a missing key gives an undefined value,
        // which callers read as an empty string, zero or an empty list. With "text": "$title" the
        // variant's "title" is returned. That value is not looked up again, so a leading dollar
        // sign inside it stays as it is.
        if (!found.isString() || !found.toString().startsWith(QLatin1Char('$')))
            return found;
        const QString name = found.toString().mid(1);
        if (mDesign.values.contains(name))
            return mDesign.values.value(name);
        const QJsonValue fallback = mDesign.spec.value(QStringLiteral("defaults")).toObject().value(name);
        // Tests for undefined, so a default given as null counts as present; a name found in
        // neither place ends the build.
        if (fallback.isUndefined())
            throw BuildError{mDesign.id + QStringLiteral(": no value for $") + name};
        return fallback;
    }

    QString text(const QJsonObject& element, const char* key) const { return value(element, key).toString(); }

    QColor accent() const
    {
        // A variant accent that is not a valid colour gives way to the category's accent without
        // an error, whereas colour() throws on a name it cannot read.
        const QColor variant = sourceColour(mDesign.values.value(QStringLiteral("accent")).toString());
        return variant.isValid() ? variant : mCategory.accent;
    }

    // The fallback goes through the same steps as a given name, so callers may pass a keyword such
    // as "accent-dark". Keywords are tried before the name is parsed as a colour, and the accent
    // shades follow the variant's accent.
    QColor colour(const QJsonObject& element, const char* key, const QString& fallback) const
    {
        QString name = text(element, key);
        if (name.isEmpty())
            name = fallback;
        if (name == QLatin1String("accent"))
            return accent();
        // Qt divides the brightness by 1.5 here, so an accent of (150, 60, 30) comes out near
        // (100, 40, 20).
        if (name == QLatin1String("accent-dark"))
            return accent().darker(150);
        // The brightness is multiplied by 1.6; where that passes the maximum, Qt lowers the
        // saturation instead, so a bright accent turns paler.
        if (name == QLatin1String("accent-light"))
            return accent().lighter(160);
        if (name == QLatin1String("ink"))
            return QColor(45, 45, 50);
        if (name == QLatin1String("white"))
            return Qt::white;
        const QColor parsed = sourceColour(name);
        if (!parsed.isValid())
            throw BuildError{mDesign.id + QStringLiteral(": bad colour ") + name};
        return parsed;
    }

    // The element's rectangle in print units of the sheet.
    QRectF rect(const QJsonObject& element) const
    {
        // The four numbers are fractions of the sheet's sides. On a sheet of 2000 by 3000, [0.5,
        // 0, 0.5, 1] gives the right half: x 1000, y 0, 1000 wide and 3000 high.
        const QJsonArray r = value(element, "rect").toArray();
        if (r.size() != 4)
            throw BuildError{mDesign.id + QStringLiteral(": an element needs \"rect\": [x, y, w, h]")};
        return QRectF(r[0].toDouble() * mSheet.width(), r[1].toDouble() * mSheet.height(), r[2].toDouble() * mSheet.width(),
                      r[3].toDouble() * mSheet.height());
    }

    // A square of the rectangle's smaller side, centred in it (stamps keep their proportions).
    static QRectF square(const QRectF& r)
    {
        // A rectangle of 300 by 200 at the origin has its centre at (150, 100), so the square is
        // 200 wide and starts at (50, 0).
        const double side = std::min(r.width(), r.height());
        return QRectF(r.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    }

    QJsonArray centre(const QRectF& r) const
    {
        // The offset is from the middle of the sheet, positive to the right and downwards: a
        // rectangle centred on (500, 1500) of a 2000 by 3000 sheet gives (-500, 0).
        return pair(r.center().x() - mSheet.width() / 2, r.center().y() - mSheet.height() / 2);
    }

    // The list's name is the key it will have in the layout. Qt's JSON arrays are values, so the
    // grown copy has to be put back; a list not yet there starts empty.
    void append(const char* list, const QJsonObject& record)
    {
        QJsonArray items = mLists.value(QLatin1String(list)).toArray();
        items.append(record);
        mLists.insert(QLatin1String(list), items);
    }

    QJsonObject font(const QJsonObject& element, double points) const
    {
        // The style may be a list of words or a single word, which becomes a list of one. The word
        // "wordart" implies bold, outline, shadow and wider character spacing, so a design need
        // not name those as well.
        const QStringList style = value(element, "style").toVariant().toStringList();
        // The smallest size is half the fitted one, rounded down but not below 6: 15 points give
        // 7, 10 points give 6.
        QJsonObject font{{"fontName", style.contains(QStringLiteral("serif")) ? fontSerif : fontSans},
                         {"size", qint64(std::lround(points))},
                         {"minSize", qint64(std::max(6.0, std::floor(points / 2)))},
                         {"color", colourArray(colour(element, "color", QStringLiteral("ink")))},
                         {"bold", style.contains(QStringLiteral("bold")) || style.contains(QStringLiteral("wordart"))},
                         {"italic", style.contains(QStringLiteral("italic"))},
                         {"underline", false},
                         {"outline", style.contains(QStringLiteral("outline")) || style.contains(QStringLiteral("wordart"))},
                         {"outlineColor", colourArray(colour(element, "outlineColor", QStringLiteral("white")))},
                         {"shadow", style.contains(QStringLiteral("shadow")) || style.contains(QStringLiteral("wordart"))},
                         {"characterSpacing", style.contains(QStringLiteral("wordart")) ? 4 : 0},
                         {"lineSpacing", 0}};
        // Written whether or not the style asks for a shadow; the "shadow" flag above tells the
        // two cases apart.
        font.insert(QStringLiteral("shadowInfo"), QJsonObject{{"blur", 4},
                                                              {"offset", 6},
                                                              {"angle", 45},
                                                              {"color", colourArray(QColor(0, 0, 0, 110))}});
        return font;
    }

    // Frames and free elements go into mLists, while colour, pattern and image set parts of the
    // background, where a later element of the same sort replaces an earlier one. The image is
    // just remembered here, because its openings depend on frames that may still follow.
    void addElement(const QJsonObject& element)
    {
        // Read directly and not through value(), so a kind cannot be a "$name" from the variant.
        const QString kind = element.value(QStringLiteral("kind")).toString();
        if (kind == QLatin1String("frame"))
            addFrame(rect(element), element);
        else if (kind == QLatin1String("idphotos"))
            addIdPhotos(element);
        else if (kind == QLatin1String("text"))
            addText(element);
        else if (kind == QLatin1String("date"))
            addDate(element);
        else if (kind == QLatin1String("stamp") || kind == QLatin1String("qr"))
            addStamp(element, kind == QLatin1String("qr"));
        else if (kind == QLatin1String("shape"))
            addShape(element);
        else if (kind == QLatin1String("pattern"))
            addPattern(element);
        else if (kind == QLatin1String("colour"))
            mBackground.insert(QStringLiteral("backgroundPattern"),
                               QJsonObject{{"type", "C"}, {"patternColor", colourArray(colour(element, "color", "white"))}});
        else if (kind == QLatin1String("image"))
            mOverlay = element;
        else if (kind == QLatin1String("address"))
            addAddress(element);
        else if (kind == QLatin1String("sender"))
            addSender(element);
        else
            throw BuildError{mDesign.id + QStringLiteral(": unknown element kind \"") + kind + QLatin1Char('"')};
        // Later elements get higher numbers. Background elements use one up too, so a frame, a
        // pattern and a text leave the text with 3, and all photos of one "idphotos" element share
        // a number.
        ++mZindex;
    }

    void addFrame(const QRectF& placed, const QJsonObject& element)
    {
        // A bordered frame at the sheet's right or bottom edge reaches past the printable area, so
        // the model takes its allowance off the photo there: the frame reaches that much further,
        // and its photo keeps the border the design gives it on the left and at the top.
        QRectF r = placed;
        // The half unit absorbs rounding in the fractions, so on a sheet 2000 wide a right edge of
        // 1999.5 counts as touching. With an allowance of 28, a frame 1000 wide becomes 1028 while
        // its left edge stays put.
        if (r.right() >= mSheet.width() - 0.5)
            r.setWidth(r.width() + mEdgeAllowance.width());
        if (r.bottom() >= mSheet.height() - 0.5)
            r.setHeight(r.height() + mEdgeAllowance.height());
        const QJsonArray topleft = pair(r.left(), r.top());
        const QJsonArray size = pair(r.width(), r.height());
        // Frames count from 1 in the order they are added, and a date element refers to its photo
        // by this number.
        const qint64 index = mLists.value(QStringLiteral("imageFrames")).toArray().size() + 1;
        // The placed and the default geometry start out equal, both with the allowance included.
        append("imageFrames", QJsonObject{{"topleft", topleft},
                                          {"size", size},
                                          {"defaultTopleft", topleft},
                                          {"defaultSize", size},
                                          {"angle", value(element, "angle").toDouble()},
                                          {"fitting", element.value(QStringLiteral("fitting")).toString(QStringLiteral("fill"))},
                                          {"index", index},
                                          {"zindex", mZindex}});
        // Keeps the widened rectangle, so the overlay's opening covers the frame as recorded and
        // not as the source placed it.
        mOpenings.append(r);
    }

    // ID photos of a size in millimetres, in rows from the top-left corner of the sheet.
    void addIdPhotos(const QJsonObject& element)
    {
        const QSizeF photo(KRUnits::printUnitsFromMillimetres(element.value(QStringLiteral("width")).toDouble()),
                           KRUnits::printUnitsFromMillimetres(element.value(QStringLiteral("height")).toDouble()));
        // A fraction of each side, so the spacing differs by direction: 80 units across and 120
        // down on a sheet of 2000 by 3000.
        const double gap = 0.04;
        const double w = photo.width() / mSheet.width();
        const double h = photo.height() / mSheet.height();
        // Each column takes a photo and a gap, after one gap at the left. A photo 0.3 of the sheet
        // wide gives 0.96 / 0.34 = 2.8, so two columns. The minimum of one keeps the divisions
        // below from dividing by zero when a photo is too wide.
        const int columns = std::max(1, int((1.0 - gap) / (w + gap)));
        const int count = element.value(QStringLiteral("count")).toInt(1);
        // Fills row by row: with two columns, photo 3 (counted from 0) lands in column 1 of row 1,
        // its left edge at 0.04 + 0.34 = 0.38 of the width.
        for (int i = 0; i < count; ++i)
            addFrame(QRectF((gap + (i % columns) * (w + gap)) * mSheet.width(),
                            (gap + (i / columns) * (h + gap)) * mSheet.height(), photo.width(), photo.height()),
                     element);
    }

    // The font size, in points, at which every line of the text fits the box (along, across its lines):
    // full-width characters take one em, others about half; lines are spaced 1.35 em apart.
    static double fittingPoints(const QString& content, const QSizeF& box, bool vertical)
    {
        const QStringList lines = content.split(QLatin1Char('\n'));
        // Starting at 1 keeps the division below defined for an empty text, which still splits
        // into one empty line.
        double longest = 1;
        for (const QString& line : lines) {
            double ems = 0;
            // Counts UTF-16 units, so a character outside the basic plane counts as two full ems.
            // In vertical text each unit takes a whole em, whatever the script.
            for (const QChar character : line)
                ems += vertical || character.unicode() >= 0x2E80 ? 1.0 : 0.58;
            longest = std::max(longest, ems);
        }
        // The tighter direction wins, with a tenth to spare along the line. "Hello" is 5 * 0.58 =
        // 2.9 ems; in a box of 638 by 135 the width allows 638 / 3.19 = 200 units and the height
        // 135 / 1.35 = 100, so the em is 100.
        const double em = std::min(box.width() / (longest * 1.1), box.height() / (lines.size() * 1.35));
        // The limits come after the fit, so in a very small box the minimum of 6 points decides
        // and not the box.
        return std::clamp(KRUnits::pointsFromPrintUnits(em), 6.0, 160.0);
    }

    void addText(const QJsonObject& element)
    {
        const QRectF r = rect(element);
        const QStringList style = value(element, "style").toVariant().toStringList();
        const QString content = text(element, "text");
        const bool vertical = style.contains(QStringLiteral("vertical"));
        const bool arch = style.contains(QStringLiteral("arch"));
        // An arch's letters run along an arc a little shorter than its box is wide.
        const QSizeF lineBox = vertical ? QSizeF(r.height(), r.width()) : arch ? QSizeF(r.width() * 0.85, r.height()) : r.size();
        const double points = fittingPoints(content, lineBox, vertical);
        const QString align = element.value(QStringLiteral("align")).toString(QStringLiteral("center"));
        // An arch stands on a circle inside a square as wide as its box, the square's top on the
        // box's top: the letters run between the circle and the square.
        const QRectF frame = arch ? QRectF(r.topLeft(), QSizeF(r.width(), r.width())) : r;
        // The depth of the ring that holds the letters. It is taken off both sides of the square
        // to get the circle, so a width of 600 and a band of 50 leave a circle 500 across.
        const double letterBand = KRUnits::printUnitsFromPoints(points) * 1.3;
        QJsonObject message{{"center", centre(frame)},
                            {"angle", value(element, "angle").toDouble()},
                            {"scale", 1},
                            {"content", content},
                            {"type", style.contains(QStringLiteral("wordart")) ? "wordart" : "textframe"},
                            {"size", pair(frame.width(), frame.height())},
                            {"fontInfo", font(element, points)},
                            {"layout", vertical ? "vertical" : "horizontal"},
                            {"horizontalAlignment", align},
                            {"verticalAlignment", "center"},
                            {"zindex", mZindex},
                            {"workSpaceNumber", 1}};
        // The default arc from 200 to 340 degrees passes over the top, which is 270 when counted
        // clockwise from the right. It is stored as 290 and 70.
        if (arch)
            // The source gives the arc in degrees clockwise from pointing right; the file keeps its
            // start a quarter turn on and its end three quarters back.
            message.insert(QStringLiteral("arcInfo"), QJsonObject{{"size", pair(frame.width() - 2 * letterBand, letterBand)},
                                                                  {"startAngle", element.value("startAngle").toDouble(200) + 90},
                                                                  {"endAngle", element.value("endAngle").toDouble(340) - 270},
                                                                  {"invert", element.value("invert").toBool()}});
        append("messages", message);
    }

    // The letters take 55 percent of the box's height, kept between 6 and 40 points, so a box 40
    // points high gets 22. The text's length plays no part, unlike in addText.
    void addDate(const QJsonObject& element)
    {
        const QRectF r = rect(element);
        append("photoDetails", QJsonObject{{"topleft", pair(r.left(), r.top())},
                                           {"size", pair(r.width(), r.height())},
                                           {"angle", 0},
                                           {"fontInfo", font(element, std::clamp(KRUnits::pointsFromPrintUnits(r.height()) * 0.55, 6.0, 40.0))},
                                           {"details", QJsonObject{{"date", true}, {"name", false}}},
                                           {"frameIndex", element.value(QStringLiteral("frame")).toInt(1)}});
    }

    // Draws the picture and records where it goes; the record refers to the picture by its file
    // name, so both must use the same one.
    void addStamp(const QJsonObject& element, bool qr)
    {
        const QRectF r = square(rect(element));
        QString name;
        QImage picture;
        if (qr) {
            name = QStringLiteral("qr.png");
            picture = ContentPictures::qrCode(text(element, "text"), qrSide);
        } else {
            const QString motif = text(element, "motif");
            // Named by the motif alone, so the layouts of all the design's papers share one file.
            // Inserting a picture under a name already there replaces the earlier one.
            name = QStringLiteral("stamp_") + motif + QStringLiteral(".png");
            picture = ContentPictures::stamp(motif, {colour(element, "color", "accent"), colour(element, "second", "white")},
                                             designStampSide);
        }
        // Checked before the file and the record are added, so a null picture ends the build
        // instead of being listed.
        if (picture.isNull())
            throw BuildError{mDesign.id + QStringLiteral(": the picture of ") + name + QStringLiteral(" cannot be drawn")};
        mBuilt.files.insert(name, picture);
        append("cliparts", QJsonObject{{"center", centre(r)},
                                       {"angle", value(element, "angle").toDouble()},
                                       {"scale", 1},
                                       {"type", "stamp"},
                                       {"clipartName", name},
                                       {"size", pair(r.width(), r.height())},
                                       {"maxScale", 4},
                                       {"zindex", mZindex},
                                       {"workSpaceNumber", 1}});
    }

    void addShape(const QJsonObject& element)
    {
        QRectF r = rect(element);
        const QString type = text(element, "shape");
        // Setting the height to zero keeps the top edge, so a line lies along the top of its
        // rectangle; an angle is needed for one that is not level.
        if (type == QLatin1String("line"))
            r.setHeight(0);
        const QString fill = text(element, "fill");
        // A missing fill and the word "none" both mean an empty shape. The fill is resolved just
        // for filled shapes, because colour() would try to read "none" as a colour; the others
        // carry a fixed light blue.
        const bool filled = !fill.isEmpty() && fill != QLatin1String("none");
        append("shapes", QJsonObject{{"center", centre(r)},
                                     {"angle", value(element, "angle").toDouble()},
                                     {"scale", 1},
                                     {"size", pair(r.width(), r.height())},
                                     {"type", type},
                                     {"fillType", filled ? "color" : "none"},
                                     {"fillColor", colourArray(filled ? colour(element, "fill", "accent") : QColor(120, 215, 255))},
                                     {"fillTransparency", element.value(QStringLiteral("transparency")).toInt()},
                                     {"lineType", element.value(QStringLiteral("line")).toString(QStringLiteral("none"))},
                                     {"lineColor", colourArray(colour(element, "lineColor", "accent-dark"))},
                                     {"lineWidth", element.value(QStringLiteral("lineWidth")).toDouble(2)},
                                     {"cornerRadius", element.value(QStringLiteral("corner")).toInt()},
                                     {"zindex", mZindex},
                                     {"workSpaceNumber", 1}});
    }

    // A repeating pattern; its file comes in the L and S variants the page picks from.
    void addPattern(const QJsonObject& element)
    {
        const QString motif = text(element, "motif");
        const QList<QColor> colours{colour(element, "color", "white"), colour(element, "second", "accent-light")};
        // The large and the small file must share everything after the prefix: the record below
        // names the large one alone.
        const QString large = QStringLiteral("ptL_") + motif + QStringLiteral(".png");
        mBuilt.files.insert(large, ContentPictures::patternTile(motif, colours, designTileSideL));
        mBuilt.files.insert(QStringLiteral("ptS_") + motif + QStringLiteral(".png"),
                            ContentPictures::patternTile(motif, colours, designTileSideS));
        // Uses the same key as a plain colour element, so whichever comes later in the source
        // decides the background.
        mBackground.insert(QStringLiteral("backgroundPattern"), QJsonObject{{"type", "D"},
                                                                            {"size", "L"},
                                                                            {"patternColor", colourArray(Qt::white)},
                                                                            {"patternName", large},
                                                                            {"layout", "T"},
                                                                            {"angle", 0},
                                                                            {"scale", 1},
                                                                            {"density", 0}});
    }

    // The decorated overlay of the sheet, with openings over the frames; drawn once all frames are known.
    void addOverlay()
    {
        const QString style = text(mOverlay, "style");
        // An overlay depends on the sheet's shape and its frames, so its name carries the paper
        // and the orientation, as in overlay_A4_h.png. Without them the papers of one design would
        // overwrite each other's picture.
        const QString name = QStringLiteral("overlay_") + mPaperSizeId
            + (mDesign.orientation == KROrientation::landscape ? "_h" : "") + QStringLiteral(".png");
        // Openings are passed as fractions of the sheet, since the picture has a different
        // resolution from the frames' print units.
        QList<QRectF> openings;
        for (const QRectF& frame : std::as_const(mOpenings))
            openings.append(QRectF(frame.left() / mSheet.width(), frame.top() / mSheet.height(),
                                   frame.width() / mSheet.width(), frame.height() / mSheet.height()));
        // A sheet of 2000 by 3000 units gives a picture of 1000 by 1500 pixels.
        const QSize pixels(qRound(mSheet.width() * overlayResolution), qRound(mSheet.height() * overlayResolution));
        mBuilt.files.insert(name, ContentPictures::overlay(style, colour(mOverlay, "color", "accent"), pixels, openings));
        // Stored beside the pattern under its own key, so a design can have both. This must happen
        // before build() copies the background into the layout.
        mBackground.insert(QStringLiteral("backgroundImage"), name);
    }

    // One text field of a postcard block, placed relative to the group that holds it. Vertical
    // fields start at the top and ask for full-width characters and Chinese numerals; horizontal
    // ones are centred. The smallest size is half the size in whole points but at least 6, so 28
    // gives 14 and 9 gives 6.
    static QJsonObject item(const QRectF& r, bool vertical, int points, int index)
    {
        return {{"relativeCoordinates", pair(r.left(), r.top())},
                {"size", pair(r.width(), r.height())},
                {"layout", vertical ? "vertical" : "horizontal"},
                {"fontInfo", QJsonObject{{"fontName", fontSerif},
                                         {"size", points},
                                         {"minSize", std::max(6, points / 2)},
                                         {"color", colourArray(QColor(20, 20, 20))}}},
                {"horizontalAlignment", "center"},
                {"verticalAlignment", vertical ? "top" : "center"},
                {"angle", 0},
                {"convertFullWidth", vertical},
                {"convertChineseNumeral", vertical},
                {"particularRotation", false},
                {"index", index}};
    }

    // Boxes start a pitch apart, so the group is one box wider than the pitch times the boxes less
    // one: seven boxes of 90 at a pitch of 100 span 690. At least one box is expected.
    static QJsonObject postcodes(const QPointF& origin, int boxes, const QSizeF& box, double pitch, int points)
    {
        QJsonArray items;
        for (int i = 0; i < boxes; ++i)
            items.append(item(QRectF(QPointF(pitch * i, 0), box), false, points, i));
        return {{"relativeCoordinates", pair(origin.x(), origin.y())},
                {"size", pair(pitch * (boxes - 1) + box.width(), box.height())},
                {"postcodes", items}};
    }

    // The recipient's block of a postcard: seven postcode boxes and the address and name lines.
    void addAddress(const QJsonObject& element)
    {
        const bool vertical = element.value(QStringLiteral("layout")).toString() == QLatin1String("vertical");
        // These positions are fixed print units and do not scale with the sheet, unlike the
        // fractions of other elements. The group starts 300 down and is 1150 high, which together
        // fill the 1450 of the whole block.
        QJsonObject group{{"relativeCoordinates", pair(0, 300)}, {"size", pair(1250, 1150)}};
        // Vertical columns run from right to left: the first address line starts at 1050, the
        // second at 900, the company at 780 and the names at 350. A layout other than "vertical"
        // is set in rows from top to bottom.
        if (vertical) {
            group.insert("address1", item(QRectF(1050, 0, 150, 1150), true, 16, 0));
            group.insert("address2", item(QRectF(900, 80, 150, 1070), true, 14, 1));
            group.insert("company", item(QRectF(780, 160, 110, 990), true, 12, 2));
            group.insert("nameSet", item(QRectF(350, 100, 420, 1000), true, 28, 3));
        } else {
            group.insert("address1", item(QRectF(0, 0, 1250, 110), false, 14, 0));
            group.insert("address2", item(QRectF(80, 120, 1170, 110), false, 12, 1));
            group.insert("company", item(QRectF(80, 240, 1170, 100), false, 12, 2));
            group.insert("nameSet", item(QRectF(80, 420, 1170, 300), false, 26, 3));
        }
        // Goes straight into the layout and not into a list, so a layout holds one recipient block
        // and a second such element would replace it. Its position is counted from the top-left
        // corner of the sheet.
        mLayout.insert(QStringLiteral("address"), QJsonObject{{"absoluteCoordinates", pair(100, 60)},
                                                               {"size", pair(1250, 1450)},
                                                               {"postcodeGroup", postcodes(QPointF(500, 60), 7, QSizeF(90, 140), 100, 16)},
                                                               {"addressGroup", group},
                                                               {"zindex", mZindex},
                                                               {"workSpaceNumber", 1}});
    }

    // The sender's block at the lower left of a postcard.
    void addSender(const QJsonObject& element)
    {
        const bool vertical = element.value(QStringLiteral("layout")).toString() == QLatin1String("vertical");
        // The address lines take the upper 500 of the 600 units of the block; the postcode row
        // follows at 520 and ends at 580.
        QJsonObject group{{"relativeCoordinates", pair(0, 0)}, {"size", pair(450, 500)}};
        if (vertical) {
            group.insert("address1", item(QRectF(350, 0, 80, 500), true, 10, 0));
            group.insert("nameSet", item(QRectF(180, 40, 150, 460), true, 14, 1));
        } else {
            group.insert("address1", item(QRectF(0, 0, 450, 70), false, 9, 0));
            group.insert("nameSet", item(QRectF(0, 200, 450, 100), false, 14, 1));
        }
        // Unlike the recipient's block, this one is placed by its centre, counted from the middle
        // of the sheet: 400 to the left and 700 down. With "show" false the record is still
        // written, carrying that flag.
        mLayout.insert(QStringLiteral("sender"), QJsonObject{{"center", pair(-400, 700)},
                                                              {"angle", 0},
                                                              {"scale", 1},
                                                              {"size", pair(450, 600)},
                                                              {"postcodeGroup", postcodes(QPointF(20, 520), 7, QSizeF(40, 60), 50, 9)},
                                                              {"addressGroup", group},
                                                              {"show", element.value(QStringLiteral("show")).toBool(true)},
                                                              {"zindex", mZindex},
                                                              {"workSpaceNumber", 1}});
    }

    // Runs once all elements are in, and before build() copies the background and the lists into
    // the layout.
    void addDesignSettings()
    {
        if (!mOverlay.isEmpty())
            addOverlay();
        const QJsonObject border = mDesign.spec.value(QStringLiteral("whiteBorder")).toObject();
        // The same source width serves as the current and the default width; "max" sets the upper
        // limit on its own.
        if (!border.isEmpty())
            mLayout.insert(QStringLiteral("vergeData"), QJsonObject{{"borderType", "WB"},
                                                                    {"isEquablePhotoSize", false},
                                                                    {"defaultWidth", border.value("width").toInt()},
                                                                    {"maxWidth", border.value("max").toInt()},
                                                                    {"width", border.value("width").toInt()},
                                                                    {"rate", 0}});
        // The work spaces are the cards of an ID-card tray page, which shows none without work
        // data, so a design that names them gets it, every card enabled.
        if (mDesign.spec.contains(QStringLiteral("workSpaces"))) {
            // Cards are numbered from 1, so a value of 2 gives a maximum of 2 and the enabled
            // cards [1, 2]. A value that is not a whole number counts as one card.
            const int cards = mDesign.spec.value(QStringLiteral("workSpaces")).toInt(1);
            QJsonArray spaces;
            for (int card = 1; card <= cards; ++card)
                spaces.append(card);
            mLayout.insert(QStringLiteral("workData"), QJsonObject{{"maxWorkSpaceCount", cards}, {"enableWorkSpaces", spaces}});
            dressEveryCard(cards);
        }
    }

    // Each card of the tray carries the whole design: the model copies the frames to every card
    // when it reads the layout, the other elements are listed once per card. A two-sided card's
    // back page is a copy of the same design, so both sides start alike.
    void dressEveryCard(int cards)
    {
        for (const char* list : {"messages", "cliparts", "shapes"}) {
            // Kept apart from the growing list, so the loops copy card 1's records and not the
            // copies. Two messages on three cards give six, in card order. With one card the list
            // stays as it was.
            const QJsonArray first = mLists.value(QLatin1String(list)).toArray();
            if (first.isEmpty())
                continue;
            QJsonArray all = first;
            for (int card = 2; card <= cards; ++card) {
                for (const QJsonValue& record : first) {
                    QJsonObject copy = record.toObject();
                    // The copies differ from the original in this number alone; position and
                    // stacking order are the same on every card.
                    copy.insert(QStringLiteral("workSpaceNumber"), card);
                    all.append(copy);
                }
            }
            mLists.insert(QLatin1String(list), all);
        }
    }

    // Every element of the source is in the records the model wrote back.
    void checkNothingDropped(const KRTemplatePaperSizeObject& layout) const
    {
        // Compares how many records each list has after the model parsed and wrote them, not what
        // they contain. A record the model refuses thus fails the build instead of quietly missing
        // from the design.
        const QJsonObject written = layout.dictionaryRepresentation();
        for (auto it = mLists.begin(); it != mLists.end(); ++it) {
            if (written.value(it.key()).toArray().size() != it.value().toArray().size())
                throw BuildError{mDesign.id + QStringLiteral(": the template records drop ") + it.key()};
        }
        // These are single objects, so their presence is what is tested, and just for the ones
        // this layout set.
        for (const char* key : {"address", "backgroundData", "vergeData", "workData"}) {
            if (mLayout.contains(QLatin1String(key)) && !written.contains(QLatin1String(key)))
                throw BuildError{mDesign.id + QStringLiteral(": the template records drop ") + QLatin1String(key)};
        }
        // The sender is looked up on the parsed layout itself and not in the written records.
        if (mLayout.contains(QStringLiteral("sender")) && !layout.sender())
            throw BuildError{mDesign.id + QStringLiteral(": the template records drop the sender")};
    }

    const SourceCategory& mCategory;
    const SourceDesign& mDesign;
    const QString mPaperSizeId;
    BuiltDesign& mBuilt;
    // The sheet in print units after any turning; it must be set before an element is added, as
    // positions are worked out from it.
    QSizeF mSheet;
    QSizeF mEdgeAllowance{0, 0};
    QJsonObject mLayout;
    // Collected across elements and merged into the layout at the end; stays empty when no element
    // sets a background.
    QJsonObject mBackground;
    // The source element as given, so its "$name" values are resolved when the overlay is drawn.
    // Empty means no overlay.
    QJsonObject mOverlay;
    // Keyed by the list's name in the layout. The map is sorted, so the lists are visited in the
    // same order on each run.
    QMap<QString, QJsonValue> mLists;
    // The recorded frames in print units, in the order they were added.
    QList<QRectF> mOpenings;
    qint64 mZindex = 1;
};

}  // namespace

DesignBuilder::DesignBuilder(const SourceCategory& category, const SourceDesign& design)
    : mCategory(category)
    , mDesign(design)
{
}

// An id must match exactly, including case. An unknown one gives an invalid size, which QSizeF
// reports as empty; callers have to test for that.
QSizeF DesignBuilder::paperSize(const QString& paperSizeId)
{
    for (const PaperEntry& paper : papers) {
        if (paperSizeId == QLatin1String(paper.id))
            return {std::round(KRUnits::printUnitsFromMillimetres(paper.widthMillimetres)),
                    std::round(KRUnits::printUnitsFromMillimetres(paper.heightMillimetres))};
    }
    return {};
}

// Returns the finished design, or nothing with the reason in error. On success error is left
// untouched, so the result and not the text tells whether it worked.
std::optional<BuiltDesign> DesignBuilder::build(QString& error) const
{
    try {
        BuiltDesign built;
        auto info = std::make_shared<KRTemplateInfo>();
        info->setTemplateId(mDesign.id);
        info->setVersion(3);
        info->setThumbnail(mDesign.id + QStringLiteral(".png"));
        info->setFunction(KRTemplateUtility::convertFunctionWithStringValue(mCategory.function));
        info->setBorderType(KRBorderType(mDesign.spec.value(QStringLiteral("borderType")).toInt(0)));
        const QJsonArray media = mDesign.spec.value(QStringLiteral("mediaTypes")).toArray();
        // An empty or missing list leaves the media types of the model's record unset; the
        // restriction below is handled the same way.
        if (!media.isEmpty())
            info->setMediaTypeIds(media);
        const QJsonObject restriction = mDesign.spec.value(QStringLiteral("restriction")).toObject();
        if (!restriction.isEmpty())
            info->setRestrictionInfo(KRBaseContentsInfo::initWithDictionary<KRTemplateRestrictionInfo>(restriction));
        KRRecordList<KRTemplatePaperSizeObject> layouts;
        // Layouts follow the order of the design's papers and add their pictures to the same
        // result. If one paper fails, the exception discards the layouts already built, so a
        // design is never returned with some of its papers left out.
        for (const QString& paper : mDesign.papers)
            layouts.append(LayoutBuilder(mCategory, mDesign, paper, built).build());
        info->setPaperSizeList(layouts);
        built.info = info;
        return built;
    } catch (const BuildError& failure) {
        error = failure.message;
        return std::nullopt;
    }
}
