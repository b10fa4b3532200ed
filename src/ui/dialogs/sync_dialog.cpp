#include "ui/dialogs/sync_dialog.h"

#include <glibmm/main.h>

#include <algorithm>

#include "base/texts.h"
#include "ui/dialogs/account_dialog.h"
#include "ui/guard.h"
#include "ui/layers/toast_layer.h"

namespace nb {

SyncDialog::SyncDialog() {
    set_name("sync-dialog");
    get_style_context()->add_class("nb-alert");
    content_.set_name("sync-dialog-content");
    content_.set_margin_start(24);
    content_.set_margin_end(24);
    content_.set_margin_top(24);
    text_.set_name("sync-dialog-text");
    text_.set_xalign(0);
    text_.set_line_wrap(true);
    text_.get_style_context()->add_class("nb-body");
    progress_.set_name("sync-dialog-progress");
    progress_.set_pulse_step(0.08);
    content_.pack_start(text_, Gtk::PACK_SHRINK);
    content_.pack_start(progress_, Gtk::PACK_SHRINK);
    pack_start(content_, Gtk::PACK_EXPAND_WIDGET);

    cancel_.set_name("sync-dialog-cancel");
    packActions(actions_, {&cancel_}, 16);
    // Cancel only closes the dialog; the run goes on.
    cancel_.signal_clicked().connect(guarded("sync dialog cancel", [this] { close(); }));

    onShow = [this](AbstractDialog&) {
        if (started_) return;
        started_ = true;
        // The content is on screen from the next turn on: start then.
        Glib::signal_idle().connect_once(guarded("sync dialog start", [this, alive = alive_] {
            if (*alive) run();
        }));
    };
    pulse_ = Glib::signal_timeout().connect(
        [this] {
            progress_.pulse();
            return true;
        },
        100);
    refresh();
}

SyncDialog::~SyncDialog() {
    *alive_ = false;
    pulse_.disconnect();
}

void SyncDialog::start() {
    if (!AccountSync::isConnected()) {
        AccountDialog::open();
        return;
    }
    AbstractDialog::show(std::make_shared<SyncDialog>(), {}, DialogOptions{.dismissible = true, .blurSigma = 8});
}

void SyncDialog::refresh() {
    const AppLocalizations& t = Texts::get();
    text_.set_text(t.syncDialogText());
    cancel_.set_label(t.btnCancel());
}

void SyncDialog::availableSizeChanged(int width, int) {
    content_.set_size_request(std::clamp(width - 128, 200, 600), -1);
}

void SyncDialog::run() {
    // The dialog is held by the modal layer only while it is shown; the
    // callback finds out whether it still exists.
    std::weak_ptr<bool> alive = alive_;
    AccountSync::run([this, alive](const AccountSync::Outcome& outcome) {
        auto flag = alive.lock();
        if (!flag || !*flag) return;  // closed and gone: nothing is shown
        guard("sync dialog outcome", [&] { finished(outcome); });
    });
}

SyncDialog::Notice SyncDialog::noticeOf(const AccountSync::Outcome& o) {
    const AppLocalizations& t = Texts::get();
    if (!o.ok) {
        Notice n{t.syncFailed(), true};
        if (o.notConnected) n.text += "\n" + t.syncErrNotConnected();
        else if (!o.error.empty()) n.text += "\n" + o.error;
        return n;
    }
    Notice n{t.syncReady(), false};
    if (!o.leftOut.empty()) n.text += "\n" + t.syncLeftOutCount(std::to_string(o.leftOut.size()));
    if (o.keptLocal > 0) n.text += "\n" + t.syncKeptLocalCount(std::to_string(o.keptLocal));
    return n;
}

void SyncDialog::finished(const AccountSync::Outcome& outcome) {
    // After Cancel or a press outside nothing is shown, whatever the outcome.
    if (!isShown()) return;
    Notice n = noticeOf(outcome);
    if (n.error) {
        Toast::error(n.text);
    } else {
        toast(n.text);
    }
    close();
}

}  // namespace nb
