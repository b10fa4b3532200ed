#include "ui/pages/frames/aspect_patterns_page.h"

#include "controllers/astrogram_controller.h"
#include "base/event_names.h"
#include "base/events.h"
#include "base/texts.h"
#include "ui/guard.h"
#include "ui/themes/theme_mode_service.h"

namespace nb {

namespace {

// The selected row's text stands out in weight; it is white where the
// selection is dark enough to carry it (the dark theme) and keeps the text
// colour on the light theme's pale selection, where white could not be read.
std::string rowText(const std::string& markup, bool selected) {
    if (!selected) return markup;
    const std::string colour = ThemeModeService::isDark() ? " foreground=\"#FFFFFF\"" : "";
    return "<span" + colour + " weight=\"500\">" + markup + "</span>";
}

}  // namespace

AspectPatternsPage::AspectPatternsPage()
    : ResultPage("aspect-patterns-page"), table_(columns(), {.frozenFirstColumn = false, .minWidth = 300}) {
    watch(model_);
    table_.set_name("aspect-patterns-table");
    table_.set_margin_start(10);
    table_.set_margin_end(10);
    table_.set_margin_top(10);
    table_.set_vexpand(true);
    area_.set_name("aspect-patterns-area");
    area_.add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK);
    area_.add(table_);
    pack_start(area_, Gtk::PACK_EXPAND_WIDGET);

    table_.signalRowActivated().connect(guarded("pattern row", [this](int row) {
        rowTapped_ = true;
        model_.tapRow(row);
    }));
    // A release anywhere on the page: after the table has told of a tap on
    // a row (its own idle turn comes first), a tap beside the rows clears.
    area_.signal_button_press_event().connect(
        [this](GdkEventButton*) {
            rowTapped_ = false;
            return false;
        },
        false);
    area_.signal_button_release_event().connect(
        guardedEvent<GdkEventButton>("patterns area",
                                     [this](GdkEventButton* e) {
                                         if (e->button != 1) return false;
                                         std::weak_ptr<bool> alive = alive_;
                                         Glib::signal_idle().connect_once([this, alive] {
                                             if (alive.expired() || rowTapped_) return;
                                             guard("patterns area", [this] { model_.tapOutside(); });
                                         });
                                         return false;
                                     }),
        false);
    show_all();
    refresh();
}

std::vector<DataColumn> AspectPatternsPage::columns() const {
    const auto& t = Texts::get();
    return {{.title = t.colPatternName(), .minWidth = 150, .xalign = 0.5f},
            {.title = t.colPagePlanets(), .minWidth = 120, .xalign = 0.5f}};
}

void AspectPatternsPage::refresh() {
    if (languageChanged(columnsLanguage_)) table_.setColumns(columns());
    const auto selected = model_.selected();
    std::vector<DataRow> rows;
    int index = 0;
    for (const auto& r : model_.rows()) {
        const bool on = selected && *selected == index;
        const std::string glyphs = "<span font_family=\"Nembra\" size=\"" + std::to_string(16 * PANGO_SCALE) +
                                   "\" letter_spacing=\"" + std::to_string(2 * PANGO_SCALE) + "\">" +
                                   Glib::Markup::escape_text(r.planets).raw() + "</span>";
        rows.push_back({{DataCell::withMarkup(rowText(Glib::Markup::escape_text(r.name).raw(), on)),
                         DataCell::withMarkup(rowText(glyphs, on)).named("pattern-planets-" + std::to_string(index))}});
        ++index;
    }
    table_.setRows(std::move(rows));
    table_.setSelectedRow(selected);
}

void AspectPatternsPage::shownInPane() {
    afterFirstFrame([] { AstrogramController::publishChange(); });
}

}  // namespace nb
