#pragma once

#include "KRAddressDataInfo.h"
#include "KRImportAddressHeaderInfo.h"

#include "WNError.h"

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

    // Why a load failed (WNError::code).
    enum ErrorCode : int {
        unsupportedFile = 1,    // the extension is neither "csv" nor "qad"
        unreadableFile = 2,     // missing, unreadable, or in no known text encoding
        emptyText = 3,          // the file holds no text
        malformedText = 4,      // the CSV reader refused the text (the line says where)
        noAddresses = 5,        // no row has a family name or a name
        unreadableArchive = 6,  // wrong password, damaged, or entries that would leave their folder
        noCSVInArchive = 7,     // the archive holds no CSV file
        noTemporaryFolder = 8,  // no private folder for unpacking
        tooLarge = 9,           // a file larger than maximumFileBytes
        tooManyColumns = 10,    // a header row of more than maximumColumns cells
        tooManyRows = 11,       // more than maximumRows data rows
    };

    // What one import reads at most; past any of them nothing is imported.
    static constexpr qint64 maximumFileBytes = 64LL * 1024 * 1024;
    static constexpr qsizetype maximumColumns = 1000;
    static constexpr qsizetype maximumRows = 100000;

    // The key and default of the setting holding the archives' password.
    static inline const QString archivePasswordKey = QStringLiteral("AddressArchivePassword");
    static inline const QString defaultArchivePassword = QStringLiteral("kvo-3h8#5tm1");

    // The type from the path's extension, compared exactly ("qad", "csv"; "CSV" is not supported).
    explicit KRImportAddressBook(const QString& path);

    unsigned fileType() const { return mFileType; }
    const QString& filePath() const { return mFilePath; }
    // The records of the last successful load.
    const QList<KRAddressDataInfo>& addressList() const { return mAddressList; }

    // Reads the file by its type; false for an unsupported type, an unreadable or undecodable file
    // (a pipe or device among them), text the CSV reader refuses, a file past one of the maximums, no
    // row with a main name, or an archive that does not open with the password or holds no CSV file;
    // then *error, when given, says why (never with the password).
    bool load(WNError* error = nullptr);
    bool loadCSVFile(WNError* error = nullptr) { return loadCSVWithPath(mFilePath, error); }
    bool loadCSVWithPath(const QString& path, WNError* error = nullptr);
    // Unpacks the archive in-process into a new private folder, reads its first CSV file and
    // removes the folder whole. Blocks the calling thread.
    bool loadQADFile(WNError* error = nullptr);

    // The archive password: the setting, else its default. Never logged.
    static QString archivePassword();

private:
    unsigned mFileType = notSupported;
    QString mFilePath;
    QList<KRAddressDataInfo> mAddressList;
};
