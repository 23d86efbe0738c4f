#pragma once

#include "KRModalResponse.h"

#include <QDialog>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// Base of every window and sheet controller. The window is built on first use from the
// interface file named after the controller's class (a subclass sets it up from its
// "<Class>.ui" in setupWindow), then gets its localised title, then windowDidLoad() runs.
// Showing a window modally or as a sheet on the main window reports the modal status to the
// application shell, and clears it when the window ends. Main thread only.
class KRBaseWindowController : public QObject
{
    Q_OBJECT
public:
    explicit KRBaseWindowController(QObject* parent = nullptr);
    ~KRBaseWindowController() override;

    // The window, built on first use; its parent is the application's main window.
    QDialog* window();
    bool isWindowLoaded() const { return mWindow != nullptr; }
    // The name of the interface file: the class name of the controller.
    QString windowNibName() const;

    // Localisation key of the window title; empty keeps the title of the interface file.
    QString windowTitle() const { return mWindowTitle; }
    void setWindowTitle(const QString& key) { mWindowTitle = key; }

    // Runs the window application-modally (status 1); returns once stopModal() ended the run,
    // with the window hidden and the status cleared. Answers the response given to stopModal(); a
    // window the user closed is cancelled.
    KRModalResponse showModalWindow();
    void stopModal(KRModalResponse response = KRModalResponse::cancel);
    // Shows the window as a sheet on the main window (status 2, or 3 for a critical sheet). When
    // the sheet ends the window is hidden, the status cleared and the handler called with the
    // response on a later turn of the main loop, while this controller still exists: one whose
    // handler must run is let go with deleteLater(), which comes after it.
    void beginModalSheet(std::function<void(KRModalResponse)> handler);
    void beginCriticalSheet(std::function<void(KRModalResponse)> handler);
    // Ends this controller's sheet with the response.
    void endModalSheet(KRModalResponse response);

    void setModalStatus(unsigned status);
    void cancelModalStatus();

protected:
    // Builds the window's contents from the interface file; the base builds nothing.
    virtual void setupWindow(QDialog* window);
    // Makes the empty window setupWindow() fills; a KRBaseWindow when keys must reach the
    // key-command mapping.
    virtual QDialog* createWindow(QWidget* parent);
    virtual void windowDidLoad() { }
    // The window is closing (closed by the user or programmatically).
    virtual void windowWillClose() { }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadWindow();
    void beginSheet(unsigned status, std::function<void(KRModalResponse)> handler);

    // Owned; the main window, its parent, may delete it first, which lets go of it here.
    std::unique_ptr<QDialog> mWindow;
    QString mWindowTitle;
};
