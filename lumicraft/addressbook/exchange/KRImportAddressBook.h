#pragma once

#include "KRAddressDataInfo.h"
#include "KRImportAddressHeaderInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

// One import of addresses from a CSV file written by another address program, or from a
// password-protected address archive (".qad", a zip file holding such a CSV). Columns are found by
// their header texts (KRImportAddressHeaderInfo); rows without a main name are skipped. Nothing is
// written to the store here: on success the caller registers addressList().
//
//     KRImportAddressBook import(path);
//     if (import.load()) book.registerAddressDataWithAddressInfoList(import.addressList());
class KRImportAddressBook
{
public:
    enum FileType : unsigned {
        notSupported = 0,
        addressArchive = 1,  // "qad"
        csvFile = 2,         // "csv"
    };

    // The key and default of the setting holding the archives' password.
    static inline const QString archivePasswordKey = QStringLiteral("AddressArchivePassword");
    static inline const QString defaultArchivePassword = QStringLiteral("kvo-3h8#5tm1");

    // The type from the path's extension, compared exactly ("qad", "csv"; "CSV" is not supported).
    explicit KRImportAddressBook(const QString& path);

    unsigned fileType() const { return mFileType; }
    const QString& filePath() const { return mFilePath; }
    // The records of the last successful load.
    const QList<KRAddressDataInfo>& addressList() const { return mAddressList; }

    // Reads the file by its type; false for an unsupported type, an unreadable or undecodable file,
    // text the CSV reader refuses, no row with a main name, or an archive that does not open with the
    // password or holds no CSV file.
    bool load();
    bool loadCSVFile() { return loadCSVWithPath(mFilePath); }
    bool loadCSVWithPath(const QString& path);
    // Unpacks the archive in-process into a new private folder, reads its first CSV file and
    // removes the folder whole. Blocks the calling thread.
    bool loadQADFile();

    // One dictionary per data row (row 0 is the header row): header → cell, "" where the row is
    // shorter; cells beyond the headers are dropped; of two equal headers the later column wins.
    static QList<KRCSVRow> setDictionaryCSVData(const QList<QStringList>& rows);

    // The archive password: the setting, else its default. Never logged.
    static QString archivePassword();

private:
    unsigned mFileType = notSupported;
    QString mFilePath;
    QList<KRAddressDataInfo> mAddressList;
};
