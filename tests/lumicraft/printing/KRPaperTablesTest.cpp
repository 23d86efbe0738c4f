/*
 * Checks how the manager maps short paper names to sizes, answers support questions and applies
 * templates for a described printer. A test puts a driver description in place, starts the manager
 * on it and compares its answers. The template tests build a KRTemplateInfo from a table row,
 * apply it and then read the outcome back from the selected printer's record, on refusal as well
 * as on success.
 */
#include "ManagerTestEnvironment.h"

#include "KRTemplateInfo.h"

#include <QJsonArray>
#include <QLocale>

namespace {

class KRPaperTablesTest : public ManagerTestEnvironment
{
protected:
    // The description has to be in place before start(), because the manager looks for its
    // printers while starting.
    KRPrinterManager& startWith(const char* description)
    {
        printers.describe("1.json", description);
        return start();
    }
};

// The fields from function to mediaKinds feed templateOf; those from result to orientationAfter
// are the expected state once the template has been applied.
struct TemplateCase
{
    const char* name;
    KRTemplateFunction function;
    const char* paper;
    // In the rows below, 1 asks for margins and 2 for borderless. With 0 the outcome depends on
    // the template: A4 layout ends borderless, the disc label ends with margins.
    int64_t borderType;
    int64_t orientation;
    std::optional<QJsonArray> mediaKinds;
    bool result;
    int64_t size;
    bool margins;
    int64_t media;
    int64_t orientationAfter;
};

// Paper and orientation travel together in the edited paper size object, while function, border
// type and media kinds sit on the template itself. The expected fields of the case are not read
// here.
KRTemplateInfo templateOf(const TemplateCase& c)
{
    KRTemplateInfo info;
    info.setFunction(c.function);
    info.setBorderType(KRBorderType(c.borderType));
    info.setMediaTypeIds(c.mediaKinds);
    auto layout = std::make_shared<KRTemplatePaperSizeObject>();
    layout->setPaperSizeId(QString(c.paper));
    layout->setOrientation(KROrientation(c.orientation));
    info.setEditedPaperSize(layout);
    return info;
}

}  // namespace

TEST_F(KRPaperTablesTest, shortNamesAndPaperIDs)
{
    KRPrinterManager& tables = startWith(kPhotoPrinter);
    // The photo printer offers KG as 74 (not 72) and no HG size.
    const std::pair<const char*, int64_t> toID[]
        = {{"A4", 1}, {"LB", 70}, {"DL", 1}, {"KG", 74}, {"HG", -1}, {"ZZ", -1}, {"JK", 1}};
    for (const auto& [name, id] : toID)
        EXPECT_EQ(tables.paperSizeIDWithSN(name), id) << name;
    // The way back is not limited to what the printer offers: 100 gives HG although HG gave -1
    // above. Size 1 is shared by A4, DL and JK but names A4, and an unknown ID gives an empty
    // name.
    const std::pair<int64_t, const char*> toName[] = {{1, "A4"}, {74, "KG"}, {100, "HG"}, {120, "5A"}, {999, ""}};
    for (const auto& [id, name] : toName)
        EXPECT_EQ(tables.paperSizeSNWithPaperSizeID(id), name) << id;

    // JK depends on the default locale: the table above expects 1, the A4 size, so the run must
    // start in a locale that gives that, while US English gives 4, the Letter size. The default is
    // shared by the whole process, so it is put back for later tests; EXPECT does not return
    // early, so a mismatch still reaches that line.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(tables.paperSizeIDWithSN("JK"), 4);
    QLocale::setDefault(saved);

    EXPECT_TRUE(tables.isSupportPaperSizeSelectedPrinter("LT"));
    EXPECT_FALSE(tables.isSupportPaperSizeSelectedPrinter("A3"));
    EXPECT_FALSE(tables.isSupportPaperSizeSelectedPrinter("ZZ"));
    // The filter keeps the order of the names passed in and drops only A3.
    EXPECT_EQ(tables.selectedPrinterSupportedSNList({"IC", "LT", "A3", "DL", "5A"}), (QStringList{"IC", "LT", "DL", "5A"}));
    EXPECT_TRUE(tables.isPhotoBookPrintSupport());
    EXPECT_TRUE(tables.isPrinterSupportFunction(KRTemplateFunction::idCard));
    EXPECT_FALSE(tables.selectedPrinterIsA5Size10mmMargin());
}

TEST_F(KRPaperTablesTest, supportQueriesOfAPlainPrinterAndOfNoPrinter)
{
    // The quotes in the pattern limit the change to that exact string value. The temporary byte
    // array converts to const char* and lives until startWith has returned.
    KRPrinterManager& plain = startWith(QByteArray(kPlainPrinter).replace("\"KM-30 Series\"", "\"KM-20 Series\""));
    EXPECT_EQ(plain.selectedPrinterSupportedSNList({"IC", "LT", "DL"}), QStringList{"LT"});
    EXPECT_FALSE(plain.isPhotoBookPrintSupport());
    EXPECT_FALSE(plain.isPrinterSupportFunction(KRTemplateFunction::photoBook));
    EXPECT_FALSE(plain.isPrinterSupportFunction(KRTemplateFunction::idCard));
    EXPECT_TRUE(plain.selectedPrinterIsA5Size10mmMargin());

    // The failed selection leaves no printer selected: the A5 margin answer turns from true to
    // false, while layout still counts as supported and ID card does not.
    ASSERT_FALSE(plain.selectPrinterWithName(QString("Nobody"), false));
    EXPECT_TRUE(plain.isPrinterSupportFunction(KRTemplateFunction::layout));
    EXPECT_FALSE(plain.isPrinterSupportFunction(KRTemplateFunction::idCard));
    EXPECT_FALSE(plain.selectedPrinterIsA5Size10mmMargin());
    EXPECT_FALSE(plain.drawCardOutline());
}

TEST_F(KRPaperTablesTest, cardMediaKinds)
{
    KRPrinterManager& tables = startWith(kPhotoPrinter);
    // 1 stands for cards with a border, 2 for borderless cards and 0 for media that are no cards.
    EXPECT_EQ(tables.cardMediaTypeWithMediaID(198), 1u);
    EXPECT_EQ(tables.cardMediaTypeWithMediaID(199), 2u);
    EXPECT_EQ(tables.cardMediaTypeWithMediaID(65), 0u);
    // Card media exist only in disc mode.
    EXPECT_TRUE(tables.cardMediaListIsBorder(true).isEmpty());
    tables.selectDiscLabelMode(true);
    EXPECT_EQ(tables.cardMediaListIsBorder(true).first().value(), 198);
    EXPECT_EQ(tables.cardMediaListIsBorder(false).first().value(), 199);
    // The outline follows the selected card medium: the bordered 198 gets one, the borderless 199
    // does not.
    tables.selectMediaType(198);
    EXPECT_TRUE(tables.drawCardOutline());
    tables.selectMediaType(199);
    EXPECT_FALSE(tables.drawCardOutline());
}

TEST_F(KRPaperTablesTest, templatesApplyPaperBorderMediaAndOrientation)
{
    const QJsonArray addressThenPhoto{"address", "photo"};
    using enum KRTemplateFunction;
    // Refused rows check what is left behind. Borderless Letter fails after the size has moved to
    // 4, whereas A3 fails with size 1 and orientation 0 still in place. The ID card and disc rows
    // ask for orientation 1 and end with 0.
    const TemplateCase cases[] = {
        {"A4 with margins", layout, "A4", 1, 0, std::nullopt, true, 1, true, 0, 0},
        {"borderless KG, landscape", layout, "KG", 2, 1, std::nullopt, true, 74, false, 65, 1},
        {"border type 0 where borderless is possible", layout, "A4", 0, 0, std::nullopt, true, 1, false, 65, 0},
        {"address or photo media: photo offered", layout, "A4", 1, 0, addressThenPhoto, true, 1, true, 65, 0},
        {"only unoffered media kinds: media 0", layout, "A4", 1, 0, QJsonArray{"address", "unknown"}, true, 1, true, 0, 0},
        {"borderless Letter cannot be: NO after the size", layout, "LT", 2, 0, std::nullopt, false, 4, true, 0, 0},
        {"paper the printer lacks", layout, "A3", 1, 1, std::nullopt, false, 1, true, 0, 0},
        {"ID card on bordered cards", idCard, "IC", 1, 1, std::nullopt, true, 1, true, 198, 0},
        {"disc label", discLabel, "DL", 0, 1, std::nullopt, true, 1, true, 132, 0},
        {"photo book", photoBook, "5A", 1, 0, std::nullopt, true, 120, true, 0, 0},
    };
    printers.describe("1.json", kPhotoPrinter);
    for (const TemplateCase& c : cases) {
        // Starting again for each row keeps the size, media and mode chosen by the row before from
        // deciding this one.
        KRPrinterManager& tables = start();
        const KRTemplateInfo info = templateOf(c);
        EXPECT_EQ(tables.setPrinterSettingWithTemplate(info), c.result) << c.name;
        const auto& printer = *tables.selectedPrinterInfo();
        EXPECT_EQ(valueOf(printer.selectedPaperSize()), c.size) << c.name;
        EXPECT_EQ(printer.isMarginExists(), c.margins) << c.name;
        EXPECT_EQ(valueOf(printer.selectedMediaType()), c.media) << c.name;
        EXPECT_EQ(int64_t(printer.selectedOrientaion()), c.orientationAfter) << c.name;
        if (c.function == KRTemplateFunction::idCard) {
            EXPECT_EQ(valueOf(printer.selectedPrintQuality()), 3) << "the last of three qualities";
        }
    }
}

TEST_F(KRPaperTablesTest, templatesThePrinterCannotPrint)
{
    KRPrinterManager& plain = startWith(kPlainPrinter);
    // Only the template's input fields count in this test; the values from result onwards just
    // complete the initialiser.
    TemplateCase disc{"disc label", KRTemplateFunction::discLabel, "DL", 0, 0, std::nullopt, false, 1, true, 0, 0};
    EXPECT_FALSE(plain.setPrinterSettingWithTemplate(templateOf(disc)));
    // The refusal must come without disc mode having been entered, so no disc mode message may be
    // left on the record.
    EXPECT_FALSE(plain.selectedPrinterInfo()->driverMessage()->discModeMessage().has_value());
    disc.function = KRTemplateFunction::idCard;
    EXPECT_FALSE(plain.setPrinterSettingWithTemplate(templateOf(disc)));
    // A template with nothing set is refused too.
    EXPECT_FALSE(plain.setPrinterSettingWithTemplate(KRTemplateInfo()));
}
