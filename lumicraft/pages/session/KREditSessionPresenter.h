#pragma once

#include <QString>

#include <functional>
#include <memory>

class KRObject;

// What the edit session shows the user: alerts by their localisation key and the loading sheet
// over the main window. The programs install their presenter here at start-up
// (KRSheetEditSessionPresenter). Main thread only.
class KREditSessionPresenter
{
public:
    virtual ~KREditSessionPresenter() = default;

    // The installed presenter; without one, the safe "no" (KRInstalledService logs the omission).
    static KREditSessionPresenter& shared();
    // Installs the presenter (null: none).
    static void install(std::shared_ptr<KREditSessionPresenter> presenter);

    // Shows the alert of the key ("alert_invalidate_template", ...) and returns once dismissed.
    virtual void showAlert(const QString& key) = 0;
    // The same alert with the reason as its informative text, and returns once dismissed.
    virtual void showAlertWithReason(const QString& key, const QString& reason) = 0;
    // Shows the loading sheet on the main window and returns at once.
    virtual void startLoading() = 0;
    // Closes the loading sheet and lets pending drawing complete.
    virtual void endLoading() = 0;

    // ---------------------------------------------------------------- Object commands
    // Each answers the safe no until a presenter provides it: nothing is deleted, no chooser or
    // sheet opens.
    // Asks "conf_delete_item"; true when the user chose to delete.
    virtual bool confirmDeleteItem() { return false; }
    // Asks "conf_delete_protruding_item"; true when the user chose to delete.
    virtual bool confirmDeleteProtrudingItem() { return false; }
    // Opens the chooser for one image and returns at once; didFinish gets the chosen file's path
    // (empty after Cancel). Without a chooser didFinish is never called.
    virtual void openSelectPhoto(const std::function<void(const QString& path)>& /*didFinish*/) { }
    // Opens the trim sheet over image and returns at once; didFinish gets true after OK, false
    // after Cancel. Without a sheet it answers false at once.
    virtual void trimImageObject(const std::shared_ptr<KRObject>& /*image*/,
                                 const std::function<void(bool finished)>& didFinish)
    {
        didFinish(false);
    }
};
