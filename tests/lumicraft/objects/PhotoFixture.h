#pragma once

#include "KRCorrectionServices.h"
#include "KRErrorAlerts.h"
#include "KRErrorUtils.h"
#include "KRObjectContext.h"
#include "KRObjectContextStandIn.h"
#include "KRPath.h"
#include "KRPrinterServices.h"
#include "KRPrinterServicesStandIn.h"
#include "KRVivoraInfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The correction as photos see it, recording every call: "generate <ID> <contrast> <saturation>
// <sharpness>", "remove <ID>", "copy <ID> <copy ID>". A generation succeeds when told to; its image
// is a plain one of the chosen size.
class RecordingCorrection : public KRCorrectionServices
{
public:
    bool isGeneratedVivoraWithManagementID(const QString& id) override { return generated.contains(id); }
    bool generateVivoraImage(const QString&, const KRVivoraInfo& info, const QString& id) override
    {
        calls << QString("generate %1 %2 %3 %4").arg(id).arg(info.contrast()).arg(info.saturation()).arg(info.sharpness());
        if (generationSucceeds)
            generated << id;
        return generationSucceeds;
    }
    QImage getGeneratedImageWithManagementID(const QString& id) override
    {
        if (!generated.contains(id))
            return QImage();
        QImage image(correctedSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::green);
        return image;
    }
    void removeGeneratedVivoraImageWithManagementID(const QString& id) override
    {
        calls << "remove " + id;
        generated.removeAll(id);
    }
    void copyGeneratedVivoraImageWithManagementID(const QString& id, const QString& copyID, const QString&) override
    {
        calls << QString("copy %1 %2").arg(id, copyID);
        if (generated.contains(id))
            generated << copyID;
    }

    bool generationSucceeds = false;
    QSize correctedSize{400, 300};
    QStringList generated;
    QStringList calls;
};

// The alerts shown, by their localisation keys.
class RecordingAlerts : public KRErrorAlerts
{
public:
    void alertImageReadFailed() override { alerts << "alert_image_read_failed"; }
    void alertNoTemplatePhoto() override { alerts << "alert_non_template_photo"; }
    void alertOverLimitImage() override { alerts << "alert_over_limit_image"; }
    void alertOverLimitStamp() override { alerts << "alert_over_limit_stamp"; }
    void alertOverLimitText() override { alerts << "alert_over_limit_text"; }
    void alertOverLimitShape() override { alerts << "alert_over_limit_shape"; }

    QStringList alerts;
};

// A private temporary root (so the image cache is the test's own), a folder of source images, and
// fresh stand-ins for the correction, the printer, the alerts and the objects' session and page
// (layout mode, version-3 form, a 3000 x 2000 paper); no error collected.
class PhotoFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSavedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", mRuntime.path().toUtf8());
        correction = std::make_shared<RecordingCorrection>();
        KRCorrectionServices::install(correction);
        printer = std::make_shared<KRPrinterServicesStandIn>();
        KRPrinterServices::install(printer);
        shownAlerts = std::make_shared<RecordingAlerts>();
        KRErrorAlerts::install(shownAlerts);
        context = std::make_shared<KRObjectContextStandIn>();
        context->converter = KRCoordinateConverter(QSizeF(3000, 2000));
        KRObjectContext::install(context);
        KRErrorUtils::utils().resetErrors();
    }
    void TearDown() override
    {
        KRCorrectionServices::install(nullptr);
        KRPrinterServices::install(nullptr);
        KRErrorAlerts::install(nullptr);
        KRObjectContext::install(nullptr);
        KRErrorUtils::utils().resetErrors();
        qputenv("XDG_RUNTIME_DIR", mSavedRuntime);
    }

    // A solid image file of the size in the sources folder; the format follows the extension.
    QString writeImage(const QString& name, const QSize& size, const QColor& color = Qt::red) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        const QString path = mSources.filePath(name);
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        return path;
    }
    QString sourcePath(const QString& name) const { return mSources.filePath(name); }

    // Every file below the program's image cache, as paths relative to it.
    static QStringList cacheFiles()
    {
        QStringList files;
        const QString cache = KRPath::imageCacheDirectory();
        QDirIterator it(cache, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(cache).relativeFilePath(it.next());
        files.sort();
        return files;
    }
    // Every entry below the private temporary root.
    QStringList privateRootEntries() const
    {
        QStringList entries;
        QDirIterator it(mRuntime.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            entries << it.next();
        entries.sort();
        return entries;
    }
    static QList<int> errorCodes()
    {
        QList<int> codes;
        for (const auto& error : KRErrorUtils::utils().errors())
            codes << error->code();
        return codes;
    }

    std::shared_ptr<RecordingCorrection> correction;
    std::shared_ptr<KRPrinterServicesStandIn> printer;
    std::shared_ptr<RecordingAlerts> shownAlerts;
    std::shared_ptr<KRObjectContextStandIn> context;

private:
    QTemporaryDir mRuntime;
    QTemporaryDir mSources;
    QByteArray mSavedRuntime;
};
