#pragma once
// The sign-in card of the account the library is synchronised with: the
// service's address (a setting), the user id and the token (kept in the
// desktop's secret service, never shown again once given). Sign in checks
// all three before anything is kept; Sign out forgets the account.
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/grid.h>
#include <gtkmm/label.h>

#include <memory>
#include <string>

#include "ui/dialogs/abstract_dialog.h"

namespace nb {

class AccountDialog : public AbstractDialog {
public:
    AccountDialog();
    ~AccountDialog() override;

    // Shows the card (dismissible).
    static void open();

    void refresh() override;

    // The problem with what is typed, for the user; empty when it can be
    // kept.
    std::string problem() const;
    // The text under the fields (a problem, or the note on the token).
    std::string message() const { return message_.get_text(); }

private:
    void signIn();
    void signOut();
    void showProblem(const std::string& text);

    Gtk::Label title_;
    Gtk::Grid grid_;
    Gtk::Label serviceLabel_, userLabel_, tokenLabel_;
    Gtk::Entry service_, userId_, token_;
    Gtk::Label message_;
    Gtk::Box actions_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Button signOut_, cancel_, signIn_;
    bool busy_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nb
