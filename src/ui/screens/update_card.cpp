/*
 * Shows the state of an Updater as a small card and passes the user's choice back to it.
 * startCheck() builds the updater from the configured address and hands it to start(), which
 * subscribes to its changes and begins the check. From then on each status change leads to
 * refresh(), which starts the download, hides the card or fills and shows it. The card keeps no
 * state of its own beyond the updater and the subscription.
 */
#include "ui/screens/update_card.h"

#include <iostream>

#include "base/texts.h"
#include "ui/guard.h"
#include "ui/platform/url_opener.h"
#include "ui/platform/window_manager.h"

namespace nb {

UpdateCard::UpdateCard() : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 6) {
    set_name("update-card");
    get_style_context()->add_class("nb-card");
    get_style_context()->add_class("nb-update-card");
    set_halign(Gtk::ALIGN_END);
    set_valign(Gtk::ALIGN_END);
    set_margin_end(MARGIN);
    set_margin_bottom(MARGIN);
    // The root view calls show_all() when it is built; without this flag the empty card would
    // appear at once. Only refresh() shows it.
    set_no_show_all(true);
    for (Gtk::Label* l : {&title_, &text_, &current_, &latest_}) {
        l->set_xalign(0);
        l->set_line_wrap(true);
        l->set_max_width_chars(1);  // wrap within the card's width
        l->set_margin_start(16);
        l->set_margin_end(16);
        pack_start(*l, Gtk::PACK_SHRINK);
    }
    title_.set_margin_top(16);
    title_.get_style_context()->add_class("nb-headline-h3");
    text_.get_style_context()->add_class("nb-body");
    current_.get_style_context()->add_class("nb-hint");
    latest_.get_style_context()->add_class("nb-hint");
    later_.set_name("update-later");
    install_.set_name("update-install");
    later_.get_style_context()->add_class("nb-text-button");
    install_.get_style_context()->add_class("nb-raised");
    installIcon_.set_from_icon_name("folder-download-symbolic", Gtk::ICON_SIZE_BUTTON);
    install_.set_image(installIcon_);
    install_.set_always_show_image(true);
    buttons_.set_halign(Gtk::ALIGN_END);
    buttons_.set_margin_start(16);
    buttons_.set_margin_end(16);
    buttons_.set_margin_top(6);
    buttons_.set_margin_bottom(12);
    buttons_.pack_start(later_, Gtk::PACK_SHRINK);
    buttons_.pack_start(install_, Gtk::PACK_SHRINK);
    pack_start(buttons_, Gtk::PACK_SHRINK);
    set_size_request(MAX_WIDTH, -1);
    later_.signal_clicked().connect(guarded("update later", [this] {
        if (updater_) updater_->dismiss();
    }));
    install_.signal_clicked().connect(guarded("update install", [this] {
        if (updater_) updater_->startUpdate();
    }));
    // show_all() on the card skips its children too, so they are shown here and a plain show() in
    // refresh() is enough.
    for (auto* w : std::vector<Gtk::Widget*>{&title_, &text_, &current_, &latest_, &buttons_}) w->show_all();
}

UpdateCard::~UpdateCard() = default;

void UpdateCard::startCheck() {
    auto base = ReleaseClient::configuredBaseUrl();
    if (!base) {
        std::cerr << "No release service address is set (preference \"" << ReleaseClient::BASE_URL_KEY
                  << "\"): no update check" << std::endl;
        return;
    }
    auto client = std::make_shared<ReleaseClient>(*base);
    // Joins the opener's two callbacks into the single one the updater expects: success gives
    // (true, ""), failure gives false with the platform's message.
    auto launch = [](const std::filesystem::path& installer, std::function<void(bool, std::string)> onDone) {
        UrlOpener::launch(
            "file://" + installer.string(), [onDone] { onDone(true, ""); },
            [onDone](const PlatformError& e) { onDone(false, e.message); });
    };
    // The application ends through the window's own close, so that unsaved
    // horoscopes are asked about first.
    auto exit = [] { WindowManager::close(); };
    start(std::make_unique<Updater>(Updater::APP_VERSION, Updater::APP_NAME, Updater::downloadsDir(),
                                    Updater::servicesOf(client, launch, exit)));
}

void UpdateCard::start(std::unique_ptr<Updater> updater) {
    // The old subscription ends before the old updater is replaced, so no listener stays tied to
    // an updater that is gone.
    changes_.cancel();
    updater_ = std::move(updater);
    if (!updater_) return;
    // Listening begins before the check, so a status reported during checkForUpdate() is not
    // missed.
    changes_ = updater_->changes().listen([this](const UpdateStatus&) { guard("update card", [&] { refresh(); }); });
    updater_->checkForUpdate();
    refresh();
}

// Without an updater the status counts as checking, which keeps the next test from reaching the
// null pointer. After startUpdate() the status is read afresh instead of using `s`, because that
// call may already have changed it.
void UpdateCard::refresh() {
    const UpdateStatus s = updater_ ? updater_->status() : UpdateStatus::checking;
    if (s == UpdateStatus::available || s == UpdateStatus::availableWithChangeLog) updater_->startUpdate();
    if (!updater_ || updater_->status() != UpdateStatus::readyToInstall) {
        hide();
        return;
    }
    const auto& t = Texts::get();
    title_.set_text(t.updTitle());
    text_.set_text(t.updText());
    current_.set_text(t.updCurrent(updater_->appVersion()));
    latest_.set_text(t.updNewVersion(updater_->latestVersion().value_or("")));
    later_.set_label(t.btnLater());
    install_.set_label(t.btnInstallNow());
    show();
}

}  // namespace nb
