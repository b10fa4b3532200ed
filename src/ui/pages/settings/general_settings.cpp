/*
 * Shows the theme, language and default location held in the model's settings and writes each
 * choice back into them. The language box writes from its changed signal; the other two rows open
 * a dialog whose answer comes to a callback, which stores it and calls refresh() to redraw the
 * rows. In the tab and in the theme dialog a flag named quiet_ keeps changes made by code from
 * counting as the user's. The services group works on model_.services(), and its validity signal
 * is passed on.
 */
#include "ui/pages/settings/general_settings.h"

#include <algorithm>

#include "models/app.h"
#include "base/texts.h"
#include "ui/guard.h"
#include "ui/pages/settings/services_settings.h"
#include "ui/widgets/location_select.h"

namespace nb {

GeneralSettings::GeneralSettings(SettingsEditorModel& model)
    : model_(model) {
    set_name("settings-general");
    set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    const auto& t = Texts::get();
    themeTitle_.set_text(t.setTheme());
    languageTitle_.set_text(t.setLanguage());
    locationTitle_.set_text(t.setDefaultLocation());

    themeValue_.set_name("settings-theme-value");
    themeRow_.set_name("settings-theme-row");
    themeRow_.get_style_context()->add_class("nb-settings-row");
    themeRow_.add(row(themeBox_, themeTitle_, themeValue_));
    themeRow_.signal_clicked().connect(guarded("theme row", [this] { chooseTheme(); }));

    language_.set_name("settings-language");
    language_.append("hu", t.setLanguageHungarian());
    language_.append("en", t.setLanguageEnglish());
    language_.set_valign(Gtk::ALIGN_CENTER);
    language_.signal_changed().connect(guarded("language choice", [this] {
        if (quiet_) return;
        // The id is empty when no entry is active, as after set_active(-1). The stored code is
        // then kept, so a language outside the list is not lost until the user picks one of the
        // two.
        const std::string id = language_.get_active_id();
        if (!id.empty()) model_.settings().languageCode = id;
    }));
    languageRow_.get_style_context()->add_class("nb-settings-row");
    languageRow_.set_margin_start(16);
    languageRow_.set_margin_end(16);
    languageRow_.set_margin_top(8);
    languageRow_.set_margin_bottom(8);
    languageTitle_.set_xalign(0);
    languageRow_.pack_start(languageTitle_, Gtk::PACK_EXPAND_WIDGET);
    languageRow_.pack_end(language_, Gtk::PACK_SHRINK);

    locationPlace_.set_name("settings-location-place");
    locationPosition_.set_name("settings-location-position");
    locationPosition_.get_style_context()->add_class("nb-hint");
    locationPosition_.get_style_context()->add_class("nb-small-text");
    for (auto* l : {&locationPlace_, &locationPosition_}) {
        l->set_xalign(1);
        l->set_ellipsize(Pango::ELLIPSIZE_END);
        locationValue_.pack_start(*l, Gtk::PACK_SHRINK);
    }
    locationRow_.set_name("settings-location-row");
    locationRow_.get_style_context()->add_class("nb-settings-row");
    locationRow_.add(row(locationBox_, locationTitle_, locationValue_));
    locationRow_.signal_clicked().connect(guarded("location row", [this] { selectLocation(); }));

    services_ = Gtk::manage(new ServicesSettings(model_.services()));
    // The tab's own onValidityChanged is looked up at each call, not copied, because
    // SettingsPage::build() sets it only after this constructor has returned.
    services_->onValidityChanged = [this] {
        if (onValidityChanged) onValidityChanged();
    };

    content_.pack_start(themeRow_, Gtk::PACK_SHRINK);
    content_.pack_start(dividers_[0], Gtk::PACK_SHRINK);
    content_.pack_start(languageRow_, Gtk::PACK_SHRINK);
    content_.pack_start(dividers_[1], Gtk::PACK_SHRINK);
    content_.pack_start(locationRow_, Gtk::PACK_SHRINK);
    content_.pack_start(dividers_[2], Gtk::PACK_SHRINK);
    content_.pack_start(*services_, Gtk::PACK_SHRINK);
    add(content_);
    for (auto& d : dividers_) d.get_style_context()->add_class("nb-divider");
    refresh();
}

// Returns the box it was given, now filled, so that the caller can add it to a button in the same
// expression.
Gtk::Box& GeneralSettings::row(Gtk::Box& box, Gtk::Label& title, Gtk::Widget& value) {
    title.set_xalign(0);
    box.pack_start(title, Gtk::PACK_SHRINK);
    value.set_hexpand(true);
    value.set_halign(Gtk::ALIGN_END);
    box.pack_end(value, Gtk::PACK_EXPAND_WIDGET);
    return box;
}

std::string GeneralSettings::themeText(ThemeMode mode) {
    const auto& t = Texts::get();
    switch (mode) {
        case ThemeMode::light: return t.setThemeLight();
        case ThemeMode::dark: return t.setThemeDark();
        default: return t.setThemeSystem();
    }
}

void GeneralSettings::refresh() {
    const Settings& s = model_.settings();
    themeValue_.set_text(themeText(s.themeMode));
    // Setting the active entry fires changed just as a user's pick does; without quiet_ the
    // handler would write the shown id back into the settings.
    quiet_ = true;
    const auto code = model_.languageChoice();
    if (code) {
        language_.set_active_id(*code);
    } else {
        language_.set_active(-1);  // a language of neither entry: none shown
    }
    quiet_ = false;
    locationPlace_.set_text(s.defaultLocation.toString());
    locationPosition_.set_text(s.defaultLocation.position.toString());
}

void GeneralSettings::chooseTheme() {
    AbstractDialog::showFor<ThemeMode>(
        std::make_shared<ThemeChoiceDialog>(model_.settings().themeMode),
        [this, alive = std::weak_ptr<bool>(alive_)](std::optional<ThemeMode> mode) {
            // No value means nothing was chosen. The weak pointer is tested before any member is
            // touched: SettingsPage::refresh() deletes its views, and the captured this would then
            // dangle.
            if (!mode || alive.expired()) return;
            model_.settings().themeMode = *mode;
            refresh();
        });
}

// Works as chooseTheme() does: the dialog starts from the current location, and the settings
// change only when it closes with a value, as OK does and Cancel does not.
void GeneralSettings::selectLocation() {
    AbstractDialog::showFor<GeoLocation>(
        std::make_shared<LocationChoiceDialog>(model_.settings().defaultLocation),
        [this, alive = std::weak_ptr<bool>(alive_)](std::optional<GeoLocation> location) {
            if (!location || alive.expired()) return;
            model_.settings().defaultLocation = *location;
            refresh();
        });
}

// ------------------------------------------------------------ theme choice

ThemeChoiceDialog::ThemeChoiceDialog(ThemeMode current) {
    set_name("theme-dialog");
    set_spacing(4);
    title_.set_text(Texts::get().setChooseTheme());
    title_.set_xalign(0);
    title_.get_style_context()->add_class("nb-dialog-title");
    title_.set_margin_start(24);
    title_.set_margin_end(24);
    title_.set_margin_top(20);
    title_.set_margin_bottom(8);
    pack_start(title_, Gtk::PACK_SHRINK);
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark, ThemeMode::system}) {
        // The mode's numeric value is the index here, in both handlers and in option(), so the
        // three modes must stay within 0 to 2.
        auto& option = options_[static_cast<std::size_t>(mode)];
        option = std::make_unique<Gtk::RadioButton>(group_, GeneralSettings::themeText(mode));
        option->set_name("theme-" + std::string(memberName(mode)));
        option->set_margin_start(20);
        option->set_margin_end(32);
        option->set_margin_top(6);
        option->set_margin_bottom(6);
        // Activating a later option switches off an earlier one whose handlers are already
        // connected: with dark current, light's toggled fires when dark is set. quiet_ is still
        // true then, so construction closes nothing.
        option->set_active(mode == current);
        option->signal_toggled().connect(guarded("theme choice", [this, mode] {
            if (!quiet_ && options_[static_cast<std::size_t>(mode)]->get_active()) close(mode);
        }));
        // A press on the mode already chosen chooses it as well.
        option->signal_clicked().connect(guarded("theme choice", [this, mode] {
            // On a fresh pick toggled runs before this handler and has already asked to close, so
            // isShown() keeps it from closing a second time.
            if (!quiet_ && options_[static_cast<std::size_t>(mode)]->get_active() && isShown()) close(mode);
        }));
        pack_start(*option, Gtk::PACK_SHRINK);
    }
    set_margin_bottom(24);
    // The last option gets 16 in place of its 6, which with the dialog's own 24 makes 40 below it.
    get_children().back()->set_margin_bottom(16);
    quiet_ = false;
    show_all_children();
}

// ------------------------------------------------------------ location choice

LocationChoiceDialog::LocationChoiceDialog(const GeoLocation& location) {
    set_name("location-dialog");
    set_margin_start(15);
    set_margin_end(15);
    set_margin_top(15);
    set_margin_bottom(15);
    // onChanged stays empty because nothing here follows the choice while it is made; OK reads
    // location() when pressed. The control is managed and belongs to the scroller, so select_ must
    // not be deleted.
    select_ = Gtk::manage(new LocationSelect(
        {.location = location, .autofocus = true, .enabled = true, .title = {}, .onChanged = {}, .sources = {}}));
    select_->set_margin_start(15);
    select_->set_margin_end(15);
    select_->set_margin_top(15);
    scroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroller_.set_propagate_natural_height(true);
    scroller_.set_propagate_natural_width(true);
    scroller_.set_max_content_width(600);
    scroller_.set_max_content_height(400);
    scroller_.add(*select_);
    pack_start(scroller_, Gtk::PACK_EXPAND_WIDGET);

    cancel_.set_name("location-cancel");
    ok_.set_name("location-ok");
    packActions(actions_, {&cancel_, &ok_}, 8, 0);
    cancel_.signal_clicked().connect(guarded("location cancel", [this] { close(); }));
    ok_.signal_clicked().connect(guarded("location ok", [this] { close(select_->location()); }));
    refresh();
    show_all_children();
}

void LocationChoiceDialog::refresh() {
    const auto& t = Texts::get();
    cancel_.set_label(t.btnCancel());
    ok_.set_label(t.btnOk());
}

void LocationChoiceDialog::availableSizeChanged(int width, int height) {
    // As wide as the window allows (15 from its edges), at most 600; the
    // control has 15 of margin at each side inside that.
    const int content = std::clamp(width - 30, 150, 600);
    // A width of 500 gives a content of 470 and a control of 440; a width of 100 meets the lower
    // bound and gives 150 and 120.
    select_->set_size_request(content - 30, -1);
    scroller_.set_max_content_width(content);
    // A height of 400 gives 310; from 490 up the limit stays at 400, and from 170 down at 80.
    scroller_.set_max_content_height(std::clamp(height - 30 - 60, 80, 400));
}

}  // namespace nb
