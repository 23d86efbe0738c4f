#pragma once

#include "KRModalResponse.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;

// The open and save panels, shown as sheets on a window while the application is marked as
// being in a sheet (modal status 2). Each call returns at once; the completion runs on the main
// thread after the panel has closed and the modal status was cleared. Main thread only.
class KRFilePanels
{
public:
    KRFilePanels() = delete;

    // allowedFileTypes: extensions without dot (empty: any file); directory: starting folder
    // (empty: the panel's default).
    static void beginFileOpenForWindow(QWidget* window, const QStringList& allowedFileTypes, const QString& directory,
                                       bool multipleSelection,
                                       std::function<void(KRModalResponse response, const QList<QUrl>& urls)> didFinish);
    // The name field holds defaultName with the file type appended as its extension.
    static void beginFileSaveForWindow(QWidget* window, const QString& allowedFileType, const QString& directory,
                                       const QString& defaultName,
                                       std::function<void(KRModalResponse response, const QString& path)> didFinish);

    // Photos of every image type Qt reads, on the main window, starting in the last photo folder
    // (else the Pictures folder). An OK remembers the folder of the first chosen photo.
    static void openSelectPhoto(bool multipleSelection,
                                std::function<void(KRModalResponse response, const QList<QUrl>& urls)> didFinish);
    // Where to save a project ("lcpx"), on the main window, starting in the last save folder (else
    // the default save folder) with the next free default name. The folder of the answered path is
    // remembered whatever the response; no path forgets the remembered one.
    static void saveProject(std::function<void(KRModalResponse response, const QString& path)> didFinish);
};
