#pragma once

#include "KRDebugSettings.h"
#include "WNDebugObject.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

// Debug settings with the given keys (true booleans or texts) from a file of the test's own, in
// place of the program's settings for the length of a test.
class TestDebugSettings
{
public:
    explicit TestDebugSettings(const QVariantMap& values)
    {
        QString body;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            body += QStringLiteral("<key>%1</key>").arg(it.key());
            body += it.value().userType() == QMetaType::Bool ? QStringLiteral("<true/>")
                                                             : QStringLiteral("<string>%1</string>").arg(it.value().toString());
        }
        const QString path = mDir.filePath(QStringLiteral("debug.plist"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>%1</dict></plist>\n")
                .arg(body)
                .toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        KRDebugSettings::install(std::make_shared<WNDebugObject>(path));
    }
    ~TestDebugSettings() { KRDebugSettings::install(nullptr); }
    TestDebugSettings(const TestDebugSettings&) = delete;
    TestDebugSettings& operator=(const TestDebugSettings&) = delete;

private:
    QTemporaryDir mDir;
};
