#pragma once

#include "KRDiscoraPictureWriter.h"
#include "KRRecordLists.h"
#include "KRTemplateInfo.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class KRDiscoraShapeItemBase;
class KREffectInfo;
class KRTemplateImageFrame;
class KRTemplateMessage;
class KRTemplatePhoto;
class KRTemplateShape;
class KRVivoraInfo;
class MBackgroundSpec;
class MImageItem;
class MLabelSpec;
class MSheetSpec;
class MTextItem;
struct KRColor;

// Converts a document of the older disc-label product (".discora2") into designs of this
// application: one design per converted label, each built on a base template that comes with the
// application ("Discora_DL.lcpx" for labels printed on a disc, "Discora_DC_Normal.lcpx" and
// "Discora_DC_BiFold.lcpx" for disc-case jackets).
//
// Usage: initWithFilePath(), load(), then convertLumicraftTemplate(). Pictures of the document are
// written as TIFF files to the "KRCDImages" folder of the user's pictures, which the photo records
// name: each distinct picture once, within a bound on the bytes one document writes. Numbers of the
// document that reach whole-number fields (font sizes, colours) are clamped to their ranges.
class KRDiscora2File
{
public:
    // How the document's labels are converted, decided by load().
    enum LoadFileType : quint64 {
        directPrintLabel = 0,     // every label on the disc-label base
        twoEqualJackets = 1,      // both labels on the normal jacket base
        twoDifferentJackets = 2,  // the first label only, on the normal jacket base
        singleFoldedJacket = 3,   // the label on the bi-fold jacket base
        notConvertible = 4,       // any other number of labels: nothing is converted
    };

    // The document's bytes; none when the file cannot be read as a regular file.
    static std::shared_ptr<KRDiscora2File> initWithFilePath(const QString& path);

    // Decodes the sheet of the document; NO when the data is not a keyed archive or holds no sheet.
    bool load();
    // The converted designs in label order; none when nothing was converted.
    std::optional<KRRecordList<KRTemplateInfo>> convertLumicraftTemplate();

    quint64 loadFileType() const { return mLoadFileType; }
    const std::shared_ptr<MSheetSpec>& sheetSpec() const { return mSheetSpec; }

    // ---- Steps of the conversion
    std::shared_ptr<KRTemplateInfo> baseTemplateFile() const;
    QString convertPaperSizeSN() const;
    QList<std::shared_ptr<MLabelSpec>> convertLabelList() const;
    // Each answers none when the item's picture does not decode or its geometry gives no finite record.
    std::shared_ptr<KRTemplatePhoto> convertBackGround(const MBackgroundSpec& background,
                                                       const KRTemplateImageFrame& imageFrame) const;
    std::shared_ptr<KRTemplatePhoto> convertPhoto(const MImageItem& item) const;
    std::shared_ptr<KRTemplateMessage> convertText(const MTextItem& item) const;
    std::shared_ptr<KRTemplateShape> convertShape(const KRDiscoraShapeItemBase& item) const;

    static std::shared_ptr<KRVivoraInfo> vivoraInfoWithImageItem(const MImageItem& item);
    static std::shared_ptr<KREffectInfo> effectInfoWithImageItem(const MImageItem& item);
    // The picture with every near-white pixel (red, green and blue at least 254) made transparent;
    // a picture in a form other than 8-bit RGB or RGBA is answered unchanged.
    static QImage transparentImage(const QImage& picture);
    // The height of the text in the named font at five times the size (print units).
    static double textHeight(const QString& text, const QString& fontName, double size);

    // Colour tests on components × 255, rounded up; none is no colour, and a component out of
    // range matches nothing.
    static bool isColorWithR(int red, int green, int blue, const std::optional<KRColor>& color);
    static bool isWhiteColor(const std::optional<KRColor>& color);
    static bool isSepiaColor(const std::optional<KRColor>& color);
    static bool isBlackColor(const std::optional<KRColor>& color);
    // Each side clamped to [min, max].
    static QSizeF adjustFitSize(const QSizeF& size, double min, double max);

    // The folder of the base templates: "templates/DiscoraConvert" of the application's shared
    // data beside its executable, unless a test names another.
    static QString baseTemplateFolder();
    static void setBaseTemplateFolder(const QString& folder);

private:
    explicit KRDiscora2File(const QByteArray& data);
    void setLoadFileType();
    std::shared_ptr<KRTemplateMessage> convertBentText(const MTextItem& item) const;

    QByteArray mData;
    mutable KRDiscoraPictureWriter mPictureWriter;  // shared by every label of the document
    quint64 mLoadFileType = notConvertible;
    std::shared_ptr<MSheetSpec> mSheetSpec;
};
