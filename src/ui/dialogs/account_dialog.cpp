/*
 * Builds the account card and runs sign-in and sign-out from it. Both Enter in a field and the
 * button lead to signIn, which lets problem() check the input before it stores the address and
 * starts the request. The requests finish in callbacks that may outlive the card, so `alive_`
 * tells them whether the dialog can still be touched, and `busy_` keeps a second request from
 * starting meanwhile. One label below the fields shows either the note on the token or a problem,
 * told apart by its "nb-error-text" class.
 */
#include "ui/dialogs/account_dialog.h"

#include "api/account_store.h"
#include "api/account_sync.h"
#include "api/nembra_api_provider.h"
#include "models/app.h"
#include "base/error.h"
#include "base/num.h"
#include "base/texts.h"
#include "base/user.h"
#include "ui/guard.h"
#include "ui/layers/toast_layer.h"

namespace nb {
namespace {

// Each field takes two grid rows, the label above its entry: field 1 has its label in row 2 and
// its entry in row 3.
void field(Gtk::Grid& grid, int row, Gtk::Label& label, Gtk::Entry& entry, const char* name) {
    label.set_xalign(0);
    label.get_style_context()->add_class("nb-input-label");
    entry.set_name(name);
    entry.get_style_context()->add_class("nb-input");
    entry.set_hexpand(true);
    entry.set_width_chars(32);
    grid.attach(label, 0, row * 2);
    grid.attach(entry, 0, row * 2 + 1);
}

}  // namespace

AccountDialog::AccountDialog() {
    set_name("account-dialog");
    set_spacing(12);
    get_style_context()->add_class("nb-alert");

    title_.set_name("account-dialog-title");
    title_.set_xalign(0);
    title_.get_style_context()->add_class("nb-dialog-title");
    title_.set_margin_start(24);
    title_.set_margin_end(24);
    title_.set_margin_top(24);
    pack_start(title_, Gtk::PACK_SHRINK);

    grid_.set_row_spacing(4);
    grid_.set_margin_start(24);
    grid_.set_margin_end(24);
    field(grid_, 0, serviceLabel_, service_, "account-service");
    field(grid_, 1, userLabel_, userId_, "account-user-id");
    field(grid_, 2, tokenLabel_, token_, "account-token");
    token_.set_visibility(false);
    token_.set_input_purpose(Gtk::INPUT_PURPOSE_PASSWORD);
    userId_.set_input_purpose(Gtk::INPUT_PURPOSE_DIGITS);
    service_.set_input_purpose(Gtk::INPUT_PURPOSE_URL);
    service_.set_placeholder_text("https://");
    pack_start(grid_, Gtk::PACK_SHRINK);

    message_.set_name("account-dialog-message");
    message_.set_xalign(0);
    message_.set_line_wrap(true);
    message_.set_max_width_chars(48);
    message_.set_margin_start(24);
    message_.set_margin_end(24);
    message_.get_style_context()->add_class("nb-hint");
    pack_start(message_, Gtk::PACK_SHRINK);

    actions_.get_style_context()->add_class("nb-dialog-actions");
    actions_.set_margin_start(8);
    actions_.set_margin_end(8);
    actions_.set_margin_bottom(8);
    signOut_.set_name("account-sign-out");
    cancel_.set_name("account-cancel");
    signIn_.set_name("account-sign-in");
    actions_.pack_start(signOut_, Gtk::PACK_SHRINK);
    actions_.pack_end(signIn_, Gtk::PACK_SHRINK);
    actions_.pack_end(cancel_, Gtk::PACK_SHRINK);
    pack_start(actions_, Gtk::PACK_SHRINK);

    cancel_.signal_clicked().connect(guarded("account cancel", [this] { close(); }));
    signIn_.signal_clicked().connect(guarded("account sign in", [this] { signIn(); }));
    signOut_.signal_clicked().connect(guarded("account sign out", [this] { signOut(); }));
    for (Gtk::Entry* e : {&service_, &userId_, &token_}) {
        e->signal_activate().connect(guarded("account sign in", [this] { signIn(); }));
        // A shown problem goes as soon as the user changes what it is about.
        e->signal_changed().connect(guarded("account edit", [this] {
            // The class goes together with the text, because refresh() reads the class to decide
            // whether a problem is on show.
            message_.get_style_context()->remove_class("nb-error-text");
            message_.set_text(Texts::get().accountTokenKept());
        }));
    }

    // The change handlers are already connected, so filling in a field also runs them; that only
    // sets the note on the token.
    service_.set_text(App::settings.accountServiceUrl);
    if (auto id = AccountSync::userId()) userId_.set_text(num::toText(static_cast<long long>(*id)));
    refresh();
    show_all_children();
    // Set after show_all_children, so that a later show_all does not bring the button back when no
    // account is signed in.
    signOut_.set_no_show_all(true);
    signOut_.set_visible(AccountSync::userId().has_value());
}

// Callbacks hold only a weak pointer to this flag, so they find it either expired or false once
// the dialog is gone.
AccountDialog::~AccountDialog() { *alive_ = false; }

void AccountDialog::open() {
    AbstractDialog::show(std::make_shared<AccountDialog>(), {}, DialogOptions{.dismissible = true, .blurSigma = 8});
}

void AccountDialog::refresh() {
    const AppLocalizations& t = Texts::get();
    title_.set_text(t.accountCardTitle());
    serviceLabel_.set_text(t.accountServiceLabel());
    userLabel_.set_text(t.accountUserIdLabel());
    tokenLabel_.set_text(t.accountTokenLabel());
    // A kept token is never shown; leaving the field empty keeps it.
    token_.set_placeholder_text(AccountSync::userId() ? "••••••••" : "");
    // A problem on show survives a refresh; only an empty label or the ordinary note is written
    // again in the current language.
    if (message_.get_text().empty() || !message_.get_style_context()->has_class("nb-error-text")) {
        message_.set_text(t.accountTokenKept());
    }
    signOut_.set_label(t.btnSignOut());
    cancel_.set_label(t.btnCancel());
    signIn_.set_label(t.btnSignIn());
}

// Checks the address first and the credentials second, and returns only the first problem. syncUrl
// is called just for the AppError it raises on an address it rejects; its result is dropped.
std::string AccountDialog::problem() const {
    try {
        NembraApiProvider::syncUrl(service_.get_text());
    } catch (const AppError& e) {
        return e.what();
    }
    std::string token = token_.get_text();
    // An empty field stands for the stored token, but only while an account is signed in.
    // Otherwise the empty token itself goes to the check.
    if (token.empty() && AccountSync::userId() && User::token) token = *User::token;
    return AccountCredentials::problemOf(userId_.get_text(), token);
}

void AccountDialog::showProblem(const std::string& text) {
    message_.set_text(text);
    message_.get_style_context()->add_class("nb-error-text");
}

void AccountDialog::signIn() {
    if (busy_) return;
    if (std::string p = problem(); !p.empty()) {
        showProblem(p);
        return;
    }
    AccountCredentials credentials;
    // The result is dereferenced without a test, so this line relies on problem() having accepted
    // the user id just above.
    credentials.userId = *num::parseInt(std::string(userId_.get_text()));
    credentials.token = token_.get_text();
    // Applies the same substitution as problem(), so that the token sent is the one that was
    // checked.
    if (credentials.token.empty() && User::token) credentials.token = *User::token;

    // Trailing slashes are removed before the comparison, so an address that differs from the
    // stored one only by them does not cause the settings to be applied again.
    std::string url = service_.get_text();
    while (!url.empty() && url.back() == '/') url.pop_back();
    if (url != App::settings.accountServiceUrl) {
        Settings s = App::settings.copyWith();
        s.accountServiceUrl = url;
        App::applySettings(s);
    }
    // Set only after the checks, so that rejected input leaves the card usable. Cancel does not
    // look at this flag, so the card can be closed while the request runs.
    busy_ = true;
    std::weak_ptr<bool> alive = alive_;
    AccountSync::signIn(credentials, [this, alive](std::string error) {
        auto flag = alive.lock();
        if (error.empty()) {
            toast(Texts::get().msgSignedIn());
        } else {
            Toast::info(error);
        }
        // The toast above needs no dialog and appears even if the card is gone. Everything below
        // uses `this`, so it must stay behind this test.
        if (!flag || !*flag) return;
        busy_ = false;
        close(true);
    });
}

void AccountDialog::signOut() {
    if (busy_) return;
    busy_ = true;
    std::weak_ptr<bool> alive = alive_;
    // As in signIn, the result is reported first and the members are touched only after the flag
    // has been checked.
    AccountSync::signOut([this, alive](std::string error) {
        if (error.empty()) {
            toast(Texts::get().msgSignedOut());
        } else {
            Toast::error(error);
        }
        auto flag = alive.lock();
        if (!flag || !*flag) return;
        busy_ = false;
        close(false);
    });
}

}  // namespace nb
