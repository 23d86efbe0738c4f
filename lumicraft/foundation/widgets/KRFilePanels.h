#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;

// The open and save panels, shown as sheets on a window while the application is marked as
// being in a sheet (modal status 2). Each call returns at once; the completion runs on the main
// thread after the panel has closed and the modal status was cleared. Responses: 1 OK, 0 cancel.
// Main thread only.
class KRFilePanels {
public:
    KRFilePanels() = delete;

    static constexpr int kResponseOK = 1;
    static constexpr int kResponseCancel = 0;

    // allowedFileTypes: extensions without dot (empty: any file); directory: starting folder
    // (empty: the panel's default).
    static void beginFileOpenForWindow(QWidget* window, const QStringList& allowedFileTypes,
                                       const QString& directory, bool multipleSelection,
                                       std::function<void(int response, const QList<QUrl>& urls)> didFinish);
    // The name field holds defaultName with the file type appended as its extension.
    static void beginFileSaveForWindow(QWidget* window, const QString& allowedFileType, const QString& directory,
                                       const QString& defaultName,
                                       std::function<void(int response, const QString& path)> didFinish);
};
