// The welcome page and the quick search.
#include "ui/screens/home_page.h"

#include <glibmm/main.h>
#include <gtkmm/separator.h>

#include <algorithm>
#include <iostream>

#include "api/account_sync.h"
#include "models/app.h"
#include "base/error.h"
#include "base/event_names.h"
#include "session/horoscope_manager.h"
#include "session/horoscope_queries.h"
#include "session/library_search.h"
#include "base/paths.h"
#include "base/texts.h"
#include "base/version.h"
#include "extensions/date_time.h"
#include "models/radix_horoscope.h"
#include "models/settings.h"
#include "ui/dialogs/edit_horoscope_dialog.h"
#include "ui/dialogs/open_horoscope_dialog.h"
#include "ui/guard.h"
#include "ui/layers/toast_layer.h"
#include "ui/screens/home_actions.h"
#include "ui/themes/theme_mode_service.h"
#include "ui/widgets/horoscope_tile.h"
#include "ui/widgets/places_autocomplete.h"

namespace nb {

// ------------------------------------------------------------ quick search

QuickSearchTextField::QuickSearchTextField()
    : AutocompleteField(AutocompleteOptions{
          .name = "quick-search",
          .fetchOptions = AutocompleteModel::immediate(&QuickSearch::suggestions),
          .prefixIcon = "system-search-symbolic",
          .maxWidth = MAX_WIDTH,
          // Two-line rows: the five suggestions are shown whole, never
          // behind a scroll bar.
          .maxHeight = 5 * 64,
          .maxOptions = 5,
          .optionBuilder = &QuickSearchTextField::row,
          .onSelected =
              [](const Json& s) { HomePage::openStored(static_cast<int>(s.at("id").get<std::int64_t>())); },
      }) {
    refresh();
}

void QuickSearchTextField::refresh() { setHint(Texts::get().hintQuickSearch()); }

// Builds one suggestion row from its JSON: name above, date and city below, icon at the right. The
// widgets are managed, so the container that takes the row owns them.
Gtk::Widget* QuickSearchTextField::row(const Json& s) {
    auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 12));
    auto* texts = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2));
    auto* title = Gtk::manage(new Gtk::Label(AutocompleteModel::nameOf(s)));
    title->set_xalign(0);
    title->set_ellipsize(Pango::ELLIPSIZE_END);
    // A missing dateTime counts as 0 seconds, and a missing or empty city leaves the date alone,
    // without a trailing comma.
    std::string detail = DateTimeExtension::YYMMDDHHmmss(
        HoroscopeRows::readingFromSeconds(static_cast<double>(s.value("dateTime", std::int64_t{0}))));
    const std::string city = s.value("city", std::string());
    if (!city.empty()) detail += ", " + city;
    auto* sub = Gtk::manage(new Gtk::Label(detail));
    sub->set_xalign(0);
    sub->set_ellipsize(Pango::ELLIPSIZE_END);
    sub->get_style_context()->add_class("nb-hint");
    sub->get_style_context()->add_class("nb-small-text");
    texts->pack_start(*title, false, false);
    texts->pack_start(*sub, false, false);
    texts->set_valign(Gtk::ALIGN_CENTER);
    auto* icon = Gtk::manage(new Gtk::Image());
    icon->set_from_icon_name("document-open-symbolic", Gtk::ICON_SIZE_BUTTON);
    icon->get_style_context()->add_class("nb-primary-text");
    box->pack_start(*texts, true, true);
    box->pack_start(*icon, false, false);
    box->set_margin_start(16);
    box->set_margin_end(16);
    box->set_margin_top(6);
    box->set_margin_bottom(6);
    return box;
}

// ------------------------------------------------------------ page

void HomePage::install() {
    PlacesAutocomplete::registerPictures();
    // Each call makes a new managed page, so whoever asks for it must put it into a container,
    // which then destroys it.
    HomeActions::get().welcomePage = [](HomeHost& host) -> Gtk::Widget* { return Gtk::manage(new HomePage(host)); };
    HomeActions::get().openHoroscope = [] { OpenHoroscopeDialog::open(); };
    // The library's edit goes through the horoscope editor with a save of
    // its own: the editor stores nothing and opens nothing itself.
    HomeActions::get().editStoredHoroscope = [](std::shared_ptr<RadixHoroscope> stored,
                                                std::function<void(std::shared_ptr<RadixHoroscope>)> onSave) {
        // onSave is captured by copy because the editor calls back after this function's own
        // parameters may be gone. The editor's second argument is dropped; only the edited record
        // is passed on.
        EditHoroscopeDialog::open(std::move(stored), [onSave](const RadixHoroscopePtr& edited, bool) { onSave(edited); });
    };
}

// Gives the time of the last synchronisation as text, or the "never" wording when there is no key
// storage or no stored value. The stored number is divided by 1000 to get seconds. If the
// conversion throws an AppError, the result is an empty string and the label shows its caption
// alone.
std::string HomePage::lastSyncText() {
    // Before the first run the line says so rather than ending in nothing.
    if (!App::hasKeyStorage()) return Texts::get().lblSyncNever();
    const auto ms = App::keyStorage().getInt(AccountSync::LAST_SYNC_KEY);
    if (!ms) return Texts::get().lblSyncNever();
    try {
        return DateTimeExtension::YYMMDDHHmmss(HoroscopeRows::instantFromSeconds(*ms / 1000));
    } catch (const AppError& e) {
        std::cout << "Warning: the time of the last synchronisation cannot be read: " << e.what() << std::endl;
        return {};
    }
}

HomePage::HomePage(HomeHost& host) : host_(host) {
    set_name("home-page");
    // With horizontal scrolling off, the content's minimum width becomes the page's own, and so
    // limits how narrow the window can get. That is why ButtonFlow lowers its minimum.
    set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);

    logo_.set_name("home-logo");
    content_.set_valign(Gtk::ALIGN_CENTER);
    content_.set_halign(Gtk::ALIGN_FILL);
    content_.set_margin_start(20);
    content_.set_margin_end(20);
    content_.set_margin_top(32);
    content_.set_margin_bottom(24);
    content_.pack_start(logo_, false, false);
    content_.pack_start(search_, false, false);

    buttons_.set_name("home-buttons");
    buttons_.set_selection_mode(Gtk::SELECTION_NONE);
    buttons_.set_halign(Gtk::ALIGN_CENTER);
    buttons_.set_column_spacing(12);
    buttons_.set_row_spacing(12);
    // Side by side while they fit, else on further lines (fitButtons); they
    // never hold the window wider than one of them (ButtonFlow).
    buttons_.set_max_children_per_line(3);
    // Equal minimum and maximum fix the number of buttons in a line; fitButtons changes both
    // together to keep it so.
    buttons_.set_min_children_per_line(3);
    buttons_.set_homogeneous(false);
    struct B {
        Gtk::Button* button;
        const char* name;
        const char* icon;
    };
    for (const B& b : {B{&newHoroscope_, "home-new", "document-new-symbolic"}, B{&open_, "home-open", "document-open-symbolic"},
                       B{&transit_, "home-transit", "nb-transit-symbolic"}}) {
        b.button->set_name(b.name);
        b.button->get_style_context()->add_class("nb-raised");
        b.button->get_style_context()->add_class("nb-home-button");
        b.button->set_image_from_icon_name(b.icon, Gtk::ICON_SIZE_BUTTON);
        b.button->set_always_show_image(true);
        buttons_.add(*b.button);
    }
    content_.pack_start(buttons_, false, false);
    newHoroscope_.signal_clicked().connect(guarded("welcome new", [this] { host_.newHoroscope(); }));
    open_.signal_clicked().connect(guarded("welcome open", [] { HomeActions::run(HomeActions::get().openHoroscope); }));
    transit_.signal_clicked().connect(guarded("welcome transit", [] { HoroscopeManager::newTransit(); }));

    recent_.set_name("recent-block");
    recentIcon_.set_from_icon_name("document-open-recent-symbolic", Gtk::ICON_SIZE_BUTTON);
    recentIcon_.get_style_context()->add_class("nb-primary-text");
    recentTitle_.get_style_context()->add_class("nb-primary-text");
    recentTitle_.get_style_context()->add_class("nb-headline-h3");
    recentTitle_.set_xalign(0);
    toggle_.set_name("recent-toggle");
    toggle_.get_style_context()->add_class("nb-text-button");
    recentHeader_.pack_start(recentIcon_, false, false);
    recentHeader_.pack_start(recentTitle_, true, true);
    recentHeader_.pack_start(toggle_, false, false);
    recentHeader_.set_margin_start(12);
    recentHeader_.set_margin_bottom(4);
    recentList_.set_name("recent-list");
    hidden_.set_name("recent-hidden");
    hidden_.set_xalign(0);
    hidden_.set_margin_start(44);
    hidden_.get_style_context()->add_class("nb-disabled-text");
    recent_.pack_start(recentHeader_, false, false);
    recent_.pack_start(recentList_, false, false);
    recent_.pack_start(hidden_, false, false);
    // Keeps show_all_children() below from revealing this block while the recent list is empty;
    // showRecent() decides its visibility. It also means show_all never reaches the block's
    // children, so showRecent() has to show the header and the list itself.
    recent_.set_no_show_all(true);
    content_.pack_start(recent_, false, false);
    toggle_.signal_clicked().connect(guarded("recent toggle", [this] { toggleRecent(); }));

    footer_.set_name("home-footer");
    version_.set_name("home-version");
    sync_.set_name("home-last-sync");
    for (Gtk::Label* l : {&version_, &sync_}) {
        l->get_style_context()->add_class("nb-hint");
        l->get_style_context()->add_class("nb-footer-text");
    }
    version_.set_text(std::string("v") + kVersion);
    footer_.pack_start(version_, false, false);
    footer_.pack_end(sync_, false, false);
    footer_.set_margin_start(12);
    footer_.set_margin_end(12);
    footer_.set_margin_bottom(6);

    page_.pack_start(content_, true, true);
    page_.pack_end(footer_, false, false);
    add(page_);
    // The logo and the line count change size requests, which must not happen in the middle of an
    // allocation, so the work waits for the idle loop. The width is copied because the Allocation
    // reference only lasts for this call. track_obj drops the pending call if the page is
    // destroyed first.
    signal_size_allocate().connect([this](Gtk::Allocation& a) {
        const int width = a.get_width();
        Glib::signal_idle().connect_once(sigc::track_obj(guarded("welcome layout", [this, width] {
                                                             showLogo();
                                                             fitButtons(width);
                                                         }),
                                                         *this));
    });

    recentChanges_ = HoroscopeManager::onRecentListRefreshed([this](const bool&) { showRecent(); });
    locale_ = RefreshOn::follow("welcome page", [this] { refresh(); }, RefreshOn::LANGUAGE);
    theme_ = RefreshOn::follow(
        "welcome page logo",
        [this] {
            // A theme change leaves the width as it was, and showLogo() returns early on an equal
            // width. Zero is below its lower limit of 40, so the other file is certain to be
            // loaded.
            logoWidth_ = 0;
            showLogo();
        },
        RefreshOn::THEME);
    events_ = Events::on([this](const Event& e) {
        // Only the time line depends on a finished synchronisation here, so the rest of the page
        // is left alone.
        if (e.name == EventNames::SYNC_READY) sync_.set_text(Texts::get().lblLastSynchronized() + lastSyncText());
    });
    show_all_children();
    refresh();
}

// Sets the texts that depend on the language. The constructor leaves them blank and calls this at
// its end, so the first fill and a later language change take the same path. A new translated
// label belongs here, or it would keep its old language.
void HomePage::refresh() {
    const auto& t = Texts::get();
    newHoroscope_.set_label(t.btnNewHoroscope());
    open_.set_label(t.btnWelcomeOpen());
    transit_.set_label(t.btnCurrentTransit());
    recentTitle_.set_text(t.headRecentList());
    hidden_.set_text(t.lblRecentHidden());
    sync_.set_text(t.lblLastSynchronized() + lastSyncText());
    search_.refresh();
    showRecent();
}

void HomePage::showLogo() {
    // 40% of the window's width, at most 250 pixels.
    const int window = get_toplevel() ? get_toplevel()->get_allocated_width() : get_allocated_width();
    // A window of 500 gives 200 and one of 1000 gives 400, cut to 250. The floor of 40 covers a
    // page that has no real size yet.
    const int width = std::clamp(window * 2 / 5, 40, 250);
    // Layout passes come often, so the file is read again only when the width differs.
    if (width == logoWidth_) return;
    // Stored before loading, so a file that cannot be read is not tried again on each layout pass,
    // only after a change of width or theme.
    logoWidth_ = width;
    const std::string file = std::string("logo_") + (ThemeModeService::isDark() ? "dark" : "light") + ".svg";
    try {
        // The height of -1 leaves it unconstrained, so it follows from the width and the picture's
        // proportions.
        logo_.set(Gdk::Pixbuf::create_from_file((Paths::assetsDir() / "img" / file).string(), width, -1, true));
    } catch (const Glib::Error& e) {
        logo_.clear();
        std::cerr << "The logo cannot be read: " << e.what() << std::endl;
    }
}

void HomePage::ButtonFlow::get_preferred_width_vfunc(int& minimum, int& natural) const {
    // The base class computes its minimum for the current children per line, three at the start.
    // Left like that, the window could never become narrow enough for fitButtons to choose fewer.
    Gtk::FlowBox::get_preferred_width_vfunc(minimum, natural);
    // The least is one button: fitButtons puts fewer a line when the window narrows.
    int widest = 0;
    for (const Gtk::Widget* child : get_children()) {
        if (!child->get_visible()) continue;
        int m = 0, nat = 0;
        child->get_preferred_width(m, nat);
        widest = std::max(widest, m);
    }
    // Only the minimum is lowered; the natural width still asks for the full line. The min() keeps
    // the base value where that is already smaller.
    minimum = std::min(minimum, widest);
}

// Chooses three, two or one button a line for the page width. With natural widths 120, 100 and
// 140, needed is 360 + 3 * 18 = 414 and widest is 158. A page of 460 leaves 420 usable, enough for
// three; 400 leaves 360, which holds two (316); 340 leaves 300, so one.
void HomePage::fitButtons(int width) {
    // Side by side while they fit, else wrapped onto further lines.
    int needed = 0, widest = 0;
    for (Gtk::Button* b : {&newHoroscope_, &open_, &transit_}) {
        int minimum = 0, natural = 0;
        b->get_preferred_width(minimum, natural);
        // The 12 is the column spacing set in the constructor; the last button is charged for it
        // too, so the sum errs on the wide side.
        needed += natural + 12 + 6;
        widest = std::max(widest, natural + 18);
    }
    // The 40 is the content's start and end margins of 20 each.
    const int usable = width - 40;
    // Two a line are tested with twice the widest button, so the line fits whichever two buttons
    // share it.
    const unsigned perLine = usable >= needed ? 3 : (usable >= 2 * widest ? 2 : 1);
    if (buttons_.get_min_children_per_line() != perLine) {
        buttons_.set_min_children_per_line(perLine);
        buttons_.set_max_children_per_line(perLine);
    }
}

// Shared by the quick search and the recent tiles. Reading the record and handing it to
// HoroscopeManager are both inside the try, so a standard exception from either ends in a toast
// and doesn't reach the widget that called.
void HomePage::openStored(int id) {
    try {
        HoroscopeManager::open(RadixHoroscope::open(id));
    } catch (const std::exception& e) {
        // A library that cannot be read (damaged, gone): say why.
        std::cout << "The horoscope " << id << " cannot be opened: " << e.what() << std::endl;
        Toast::error(Texts::get().msgOpenFailed(e.what()));
    }
}

void HomePage::showRecent() {
    const auto& recent = HoroscopeManager::recent();
    recent_.set_visible(!recent.empty());
    // The old rows stay in the hidden block; they are replaced the next time the list has entries.
    if (recent.empty()) return;
    recentHeader_.show_all();
    const bool visible = App::settings.isRecentListVisible;
    toggle_.set_label(visible ? Texts::get().btnRecentHide() : Texts::get().btnRecentShow());
    // get_children() returns a separate vector, so removing children inside the loop doesn't
    // disturb the iteration.
    for (Gtk::Widget* child : recentList_.get_children()) recentList_.remove(*child);  // managed: destroyed
    for (std::size_t i = 0; i < recent.size(); ++i) {
        if (i > 0) {
            auto* line = Gtk::manage(new Gtk::Separator(Gtk::ORIENTATION_HORIZONTAL));
            line->get_style_context()->add_class("nb-divider");
            recentList_.pack_start(*line, false, false);
        }
        // The tap handler keeps just the number, not the horoscope, and reads the record afresh
        // when tapped. An entry without an id is opened as 0.
        const int id = recent[i]->id.value_or(0);
        auto* tile = Gtk::manage(new HoroscopeTile(
            *recent[i], {.trailingIcon = "document-open-symbolic", .onTap = [id] { openStored(id); }}));
        tile->set_name("recent-" + std::to_string(i));
        recentList_.pack_start(*tile, false, false);
    }
    recentList_.show_all();
    // Must follow show_all(), which also shows the list box itself and would undo the hiding. The
    // rows are built even when hidden, and the hint label takes their place.
    recentList_.set_visible(visible);
    hidden_.set_visible(!visible);
}

// Changes a copy and passes it whole to applySettings(). showRecent() reads App::settings, so it
// has to come after that call.
void HomePage::toggleRecent() {
    Settings settings = App::settings;
    settings.isRecentListVisible = !settings.isRecentListVisible;
    App::applySettings(settings);
    showRecent();
}

}  // namespace nb
