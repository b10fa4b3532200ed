/*
 * Lists a day's notebook entries under a heading and offers actions on them. refresh() empties
 * list_ and fills it again from the model, either with one row per entry or with a hint and a
 * button for adding one. Handlers pass clicks to the model, or, for the transit commands of a
 * row's menu, raise a frame request event. The handlers outlive the entries they were built from,
 * so they carry copies of the id and the moment instead of references into the model.
 */
#include "ui/pages/frames/notebook_page.h"

#include "controllers/frame_pages.h"
#include "controllers/main_controller.h"
#include "base/event_names.h"
#include "base/events.h"
#include "base/texts.h"
#include "ui/dialogs/notebook_entry_dialog.h"
#include "ui/guard.h"
#include "ui/layers/context_menu_layer.h"

namespace nb {

NotebookPage::NotebookPage() : ResultPage("notebook-page") {
    watch(model_);
    heading_.set_name("notebook.heading");
    heading_.get_style_context()->add_class("nb-headline-h2");
    heading_.set_xalign(0);
    heading_.set_margin_start(16);
    heading_.set_margin_top(16);
    heading_.set_margin_bottom(8);
    body_.pack_start(heading_, Gtk::PACK_SHRINK);
    list_.set_name("notebook.entries");
    body_.pack_start(list_, Gtk::PACK_SHRINK);
    // With no sideways scrolling, the content's minimum width becomes the pane's, so whatever goes
    // into list_ must be able to wrap or shrink.
    scroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroller_.add(body_);
    scroller_.set_vexpand(true);
    pack_start(scroller_, Gtk::PACK_EXPAND_WIDGET);
    show_all();
    refresh();
}

std::vector<Gtk::Widget*> NotebookPage::buildToolbar() {
    const auto& t = Texts::get();
    return {toolButton("notebook.new", "appointment-new-symbolic", t.btnNotebookNewEntry(), [this] { newEntry(); }),
            toolButton("notebook.today", "x-office-calendar-symbolic", t.btnNotebookToday(),
                       [this] { model_.showToday(); })};
}

void NotebookPage::shownInPane() {
    // The chart is asked for through afterFirstFrame() and not directly, so showing the page does
    // not wait for it.
    afterFirstFrame([this] { model_.showChart(); });
}

// Returns without waiting for an answer; the entry is added in the callback. Both the toolbar
// button and the button of an empty list end up here.
void NotebookPage::newEntry() {
    auto alive = std::weak_ptr<bool>(alive_);
    AbstractDialog::showFor<NotebookEntry>(std::make_shared<NotebookEntryDialog>(model_.proposedEntryDate()),
                                           [this, alive](std::optional<NotebookEntry> entry) {
                                               // The dialog can outlast the page, so alive is
                                               // tested before model_ is touched. An empty optional
                                               // means there is no entry to add, and nothing
                                               // happens.
                                               if (!alive.lock() || !entry) return;
                                               model_.addEntry(*entry);
                                           });
}

// Builds two separate buttons side by side, the entry itself and its menu, so a click on the menu
// does not also choose the entry. The entry's id goes into both widget names, which keeps rows
// with equal titles apart.
Gtk::Widget* NotebookPage::entryRow(const NotebookStore::Event& e) {
    auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 12));
    row->set_margin_start(16);
    row->set_margin_end(8);
    row->set_margin_top(8);
    row->set_margin_bottom(8);
    auto* tap = Gtk::manage(new Gtk::Button());
    tap->set_name("notebook.entry." + std::to_string(e.id));
    tap->set_relief(Gtk::RELIEF_NONE);
    tap->get_style_context()->add_class("nb-list-entry");
    tap->set_hexpand(true);
    auto* content = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 14));
    auto* time = Gtk::manage(new Gtk::Label(NotebookPageModel::timeText(e.start)));
    time->get_style_context()->add_class("nb-primary-text");
    time->get_style_context()->add_class("nb-notebook-time");
    time->set_valign(Gtk::ALIGN_START);
    auto* details = Gtk::manage(new Gtk::Label(e.title));
    details->set_xalign(0);
    details->set_line_wrap(true);
    // Breaks inside a word when it is too long for the line; otherwise a long unbroken title would
    // force the whole pane wider, since the scroller does not scroll sideways.
    details->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
    details->set_hexpand(true);
    content->pack_start(*time, Gtk::PACK_SHRINK);
    content->pack_start(*details, Gtk::PACK_EXPAND_WIDGET);
    tap->add(*content);
    // Copied because e refers to an entry held by the model, which may have been removed or moved
    // by the time a button is clicked.
    const DateTime moment = e.start;
    tap->signal_clicked().connect(guarded("notebook entry", [this, moment] { model_.showDayDetails(moment); }));
    auto* menu = Gtk::manage(new Gtk::Button());
    menu->set_name("notebook.entryMenu." + std::to_string(e.id));
    menu->set_relief(Gtk::RELIEF_NONE);
    menu->get_style_context()->add_class("nb-icon-button");
    menu->set_image_from_icon_name("view-more-symbolic", Gtk::ICON_SIZE_BUTTON);
    menu->set_valign(Gtk::ALIGN_CENTER);
    const int id = e.id;
    menu->signal_clicked().connect(guarded("notebook entry menu", [this, menu, id, moment] {
        const auto& t = Texts::get();
        // The royal transits and the transits of the entry's moment take the
        // side pane in the notebook's place.
        auto ask = [](const char* frame, std::string title, DateTime start) {
            // Returns the handler for one menu command, holding its own title and moment. frame
            // stays a bare pointer until the click turns it into a string, so it must point to
            // text that lasts, such as a constant.
            return [frame, title = std::move(title), start] {
                Events::trigger(EventNames::FRAME_REQUESTED, EventNames::FrameRequestedData{std::string(frame), title, start});
            };
        };
        // The label in the menu and the title handed to the requested frame are different texts:
        // the menuNotebook ones are shown here, the menuCalc ones travel with the event.
        ContextMenu::showAt(*menu, {{t.menuNotebookRoyalTransit(),
                                     ask(FrameIds::ROYAL_TRANSIT, t.menuCalcRoyalTransit(), moment), true,
                                     "notebook.menu.royalTransit"},
                                    {t.menuNotebookTransits(), ask(FrameIds::TRANSITS, t.menuCalcTransits(), moment),
                                     true, "notebook.menu.transits"},
                                    MenuEntry::separator(),
                                    {t.menuNotebookDelete(), [this, id] { model_.removeEntry(id); }, true,
                                     "notebook.menu.delete"}});
    }));
    row->pack_start(*tap, Gtk::PACK_EXPAND_WIDGET);
    row->pack_start(*menu, Gtk::PACK_SHRINK);
    return row;
}

void NotebookPage::refresh() {
    const auto& t = Texts::get();
    heading_.set_text(model_.heading());
    // The loop runs over a copy of the child list, so removing is allowed. The rows are managed
    // widgets, and taking them out of their container destroys them, so no pointer to a row may be
    // kept across a refresh.
    for (auto* child : list_.get_children()) list_.remove(*child);
    const auto& entries = model_.dayEntries();
    if (entries.empty()) {
        auto* none = Gtk::manage(new Gtk::Label(t.msgNotebookNoEntries()));
        none->set_name("notebook.none");
        none->set_xalign(0);
        none->get_style_context()->add_class("nb-hint");
        none->set_margin_start(16);
        none->set_margin_top(8);
        list_.pack_start(*none, Gtk::PACK_SHRINK);
        auto* add = Gtk::manage(new Gtk::Button(t.btnNotebookNewEntry()));
        add->set_name("notebook.newInList");
        add->get_style_context()->add_class("nb-text-button");
        add->set_halign(Gtk::ALIGN_START);
        add->set_margin_start(10);
        add->set_margin_top(8);
        add->signal_clicked().connect(guarded("notebook new entry", [this] { newEntry(); }));
        list_.pack_start(*add, Gtk::PACK_SHRINK);
    } else {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // A divider goes before each row but the first, so three entries get two lines and a
            // single entry gets none.
            if (i > 0) {
                auto* line = Gtk::manage(new Gtk::Separator(Gtk::ORIENTATION_HORIZONTAL));
                line->get_style_context()->add_class("nb-divider");
                line->set_margin_start(16);
                line->set_margin_end(16);
                list_.pack_start(*line, Gtk::PACK_SHRINK);
            }
            list_.pack_start(*entryRow(entries[i]), Gtk::PACK_SHRINK);
        }
    }
    // New GTK widgets start hidden, and the constructor's show_all() does not reach rows made
    // later, so each refresh has to show them.
    list_.show_all();
}

// Reads the model, not the labels on screen, but formats the time with the same timeText() as the
// rows, so both show it alike.
std::vector<std::string> NotebookPage::listedEntries() const {
    std::vector<std::string> out;
    for (const auto& e : model_.dayEntries()) out.push_back(NotebookPageModel::timeText(e.start) + " " + e.title);
    return out;
}

}  // namespace nb
