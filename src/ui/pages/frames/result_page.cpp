/*
 * Gives the result pages their shared machinery. Changes of a watched model and the notices
 * followed in the constructor both end in scheduleRefresh(), which queues one idle call of the
 * page's own refresh(). The packing and toolbar helpers serve to build a page, while exportSheet()
 * and choosePlace() answer later through callbacks. Those callbacks and the toolbar handlers hold
 * a weak reference to alive_, so they do nothing once the page is gone.
 */
#include "ui/pages/frames/result_page.h"

#include "controllers/result_page_model.h"
#include "models/app.h"
#include "base/texts.h"
#include "ui/dialogs/place_of_stay_dialog.h"
#include "ui/guard.h"
#include "ui/layers/toast_layer.h"
#include "ui/widgets/save_file_chooser.h"

namespace nb {

namespace {

// Drops the alpha byte and prints the rest in the form Pango reads: 0xFFFFC107 becomes "#FFC107".
std::string hex(Argb colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour & 0xFFFFFF));
    return text;
}

}  // namespace

ResultPage::ResultPage(const std::string& name) {
    set_name(name);
    busy_.set_name("page-busy");
    busy_.set_pulse_step(0.08);
    // Keeps a page's show_all() from revealing the bar; showBusy() makes it visible instead.
    busy_.set_no_show_all(true);
    busy_.set_margin_start(10);
    busy_.set_margin_end(10);
    busy_.set_margin_top(6);
    busy_.set_margin_bottom(6);
    refreshOn_ = RefreshOn::follow("result page", [this] { scheduleRefresh(); });
}

ResultPage::~ResultPage() {
    *alive_ = false;
    // The timer and the idle call both capture the bare page pointer, so neither may stay
    // connected after the page is destroyed.
    pulse_.disconnect();
    pendingRefresh_.disconnect();
}

void ResultPage::watch(ResultPageModel& model) {
    model.onChanged = [this] { scheduleRefresh(); };
    model.onError = [](const std::string& message) { Toast::error(message); };
}

void ResultPage::scheduleRefresh() {
    // A refresh already waiting covers later changes too, since refresh() reads the model when it
    // runs: three changes in one turn cost one rebuild.
    if (pendingRefresh_.connected()) return;
    pendingRefresh_ = Glib::signal_idle().connect([this] {
        guard("result page", [this] { refresh(); });
        // False removes the idle source after this one run, so the next change can queue a new
        // one.
        return false;
    });
}

void ResultPage::showBusy(bool busy) {
    busy_.set_visible(busy);
    // Pages call this on each refresh, so true can arrive many times during one calculation; the
    // connected() test keeps a second timer from starting beside the first and speeding up the
    // bar.
    if (busy && !pulse_.connected()) {
        busy_.pulse();
        pulse_ = Glib::signal_timeout().connect(
            [this] {
                busy_.pulse();
                return true;
            },
            100);
    } else if (!busy) {
        pulse_.disconnect();
    }
}

// Records the new language while reporting the change, so a second call with the same string
// answers false. Each page passes its own string and thus notices the change for itself.
bool ResultPage::languageChanged(std::string& seen) {
    if (seen == App::language) return false;
    seen = App::language;
    return true;
}

std::string ResultPage::glyphMarkup(const std::string& letters, int size, std::optional<Argb> colour) {
    // Pango counts this size in 1024ths of a point, so 18 points become 18432. The letters are
    // escaped because the result is parsed as markup.
    std::string span = "<span font_family=\"Nembra\" size=\"" + std::to_string(size * PANGO_SCALE) + "\"";
    if (colour) span += " foreground=\"" + hex(*colour) + "\"";
    return span + ">" + Glib::Markup::escape_text(letters).raw() + "</span>";
}

std::string ResultPage::aspectMarkup(Aspect aspect, int size) {
    const Settings& s = App::settings;
    std::optional<Argb> colour;
    if (s.useColorsOnTables) colour = s.colors.aspect(aspect);
    return glyphMarkup(toString(aspect), size, colour);
}

std::string ResultPage::nearCuspMarkup(const std::string& text) {
    return "<span weight=\"bold\" foreground=\"" + hex(AMBER) + "\">" + Glib::Markup::escape_text(text).raw() +
           "</span>";
}

void ResultPage::packScrollingBody(Gtk::ScrolledWindow& scroll, Gtk::Box& body,
                                   std::initializer_list<Gtk::Widget*> parts) {
    scroll.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroll.set_vexpand(true);
    body.set_margin_start(10);
    body.set_margin_end(10);
    body.set_margin_top(10);
    body.set_margin_bottom(10);
    for (Gtk::Widget* part : parts) body.pack_start(*part, Gtk::PACK_SHRINK);
    scroll.add(body);
    pack_start(scroll, Gtk::PACK_EXPAND_WIDGET);
}

void ResultPage::packTable(Gtk::Widget& table, const std::string& name, int marginTop) {
    table.set_name(name);
    table.set_margin_start(10);
    table.set_margin_end(10);
    table.set_margin_top(marginTop);
    table.set_vexpand(true);
    pack_start(table, Gtk::PACK_EXPAND_WIDGET);
}

Gtk::Button* ResultPage::toolButton(const std::string& name, const char* icon, const std::string& tooltip,
                                    std::function<void()> action) {
    auto* b = Gtk::manage(new Gtk::Button());
    b->set_name(name);
    b->set_relief(Gtk::RELIEF_NONE);
    b->set_focus_on_click(false);
    b->set_tooltip_text(tooltip);
    b->set_image_from_icon_name(icon, Gtk::ICON_SIZE_BUTTON);
    b->set_valign(Gtk::ALIGN_CENTER);
    b->get_style_context()->add_class("nb-toolbar-button");
    // The handler must hold a weak reference: a strong one would keep the flag alive, and
    // expired() would stay false after the page is gone.
    std::weak_ptr<bool> alive = alive_;
    b->signal_clicked().connect(guarded("page toolbar", [alive, action = std::move(action)] {
        if (alive.expired() || !action) return;
        action();
    }));
    b->show();
    return b;
}

Gtk::Widget* ResultPage::toolDivider() {
    auto* line = Gtk::manage(new Gtk::Separator(Gtk::ORIENTATION_VERTICAL));
    line->set_size_request(-1, 30);
    line->set_valign(Gtk::ALIGN_CENTER);
    line->set_margin_start(4);
    line->set_margin_end(4);
    line->get_style_context()->add_class("nb-divider");
    line->show();
    return line;
}

void ResultPage::exportSheet(const std::string& proposedName, std::function<void(const std::filesystem::path&)> write) {
    std::weak_ptr<bool> alive = alive_;
    SaveFileChooser::ask(*this, Texts::get().lblChooseOutputFile(), proposedName,
                         [alive, write = std::move(write)](std::optional<std::filesystem::path> path) {
                             // No path means that nothing was chosen. The pages' write functions
                             // capture the page itself, so they must not run after its
                             // destruction.
                             if (!path || alive.expired()) return;
                             guard("export", [&] { write(*path); });
                         });
}

void ResultPage::choosePlace(const GeoLocation& place, std::function<void(const GeoLocation&)> picked) {
    std::weak_ptr<bool> alive = alive_;
    PlaceOfStayDialog::ask(place, [alive, picked = std::move(picked)](const GeoLocation& l) {
        if (alive.expired()) return;
        guard("place of stay", [&] { picked(l); });
    });
}

}  // namespace nb
