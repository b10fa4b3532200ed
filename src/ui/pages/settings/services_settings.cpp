/*
 * Ties four entries, three addresses and one key, to the service settings model. An edit goes from
 * the entry's changed signal into the model, then refresh() shows the resulting errors and key
 * state, and last onValidityChanged tells the owner that validity may differ. Data does not run
 * back into the entries: they are filled once, during construction.
 */
#include "ui/pages/settings/services_settings.h"

#include "api/places_service.h"
#include "base/texts.h"
#include "ui/guard.h"
#include "ui/pages/settings/settings_widgets.h"

namespace nb {

namespace {
// Positions match titles_, entries_ and errors_, not the order on screen: 0 releases, 1 places, 2
// account. NAMES has a fourth item at KEY, which has no entry in FIELDS and goes through editKey()
// instead.
constexpr ServiceField FIELDS[] = {ServiceField::releases, ServiceField::places, ServiceField::account};
constexpr const char* NAMES[] = {"settings-release-address", "settings-places-address", "settings-account-address",
                                 "settings-places-key"};
constexpr std::size_t KEY = 3;
}  // namespace

ServicesSettings::ServicesSettings(ServiceSettingsModel& model)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0), model_(model) {
    set_name("settings-services");
    const auto& t = Texts::get();
    auto* heading = SettingsWidgets::groupHeading(t.setServices());
    heading->set_margin_start(16);
    heading->set_margin_end(16);
    pack_start(*heading, Gtk::PACK_SHRINK);

    titles_[0].set_text(t.setReleaseServiceAddress());
    titles_[1].set_text(t.setPlacesServiceAddress());
    titles_[2].set_text(t.setAccountServiceAddress());
    titles_[KEY].set_text(t.setPlacesApiKey());
    entries_[0].set_placeholder_text(t.setReleaseServiceNone());
    entries_[1].set_placeholder_text(PlacesService::DEFAULT_ADDRESS);
    entries_[2].set_placeholder_text(t.setAccountServiceNone());
    for (std::size_t i = 0; i < 4; ++i) {
        entries_[i].set_name(NAMES[i]);
        errors_[i].set_name(std::string(NAMES[i]) + "-error");
    }

    grid_.set_column_spacing(12);
    grid_.set_margin_start(16);
    grid_.set_margin_end(16);
    grid_.set_margin_top(4);
    grid_.set_margin_bottom(8);
    for (std::size_t i = 0; i < 3; ++i) {
        entries_[i].set_input_purpose(Gtk::INPUT_PURPOSE_URL);
        entries_[i].set_text(model_.text(FIELDS[i]));
        // Connected after set_text(), so the first fill is not taken for an edit.
        entries_[i].signal_changed().connect(guarded("service address", [this, i] {
            model_.edit(FIELDS[i], entries_[i].get_text().raw());
            refresh();
            if (onValidityChanged) onValidityChanged();
        }));
    }
    // The same order as the messages' titles: releases, places, its key, account.
    addField(0, titles_[0], entries_[0], errors_[0]);
    // Each field takes two rows, one for the entry and one for its error, so this one uses 2 and 3
    // and the key 4 and 5. The account starts at 8 because 6 and 7 go to the key's status and the
    // removal tick.
    addField(2, titles_[1], entries_[1], errors_[1]);
    addField(4, titles_[KEY], entries_[KEY], errors_[KEY]);
    addField(8, titles_[2], entries_[2], errors_[2]);

    Gtk::Entry& key = entries_[KEY];
    key.set_visibility(false);
    key.set_input_purpose(Gtk::INPUT_PURPOSE_PASSWORD);
    key.set_text(model_.keyText());
    key.signal_changed().connect(guarded("places key", [this] {
        model_.editKey(entries_[KEY].get_text().raw());
        refresh();
        if (onValidityChanged) onValidityChanged();
    }));
    keyStatus_.set_name("settings-places-key-status");
    keyStatus_.set_xalign(0);
    keyStatus_.set_line_wrap(true);
    keyStatus_.get_style_context()->add_class("nb-hint");
    keyStatus_.get_style_context()->add_class("nb-small-text");
    grid_.attach(keyStatus_, 1, 6);
    removeKey_.set_name("settings-places-key-remove");
    removeKey_.set_label(t.setKeyRemove());
    removeKey_.set_active(model_.removesKey());
    removeKey_.signal_toggled().connect(guarded("places key removal", [this] {
        model_.setRemoveKey(removeKey_.get_active());
    }));
    grid_.attach(removeKey_, 1, 7);
    pack_start(grid_, Gtk::PACK_SHRINK);
    show_all_children();
    // SettingsPage::build() calls show_all() on the tab, which would reveal these whatever
    // refresh() had decided; the flag leaves their visibility to refresh().
    for (auto* w : std::initializer_list<Gtk::Widget*>{&errors_[0], &errors_[1], &errors_[2], &errors_[KEY], &removeKey_})
        w->set_no_show_all(true);
    refresh();
}

void ServicesSettings::addField(int row, Gtk::Label& title, Gtk::Entry& entry, Gtk::Label& error) {
    title.set_xalign(0);
    title.set_valign(Gtk::ALIGN_CENTER);
    title.set_margin_top(6);
    title.set_margin_bottom(6);
    entry.set_hexpand(true);
    entry.set_width_chars(28);
    entry.set_valign(Gtk::ALIGN_CENTER);
    entry.set_margin_top(3);
    entry.set_margin_bottom(3);
    error.set_xalign(0);
    error.set_line_wrap(true);
    error.set_max_width_chars(60);
    error.get_style_context()->add_class("nb-error-text");
    error.get_style_context()->add_class("nb-small-text");
    error.set_margin_bottom(4);
    grid_.attach(title, 0, row);
    grid_.attach(entry, 1, row);
    // The grid has no row spacing, so a hidden error takes no height and the next field moves up.
    grid_.attach(error, 1, row + 1);
}

// Must not write to the entries: their changed handlers call this method, so a new text would lead
// straight back here.
void ServicesSettings::refresh() {
    const auto& t = Texts::get();
    for (std::size_t i = 0; i < 3; ++i) {
        const auto error = model_.error(FIELDS[i]);
        errors_[i].set_text(error.value_or(""));
        errors_[i].set_visible(error.has_value());
    }
    const auto keyError = model_.keyError();
    errors_[KEY].set_text(keyError.value_or(""));
    errors_[KEY].set_visible(keyError.has_value());
    // The environment is asked first: with a key both there and stored, the status names the
    // environment, while the tick to remove the stored one still shows.
    keyStatus_.set_text(model_.keyFromEnvironment() ? t.setKeyFromEnvironment()
                        : model_.keyStored()        ? t.setKeyStored()
                                                    : t.setKeyNone());
    removeKey_.set_visible(model_.keyStored());
}

}  // namespace nb
