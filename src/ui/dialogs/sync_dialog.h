#pragma once
// The synchronisation dialog of the drawer: "Syncing horoscopes..." over a
// progress bar without a known end, and Cancel. When its content is shown
// (once) it requests a run (AccountSync::run) and waits; when the run ends
// while the dialog is still on screen it shows "Sync ready" or the error
// notification and closes. Cancel and a press outside close it at once: the
// run goes on to its end and nothing is shown then.
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/progressbar.h>
#include <sigc++/connection.h>

#include <memory>
#include <string>

#include "api/account_sync.h"
#include "ui/dialogs/abstract_dialog.h"

namespace nb {

class SyncDialog : public AbstractDialog {
public:
    SyncDialog();
    ~SyncDialog() override;

    // What the drawer's "Synchronize" does: the dialog (dismissible) when
    // the account is connected, else the sign-in card.
    static void start();

    // The notification of an outcome: its text and whether it is an error.
    struct Notice {
        std::string text;
        bool error = false;
    };
    static Notice noticeOf(const AccountSync::Outcome& outcome);

    void refresh() override;
    void availableSizeChanged(int width, int height) override;

    // The run's end (the dialog's own step; public for tests).
    void finished(const AccountSync::Outcome& outcome);

private:
    void run();

    Gtk::Box content_{Gtk::ORIENTATION_VERTICAL, 15};
    Gtk::Label text_;
    Gtk::ProgressBar progress_;
    Gtk::Box actions_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Button cancel_;
    sigc::connection pulse_;
    bool started_ = false;
    // Tells the run's callback whether this dialog still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nb
