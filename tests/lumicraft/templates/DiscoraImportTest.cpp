// Older disc-label documents: documents written by an independent encoder (Python's plistlib)
// converted into designs, the conversion's numbers, malformed documents, and the import through
// the project file with its save.

#include "KRArchivedCoder.h"
#include "KRDiscora2File.h"
#include "KRDiscoraPictureWriter.h"
#include "KREffectInfo.h"
#include "KRPath.h"
#include "KRProjectInfoStore.h"
#include "KRTemplateArchInfo.h"
#include "KRTemplateFontInfo.h"
#include "KRTemplateMessage.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTemplatePhoto.h"
#include "KRTemplateProject.h"
#include "KRTemplateReportsRecorder.h"
#include "KRTemplateShape.h"
#include "KRTemplateUtility.h"
#include "KRUnits.h"
#include "KRVivoraInfo.h"
#include "MImageItem.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Expected positions and sizes are written as millimetres times k, because the documents are laid
// out in millimetres and the converted designs in print units.
constexpr double k = KRUnits::printUnitsPerMillimetre;

// Generates the documents once for the suite and gives each test its own home, runtime folder,
// report recorder and project store. The static helpers build on each other: document gives a
// path, loaded a parsed file, and onlyLayout the layout of a conversion that makes a single page.
class DiscoraImportTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(documents.isValid());
        QProcess generator;
        generator.start(
            QStringLiteral("python3"),
            {QStringLiteral(LUMICRAFT_SOURCE_DIR "/tests/lumicraft/templates/make_discora_documents.py"), documents.path()});
        // Allows the script a minute; its error output goes into the failure message, since
        // without the documents the tests below have nothing to convert.
        ASSERT_TRUE(generator.waitForFinished(60000));
        ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
    }

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid() && runtime.isValid());
        // Converted pictures are written below the home folder, so a fresh one per test lets a
        // test count the files there without finding those of another.
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        KRDiscora2File::setBaseTemplateFolder(QStringLiteral(LUMICRAFT_BINARY_DIR "/share/lumicraft/templates/DiscoraConvert"));
        // A new recorder and store for each test, so alerts and project records do not carry over
        // from the one before.
        reports = std::make_shared<KRTemplateReportsRecorder>();
        KRTemplateReports::install(reports);
        KRProjectInfoStore::install(std::make_shared<KRProjectInfoStore>());
    }
    void TearDown() override
    {
        KRTemplateReports::install(nullptr);
        qunsetenv("XDG_RUNTIME_DIR");
    }

    static QString document(const char* name) { return documents.filePath(QString::fromLatin1(name)); }

    // Gives null both when the file cannot be opened as a document and when its contents fail to
    // load. Tests that must tell the two apart call initWithFilePath and load themselves.
    static std::shared_ptr<KRDiscora2File> loaded(const char* name)
    {
        auto file = KRDiscora2File::initWithFilePath(document(name));
        return file && file->load() ? file : nullptr;
    }

    // Gives null unless the conversion makes exactly one page, so a two-page document such as
    // jackets.discora2 cannot be used here. The layout stays valid after the file and the pages go
    // out of scope, because the returned pointer shares it.
    static std::shared_ptr<KRTemplatePaperSizeObject> onlyLayout(const char* name)
    {
        const auto file = loaded(name);
        if (!file)
            return nullptr;
        const auto pages = file->convertLumicraftTemplate();
        return pages && pages->size() == 1 ? pages->first()->editedPaperSize() : nullptr;
    }

    // Shared by the whole suite, so a test that needs other files beside its source copies the
    // document into a folder of its own first.
    static inline QTemporaryDir documents;
    QTemporaryDir home;
    QTemporaryDir runtime;
    std::shared_ptr<KRTemplateReportsRecorder> reports;
};

// A record as the project file keeps it: written and read back (reals pass through single precision).
template<class T>
QJsonObject asStored(const std::shared_ptr<T>& record)
{
    // Comparing a reopened record with the original directly would fail on rounding: 0.1, for
    // example, comes back from single precision as about 0.1000000015. Sending the expected record
    // through the same round trip gives both sides the same rounding.
    return KRBaseContentsInfo::initWithDictionary<T>(record->dictionaryRepresentation())->dictionaryRepresentation();
}

// Gives the first text with this content, or null when none matches or the layout has no list of
// texts, so callers assert the result before using it.
std::shared_ptr<KRTemplateMessage> messageWithContent(const KRTemplatePaperSizeObject& layout, const QString& content)
{
    for (const auto& message : layout.messages().value_or(KRRecordList<KRTemplateMessage>())) {
        if (message->content() == content)
            return message;
    }
    return nullptr;
}

}  // namespace

TEST_F(DiscoraImportTest, labelCountsChooseTheBaseAndThePages)
{
    struct Case
    {
        const char* file;
        quint64 type;
        qsizetype pages;  // 0: no conversion
        const char* paper;
    };
    const Case cases[] = {
        {"disc.discora2", KRDiscora2File::directPrintLabel, 1, "DL"},
        {"jackets.discora2", KRDiscora2File::twoEqualJackets, 2, "JK"},
        {"different.discora2", KRDiscora2File::twoDifferentJackets, 1, "JK"},
        {"crowded.discora2", KRDiscora2File::singleFoldedJacket, 1, "JK"},
        {"three.discora2", KRDiscora2File::notConvertible, 0, ""},
        {"none.discora2", KRDiscora2File::notConvertible, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto file = loaded(c.file);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->loadFileType(), c.type);
        const auto pages = file->convertLumicraftTemplate();
        // A document that cannot be converted must give no value at all, not an empty list of
        // pages.
        ASSERT_EQ(pages.has_value(), c.pages > 0);
        if (!pages)
            continue;
        ASSERT_EQ(pages->size(), c.pages);
        for (const auto& page : *pages)
            EXPECT_EQ(page->editedPaperSize()->paperSizeId(), QString::fromLatin1(c.paper));
    }
}

TEST_F(DiscoraImportTest, malformedDocumentsAreRefusedOrTheirItemsSkipped)
{
    // These files exist, so creating the object succeeds and the damage only shows in load, which
    // must return false.
    for (const char* name :
         {"cycle.discora2", "dangling.discora2", "unknownroot.discora2", "nosheet.discora2", "truncated.discora2"}) {
        SCOPED_TRACE(name);
        const auto file = KRDiscora2File::initWithFilePath(document(name));
        ASSERT_TRUE(file);
        EXPECT_FALSE(file->load());
    }
    // Values of the wrong type do not make the whole document fail: it still loads, but what is
    // left of it offers nothing to convert.
    const auto wrongTypes = loaded("wrongtypes.discora2");
    ASSERT_TRUE(wrongTypes);
    EXPECT_EQ(wrongTypes->loadFileType(), KRDiscora2File::notConvertible);
    // A missing path and a folder are refused earlier than damaged contents: no object is created
    // for them.
    EXPECT_FALSE(KRDiscora2File::initWithFilePath(documents.filePath("missing.discora2")));
    EXPECT_FALSE(KRDiscora2File::initWithFilePath(documents.path()));
}

TEST_F(DiscoraImportTest, textsOnADiscLabel)
{
    const auto layout = onlyLayout("disc.discora2");
    ASSERT_TRUE(layout);

    // Three points on a circle of 50 mm about (60, 60): a circle of 100 mm, from 180° to 360°.
    const auto bent = messageWithContent(*layout, "Bent");
    ASSERT_TRUE(bent && bent->arcInfo());
    EXPECT_NEAR(bent->arcInfo()->diameter(), 100.0 * k, 1e-3);
    EXPECT_FALSE(bent->arcInfo()->invert());
    EXPECT_NEAR(bent->arcInfo()->startAngle(), 180.0, 1e-4);
    EXPECT_NEAR(bent->arcInfo()->endAngle(), 360.0, 1e-4);
    // Only a range is asserted for the line height; the box width below is then checked against
    // the height actually measured, as the diameter plus one height on each side.
    const double height = bent->arcInfo()->height();
    EXPECT_GT(height, 40.0);  // a line of 12.5 pt at five times its size
    EXPECT_LT(height, 120.0);
    // The three points lie about (60, 60) mm, yet the arc text is expected at the origin, unlike
    // the straight text below.
    EXPECT_EQ(bent->center(), QPointF(0, 0));
    EXPECT_EQ(bent->angle(), 0.0);
    EXPECT_NEAR(bent->size().width(), 100.0 * k + 2 * height, 1e-3);

    // Collinear arc points give no circle: the text is placed straight.
    const auto lined = messageWithContent(*layout, "Line up");
    ASSERT_TRUE(lined);
    EXPECT_FALSE(lined->arcInfo());
    // The centre works out at 30 mm across and 25 mm down.
    EXPECT_NEAR(lined->center().x(), 20 * k + 10 * k, 1e-6);
    EXPECT_NEAR(lined->center().y(), 5 * k + 20 * k, 1e-6);

    // A first minor version keeps whole-number sizes; every text shares the font record's rules.
    const auto flat = messageWithContent(*layout, "Flat");
    ASSERT_TRUE(flat && flat->fontInfo());
    EXPECT_EQ(flat->fontInfo()->size(), 12);
    EXPECT_EQ(bent->fontInfo()->size(), 12);  // 12.5 with the fraction dropped
    EXPECT_EQ(flat->fontInfo()->characterSpacing(), 7);
    EXPECT_EQ(flat->fontInfo()->color(), (KRColor{1, 0, 0, 1}));
    ASSERT_TRUE(flat->fontInfo()->shadowInfo());
    EXPECT_EQ(flat->fontInfo()->shadowInfo()->offset(), 13);
    EXPECT_EQ(flat->fontInfo()->shadowInfo()->color(), (KRColor{0.5, 0.5, 0.5, 1}));
    // The width limit is smaller than 200 mm and the height limit larger than 2 mm, so one text
    // exercises both ends of the clamp.
    EXPECT_EQ(flat->size(), QSizeF(1701, 42.5));  // 200 × 2 mm, clamped on both sides
    EXPECT_EQ(flat->angle(), 15.0);
    EXPECT_EQ(flat->horizontalAlignment(), KRBoxAlignment::center);
}

TEST_F(DiscoraImportTest, shapesPicturesAndStacking)
{
    const auto layout = onlyLayout("disc.discora2");
    ASSERT_TRUE(layout && layout->shapes() && layout->photos());
    const auto& shapes = *layout->shapes();
    ASSERT_EQ(shapes.size(), 3);
    const auto& square = shapes[0];
    EXPECT_EQ(square->type(), KRShapeType::square);
    EXPECT_EQ(square->fillType(), KRShapeFillType::none);  // white and transparent
    EXPECT_EQ(square->size(), QSizeF(20 * k, 10 * k));
    // Centres are stored, not corners: half of the 20 × 10 mm size plus a corner at (5, 6) mm
    // gives (15, 11) mm.
    EXPECT_EQ(square->center(), QPointF(10 * k + 5 * k, 5 * k + 6 * k));
    // Line widths are kept in points while positions and sizes stay in print units, hence the
    // conversion of 0.5 mm.
    EXPECT_NEAR(square->lineWidth(), KRUnits::pointsFromPrintUnits(0.5 * k), 1e-9);
    // With no black, each channel is one less its ink: 1 - 0, 1 - 1 and 1 - 1 give pure red.
    EXPECT_EQ(square->lineColor(), (KRColor{1, 0, 0, 1}));  // CMYK 0 1 1 0
    EXPECT_EQ(shapes[1]->type(), KRShapeType::circle);
    EXPECT_EQ(shapes[1]->fillType(), KRShapeFillType::color);
    const auto& line = shapes[2];  // (0, 0) to (10, 0) mm
    EXPECT_EQ(line->type(), KRShapeType::line);
    EXPECT_EQ(line->angle(), 0.0);
    // A line is stored by its middle and its length, so the ends at 0 and 10 mm give a centre at 5
    // mm and a width of 10 mm.
    EXPECT_NEAR(line->center().x(), 5 * k, 1e-4);
    EXPECT_NEAR(line->center().y(), 0.0, 1e-4);
    EXPECT_NEAR(line->size().width(), 10 * k, 1e-4);

    // The first item is on top; the item of an unknown class is left out.
    EXPECT_EQ(messageWithContent(*layout, "Bent")->zIndex(), 10);
    // Stacking numbers fall as the document's list goes on: the line comes after the bent text and
    // lies five below it.
    EXPECT_EQ(line->zIndex(), 5);

    const auto& photos = *layout->photos();
    ASSERT_EQ(photos.size(), 5);  // the background and four pictures
    const auto& background = photos[0];
    // Below the numbers of the items checked above, so the background stays behind them.
    EXPECT_EQ(background->zindex(), -1);
    EXPECT_EQ(background->frameIndex(), 1);
    EXPECT_EQ(background->vivoraInfo()->mode(), 5);  // sepia
    EXPECT_EQ(background->vivoraInfo()->brightness(), 2);
    EXPECT_EQ(background->vivoraInfo()->contrast(), -2);
    EXPECT_EQ(background->effectInfo()->blur(), 30);
    // A 40 × 20 picture clipped to its whole self on a 1701 × 1701 frame: it covers the frame.
    EXPECT_EQ(background->originalSize(), QSizeF(3402, 1701));
    EXPECT_NEAR(background->scale(), 1.0, 1e-12);

    const auto& blue = photos[1];  // 8 × 4 pixels in a 40 mm wide box at (10, 10) mm
    // Unlike the background, a picture keeps its size in pixels and its scale as print units per
    // pixel. Here 40 mm over 8 pixels is 5 mm a pixel, so half the picture, 4 × 2 pixels, measures
    // 20 × 10 mm, and adding the corner at (10, 10) mm puts the centre at (30, 20) mm.
    const double unitsPerPixel = 40 * k / 8;
    EXPECT_NEAR(blue->scale(), unitsPerPixel, 1e-9);
    EXPECT_NEAR(blue->center().x(), unitsPerPixel * 4 + 10 * k, 1e-9);
    EXPECT_NEAR(blue->center().y(), unitsPerPixel * 2 + 10 * k, 1e-9);
    EXPECT_EQ(blue->frameIndex(), -1);
    EXPECT_EQ(blue->crop().type, 1);
    // The crop is counted in picture pixels, not print units, and here takes in the whole picture.
    EXPECT_EQ(blue->crop().rect, QRectF(0, 0, 8, 4));
    EXPECT_EQ(photos[2]->originalSize(), QSizeF(8, 4));  // the raw data wins over the archived image
    EXPECT_EQ(photos[3]->originalSize(), QSizeF(3, 2));  // the archived image's TIFF

    // Near-white pixels of a transparent picture become clear; the written TIFF reads back.
    const QImage written(*photos[4]->imagePath());
    // Two pixels show both sides of the rule: the left one is cleared, the right one must stay
    // fully opaque.
    ASSERT_EQ(written.size(), QSize(2, 1));
    EXPECT_EQ(qAlpha(written.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(written.pixel(1, 0)), 255);
    EXPECT_TRUE(photos[4]->imagePath()->startsWith(home.path() + "/Pictures/KRCDImages/"));
    EXPECT_TRUE(photos[4]->imagePath()->endsWith(".tiff"));
}

TEST_F(DiscoraImportTest, limitsPerKindOnAFoldedJacket)
{
    const auto layout = onlyLayout("crowded.discora2");
    ASSERT_TRUE(layout);
    // The background takes one of the 20 places, which leaves 19 for the document's own pictures.
    EXPECT_EQ(layout->photos()->size(), 20);  // the background and the first 19 pictures
    EXPECT_EQ(layout->messages()->size(), 40);
    EXPECT_EQ(layout->shapes()->size(), 30);
    // At most 19 + 40 + 30 = 89 of the 105 items are kept, yet the first still gets 105: numbers
    // come from the full list, and items dropped by the limits leave gaps instead of shifting the
    // others.
    EXPECT_EQ(layout->photos()->at(1)->zindex(), 105);  // the first of 105 items
}

TEST_F(DiscoraImportTest, coloursInEveryArchivedSpace)
{
    const auto layout = onlyLayout("colours.discora2");
    ASSERT_TRUE(layout && layout->shapes());
    const auto& shapes = *layout->shapes();
    ASSERT_EQ(shapes.size(), 5);
    // The components used here, such as 0.25 and 0.5, are exact in binary, so they can be compared
    // without a tolerance.
    EXPECT_EQ(shapes[0]->fillColor(), (KRColor{1, 0.5, 0, 1}));
    EXPECT_EQ(shapes[1]->fillColor(), (KRColor{0.25, 0.25, 0.25, 1}));
    EXPECT_EQ(shapes[2]->fillColor(), (KRColor{0, 0.5, 0.5, 1}));
    EXPECT_EQ(shapes[3]->fillColor(), (KRColor{0, 0, 1, 1}));  // a named colour's fallback
    // A colour that cannot be turned into one leaves the shape in the list, only without a fill
    // colour.
    EXPECT_FALSE(shapes[4]->fillColor());
}

TEST_F(DiscoraImportTest, numbersOutOfRangeAreClampedWhereWholeNumbersAreMade)
{
    const auto layout = onlyLayout("outofrange.discora2");
    ASSERT_TRUE(layout && layout->messages() && layout->shapes());
    // Font sizes end up between 3 and 192. The limit has to be applied while the value is still a
    // real number, because converting a real outside the integer's range is undefined in C++.
    const std::pair<const char*, qint64> sizes[] = {{"Huge", 192}, {"Big", 192}, {"Least", 3}};
    for (const auto& [content, size] : sizes) {
        const auto text = messageWithContent(*layout, QString::fromLatin1(content));
        ASSERT_TRUE(text && text->fontInfo()) << content;
        EXPECT_EQ(text->fontInfo()->size(), size) << content;
        EXPECT_EQ(text->fontInfo()->color(), (KRColor{1, 0, 0, 1})) << content;
        EXPECT_EQ(text->fontInfo()->shadowInfo()->color(), (KRColor{0, 1, 1, 1})) << content;
    }
    EXPECT_EQ(layout->shapes()->first()->fillColor(), (KRColor{1, 1, 1, 1}));
    // A component far above 1 must not pass for white, even when the other components are exactly
    // 1.
    EXPECT_FALSE(KRDiscora2File::isWhiteColor(KRColor{1e300, 1, 1, 1}));
}

TEST_F(DiscoraImportTest, eachDistinctPictureIsWrittenOnce)
{
    const auto file = loaded("repeated.discora2");
    ASSERT_TRUE(file);
    const auto pages = file->convertLumicraftTemplate();
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), 30);
    const QDir written(home.path() + "/Pictures/KRCDImages");
    const QStringList files = written.entryList(QDir::Files);
    // The 30 pages with 11 photos each make 330 references, and all of them must lead to this one
    // file.
    ASSERT_EQ(files.size(), 1);  // the backgrounds and every item show the same picture
    for (const auto& page : *pages) {
        ASSERT_EQ(page->editedPaperSize()->photos()->size(), 11);
        for (const auto& photo : *page->editedPaperSize()->photos())
            EXPECT_TRUE(files.contains(QFileInfo(*photo->imagePath()).fileName()));
    }
}

TEST_F(DiscoraImportTest, picturesPastTheBoundAreLeftOut)
{
    const QString folder = home.filePath("written");
    // The bound is in bytes at four a pixel: 3 × 10 × 10 × 4 = 1200. Each picture takes 400, so
    // three fill it exactly and are still accepted, while a fourth would need 1600.
    KRDiscoraPictureWriter writer(folder, 3 * 10 * 10 * 4);  // three pictures of 10 × 10
    QStringList paths;
    for (const QColor colour : {Qt::red, Qt::green, Qt::blue}) {
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(colour);
        const auto path = writer.write(picture);
        ASSERT_TRUE(path);
        paths << *path;
    }
    QImage fourth(10, 10, QImage::Format_RGB32);
    fourth.fill(Qt::yellow);
    EXPECT_FALSE(writer.write(fourth));
    // A picture already written costs nothing more, so it is accepted even with the bound used up,
    // and the path of the second file comes back. The match goes by pixels, not by image format:
    // opaque green is the same in both.
    QImage again(10, 10, QImage::Format_ARGB32);
    again.fill(Qt::green);
    EXPECT_EQ(writer.write(again), paths[1]);  // the same pixels in another form
    // The refused picture must leave no file behind, and the repeated one must not add a second
    // copy.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
}

TEST_F(DiscoraImportTest, correctionSettingsFromPictureValues)
{
    struct Case
    {
        int bright;
        int contrast;
        qint32 brightness;
        qint32 contrastValue;
    };
    // The cases fit a division by 50 with the fraction dropped towards zero: 120 / 50 = 2.4 gives
    // 2, -130 / 50 = -2.6 gives -2, not -3, and 49 stays at 0. Negative values are included
    // because rounding down would differ there.
    for (const Case c : {Case{120, -130, 2, -2}, Case{49, -49, 0, 0}, Case{260, 100, 0, 2}}) {
        // The item is built straight from archived keys, so the numbers are tested without a
        // document file.
        const MImageItem item{KRArchivedCoder(KRArchivedObject(
            {QStringLiteral("MImageItem")}, {{QStringLiteral("bright"), c.bright}, {QStringLiteral("contrast"), c.contrast}}))};
        const auto info = KRDiscora2File::vivoraInfoWithImageItem(item);
        EXPECT_EQ(info->brightness(), c.brightness) << c.bright;  // 260 gives 5, which the record ignores
        EXPECT_EQ(info->contrast(), c.contrastValue) << c.contrast;
    }
}

TEST_F(DiscoraImportTest, geometryTextsInTheCLocale)
{
    EXPECT_EQ(KRArchivedCoder::rectFromString("{{1.5, -2}, {1e1, .25}}"), QRectF(1.5, -2, 10, 0.25));
    EXPECT_EQ(KRArchivedCoder::pointFromString(" { 3 ,4 } "), QPointF(3, 4));
    // A text that lacks the full form of a rectangle gives an empty one, never a rectangle made of
    // the numbers that could be read, as in the last case with its single size.
    for (const char* bad : {"{1,5, 2}", "{1, 2", "1, 2", "{nan, 2}", "{{1, 2}, {3}}"})
        EXPECT_EQ(KRArchivedCoder::rectFromString(bad), QRectF()) << bad;
    // A number too large for a double is treated differently from bad syntax: only that coordinate
    // becomes 0, and the 2 beside it is kept.
    EXPECT_EQ(KRArchivedCoder::pointFromString("{1e999, 2}"), QPointF(0, 2));
}

TEST_F(DiscoraImportTest, importOpensAsAProjectThatMustBeSavedThroughThePanel)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString source = work.filePath("Party.discora2");
    ASSERT_TRUE(QFile::copy(document("jackets.discora2"), source));
    // Created before the import, so the test can prove that neither opening nor a plain save
    // overwrites a file that happens to have the converted name.
    const QString beside = work.filePath("Party.lcpx");  // someone else's file of the converted name
    {
        QFile other(beside);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("not ours");
    }
    const auto bytesOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Read before the project is opened, to show at the end that opening, saving and reopening
    // left the source as it was.
    const QByteArray sourceBytes = bytesOf(source);

    KRTemplateProject project(source);
    ASSERT_TRUE(project.open());
    EXPECT_EQ(reports->alerts, QStringList{"alert_convert_discora_data"});
    EXPECT_EQ(project.openFileType(), KRTemplateProject::discLabelDocument);
    // The project already goes by the converted name, although nothing has been written there.
    EXPECT_EQ(project.filePath(), beside);
    ASSERT_EQ(project.templates().size(), 2);
    EXPECT_TRUE(project.needsSavePanel());
    // While the panel is still needed, a plain save must fail instead of writing to that path;
    // only saveToChosenPath clears the need, after which the project takes the chosen name.
    EXPECT_FALSE(project.save());
    EXPECT_EQ(bytesOf(beside), "not ours");

    const QString chosen = work.filePath("Chosen.lcpx");
    ASSERT_TRUE(project.saveToChosenPath(chosen));
    EXPECT_FALSE(project.needsSavePanel());
    EXPECT_EQ(project.filePath(), chosen);

    KRTemplateProject reopened(chosen);
    ASSERT_TRUE(reopened.open());
    ASSERT_EQ(reopened.templates().size(), 2);
    for (qsizetype page = 0; page < 2; ++page) {
        const auto& before = project.templates()[page]->editedPaperSize();
        const auto& after = reopened.templates()[page]->editedPaperSize();
        // Asserted before the loop, because the reopened list is indexed by the length of the
        // original one.
        ASSERT_EQ(after->messages()->size(), before->messages()->size());
        for (qsizetype i = 0; i < before->messages()->size(); ++i)
            EXPECT_EQ(after->messages()->at(i)->dictionaryRepresentation(), asStored(before->messages()->at(i)));
        EXPECT_EQ(after->shapes()->first()->dictionaryRepresentation(), asStored(before->shapes()->first()));
        ASSERT_EQ(after->photos()->size(), 3);
        for (qsizetype i = 0; i < 3; ++i) {
            // The expected centre is taken from the stored form and turned back into a point, so
            // it has been through the same rounding as the reopened one.
            EXPECT_EQ(after->photos()->at(i)->center(),
                      KRTemplateUtility::convertPointWithArray(asStored(before->photos()->at(i))["center"]));
            const QImage picture(*after->photos()->at(i)->imagePath());
            // The background's stored size is that of the enlarged picture on its frame, so its
            // file is checked against the 40 × 20 pixels of the source; the other pictures store
            // their pixel size directly.
            EXPECT_EQ(QSizeF(picture.size()), i == 0 ? QSizeF(40, 20) : after->photos()->at(i)->originalSize());
        }
    }
    EXPECT_EQ(bytesOf(source), sourceBytes);
}

// A document that gives no page, is damaged or cannot be read opens nothing and shows no
// conversion notice: its error, which the caller shows, is the only word the user gets.
TEST_F(DiscoraImportTest, aRefusedDocumentOpensNothingAndShowsOnlyItsOwnError)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    // A folder named like a document, so the last case has a path that exists but cannot be read
    // as a file.
    ASSERT_TRUE(QDir(work.path()).mkdir("Folder.discora2"));
    const struct
    {
        const char* fixture;  // copied under the name, or none
        const char* name;
        int code;
    } cases[] = {
        {"three.discora2", "Three.discora2", KRTemplateProject::unsupportedFormat},
        {"truncated.discora2", "Truncated.discora2", KRTemplateProject::damagedProject},
        {nullptr, "Missing.discora2", KRTemplateProject::unreadableFile},
        {nullptr, "Folder.discora2", KRTemplateProject::unreadableFile},
    };
    for (const auto& c : cases) {
        const QString source = work.filePath(c.name);
        if (c.fixture) {
            ASSERT_TRUE(QFile::copy(document(c.fixture), source)) << c.name;
        }
        // The recorder serves all the cases of this test, so it is emptied to keep an alert from
        // being blamed on the wrong document.
        reports->alerts.clear();
        KRTemplateProject project(source);
        WNError error;
        EXPECT_FALSE(project.open(&error)) << c.name;
        EXPECT_EQ(error.code, c.code) << c.name;
        EXPECT_TRUE(error.message.contains(c.name)) << error.message.toStdString();
        EXPECT_TRUE(reports->alerts.isEmpty()) << c.name << ": " << reports->alerts.join(", ").toStdString();
        // A refused document keeps its own path; the change to the converted name belongs to a
        // successful import only.
        EXPECT_EQ(project.filePath(), source) << c.name;
        EXPECT_TRUE(project.templates().isEmpty()) << c.name;
    }
}

// The disc-label base a conversion unpacks lasts as long as a converted design, and goes with the
// last of them; a document that converts nothing leaves nothing.
TEST_F(DiscoraImportTest, theUnpackedBaseGoesWithTheLastConvertedDesign)
{
    const QDir root(KRPath::privateTemporaryRoot());
    // Lists the folders again on each call, so the checks below see the state at that moment.
    auto unpacked = [&] { return root.entryList({"Discora_*"}, QDir::Dirs); };
    // Declared outside the block so that it outlives the project, which is destroyed at the
    // closing brace.
    std::shared_ptr<KRTemplateInfo> design;
    {
        KRTemplateProject project(document("disc.discora2"));
        ASSERT_TRUE(project.open());
        EXPECT_EQ(unpacked().size(), 1);
        design = project.templates().first();
    }
    EXPECT_EQ(unpacked().size(), 1) << "the design still reads the base";
    // Drops the last reference to the design, and the unpacked folder must go at that point, not
    // at the end of the program.
    design.reset();
    EXPECT_TRUE(unpacked().isEmpty());

    // The first two have nothing to convert and the third is damaged, so both ways of failing are
    // checked for leftovers.
    for (const char* refused : {"three.discora2", "none.discora2", "truncated.discora2"}) {
        KRTemplateProject project(document(refused));
        EXPECT_FALSE(project.open()) << refused;
    }
    EXPECT_TRUE(unpacked().isEmpty());
}
