// The open dialog's page: top row, the two views and the row actions.
#include "ui/pages/open_horoscope_page.h"

#include <gdk/gdkkeysyms.h>
#include <glibmm/main.h>

#include "controllers/library_edit.h"
#include "session/horoscope_manager.h"
#include "session/library_search.h"
#include "base/texts.h"
#include "models/radix_horoscope.h"
#include "ui/dialogs/alert.h"
#include "ui/dialogs/search_filters_dialog.h"
#include "ui/guard.h"
#include "ui/layers/toast_layer.h"
#include "ui/screens/home_actions.h"

namespace nb {

namespace {
// Gives a button the look shared by the top row. An empty icon name leaves the image alone: view_
// passes "" because its picture is viewIcon_, which showModel() changes with the view mode.
void flat(Gtk::Button& b, const std::string& name, const std::string& icon) {
    b.set_name(name);
    b.set_relief(Gtk::RELIEF_NONE);
    b.get_style_context()->add_class("nb-icon-button");
    if (!icon.empty()) b.set_image_from_icon_name(icon, Gtk::ICON_SIZE_BUTTON);
    b.set_valign(Gtk::ALIGN_CENTER);
}
}  // namespace

// Builds the page, connects the handlers and only then starts the model. The lambdas given to
// list_ and tags_ hold only this and touch the other members when they are called, not while the
// page is being built. Opening or leaving a tag is passed on to the model through
// setOpenTagList().
OpenHoroscopePage::OpenHoroscopePage(LibraryListing::Reader reader)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0),
      model_(std::move(reader)),
      list_(actions()),
      tags_(actions(), [this](std::optional<LibraryList> list) { model_.setOpenTagList(std::move(list)); }),
      viewMenu_(view_) {
    set_name("open-horoscope-page");
    flat(back_, "library-back", "go-previous-symbolic");
    flat(filter_, "library-filter", "nb-filter-symbolic");
    flat(view_, "library-view-mode", "");
    view_.set_image(viewIcon_);
    search_.set_name("library-search");
    search_.get_style_context()->add_class("nb-autocomplete");
    search_.set_icon_from_icon_name("system-search-symbolic", Gtk::ENTRY_ICON_PRIMARY);
    top_.pack_start(back_, false, false);
    hint_.set_name("library-search-hint");
    hint_.get_style_context()->add_class("nb-hint");
    hint_.set_halign(Gtk::ALIGN_START);
    hint_.set_valign(Gtk::ALIGN_CENTER);
    hint_.set_ellipsize(Pango::ELLIPSIZE_END);
    // The start margin moves the hint past the search icon inside the entry, so that it sits where
    // typed text would begin.
    hint_.set_margin_start(38);
    hint_.set_margin_end(16);
    searchBox_.add(search_);
    searchBox_.add_overlay(hint_);
    // The hint lies on top of the entry. Without the pass-through a click on its words would stop
    // at the label and not reach the field.
    searchBox_.set_overlay_pass_through(hint_, true);
    top_.pack_start(searchBox_, true, true);
    top_.pack_start(filter_, false, false);
    top_.pack_start(view_, false, false);
    top_.set_margin_start(8);
    top_.set_margin_end(8);
    top_.set_margin_top(8);
    top_.set_margin_bottom(8);
    pack_start(top_, false, false);

    spinner_.set_size_request(36, 36);
    spinner_.set_halign(Gtk::ALIGN_CENTER);
    spinner_.set_valign(Gtk::ALIGN_CENTER);
    spinner_.set_name("library-loading");
    body_.add(spinner_, "loading");
    // A failed read: what happened and where the library (and a damaged
    // one's copy) is, with nothing to open or edit.
    error_.set_name("library-error");
    error_.set_valign(Gtk::ALIGN_CENTER);
    error_.set_halign(Gtk::ALIGN_CENTER);
    error_.set_margin_start(24);
    error_.set_margin_end(24);
    errorIcon_.set_from_icon_name("dialog-error-symbolic", Gtk::ICON_SIZE_DIALOG);
    error_.pack_start(errorIcon_, false, false);
    errorTitle_.get_style_context()->add_class("nb-headline-h3");
    for (Gtk::Label* l : {&errorTitle_, &errorReason_, &errorLibrary_}) {
        l->set_line_wrap(true);
        l->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
        l->set_justify(Gtk::JUSTIFY_CENTER);
        l->set_max_width_chars(60);
        error_.pack_start(*l, false, false);
    }
    errorReason_.set_name("library-error-reason");
    errorLibrary_.set_name("library-error-file");
    errorLibrary_.set_selectable(true);  // the paths can be copied
    // This has to follow set_selectable(), which makes a label focusable. It keeps the paths out
    // of the Tab order while they can still be selected with the mouse.
    errorLibrary_.set_can_focus(false);
    errorLibrary_.get_style_context()->add_class("nb-hint");
    body_.add(error_, "error");
    body_.add(list_, "list");
    body_.add(tags_, "tags");
    body_.set_transition_type(Gtk::STACK_TRANSITION_TYPE_NONE);
    pack_start(body_, true, true);

    back_.signal_clicked().connect(guarded("library back", [this] { back(); }));
    filter_.signal_clicked().connect(guarded("library filters", [this] { showFilters(); }));
    view_.signal_clicked().connect(guarded("library view mode", [this] { showViewMenu(); }));
    // Each change of the text, typed or set by code, runs through here. The empty icon name takes
    // the clear button away, and the hint is visible just while the field is empty.
    search_.signal_changed().connect(guarded("library search", [this] {
        search_.set_icon_from_icon_name(search_.get_text().empty() ? "" : "edit-clear-symbolic",
                                        Gtk::ENTRY_ICON_SECONDARY);
        hint_.set_visible(search_.get_text().empty());
        model_.setSearchText(search_.get_text());
    }));
    // Setting the text emits the changed signal, so the handler above updates the icon, the hint
    // and the model; nothing more is needed here.
    search_.signal_icon_press().connect(guarded("library search clear", [this](Gtk::EntryIconPosition pos, const GdkEventButton*) {
        if (pos == Gtk::ENTRY_ICON_SECONDARY) search_.set_text("");
    }));
    // Connected with false, so it runs before the entry's own key handling; otherwise the entry
    // could use up Arrow Down first. Other keys return false and go on to the entry.
    search_.signal_key_press_event().connect(
        guardedEvent<GdkEventKey>("library search key", [this](GdkEventKey* e) {
            if (e->keyval != GDK_KEY_Down && e->keyval != GDK_KEY_KP_Down) return false;
            // A list of rows is on screen in the list view and also in the tag view while a tag is
            // open. With no tag open there is only the grid, which gets the focus on its first
            // focusable child.
            if (model_.viewMode() == ViewMode::list || tags_.openedTag()) {
                (model_.viewMode() == ViewMode::list ? list_ : tags_.list()).focusFirstRow();
            } else {
                tags_.grid().child_focus(Gtk::DIR_TAB_FORWARD);
            }
            return true;
        }),
        false);
    signal_key_press_event().connect(guardedEvent<GdkEventKey>("library key", [this](GdkEventKey* e) { return onKey(e); }),
                                     false);
    // Set before start(), so that no change reported from then on is missed.
    model_.onChanged = [this] { showModel(); };
    // Typing filters at once: the search field takes the focus when the
    // dialog appears.
    signal_map().connect([this] {
        // The focus is taken in an idle call, after the mapping has been dealt with. track_obj
        // ties the call to the page, so it does nothing if the page is destroyed first.
        Glib::signal_idle().connect_once(sigc::track_obj([this] { search_.grab_focus(); }, *this));
    });
    // A Gtk::Stack switches only to a child that is itself visible, so the children are shown
    // before showModel() chooses one of them.
    show_all_children();
    model_.start();
    refresh();
}

// Makes the set of row callbacks, once for the list view and once for the tag view, so that a row
// behaves alike in both. Select and open lead to the same method.
LibraryListView::Actions OpenHoroscopePage::actions() {
    return LibraryListView::Actions{
        .select = [this](const LibraryEntryPtr& h) { onSelected(h); },
        .edit = [this](const LibraryEntryPtr& h) { onEdit(h); },
        .open = [this](const LibraryEntryPtr& h) { onSelected(h); },
        .remove = [this](const LibraryEntryPtr& h) { onDelete(h); },
        .menu = [this](const LibraryEntryPtr& h, Gtk::Widget& canvas, double x, double y) {
            showRowMenu(h, canvas, x, y);
        },
    };
}

void OpenHoroscopePage::refresh() {
    const auto& t = Texts::get();
    back_.set_tooltip_text(t.tipBack());
    filter_.set_tooltip_text(t.tipSearchCriteria());
    view_.set_tooltip_text(t.tipViewMode());
    tags_.refresh();
    showModel();
}

// Brings the page in line with the model. The hint and the mode icon are set in every state; the
// body then takes the first case that fits: not loaded yet, failed, or one of the two views. The
// early returns leave the rows of the views as they were, and only the view on display gets the
// new rows.
void OpenHoroscopePage::showModel() {
    hint_.set_text(model_.hintText());
    viewIcon_.set_from_icon_name(model_.viewMode() == ViewMode::list ? "view-list-symbolic" : "nb-tag-symbolic",
                                 Gtk::ICON_SIZE_BUTTON);
    if (!model_.loadedOnce()) {
        spinner_.start();
        body_.set_visible_child(spinner_);
        return;
    }
    spinner_.stop();
    if (const auto& error = model_.loadError()) {
        const LibraryViews::ReadFailure failure = LibraryViews::readFailure(*error, DB::libraryStatus());
        errorTitle_.set_text(failure.title);
        errorReason_.set_text(failure.reason);
        errorLibrary_.set_text(failure.library);
        error_.show_all();
        body_.set_visible_child(error_);
        return;
    }
    if (model_.viewMode() == ViewMode::list) {
        list_.setHoroscopes(model_.shown());
        body_.set_visible_child(list_);
    } else {
        tags_.setHoroscopes(model_.shown());
        body_.set_visible_child(tags_);
    }
}

bool OpenHoroscopePage::onKey(GdkEventKey* e) {
    const bool ctrl = (e->state & GDK_CONTROL_MASK) != 0;
    // Caps Lock or Shift turns the key value into the capital letter, so both are compared.
    if (ctrl && (e->keyval == GDK_KEY_l || e->keyval == GDK_KEY_L)) {
        search_.grab_focus();
        return true;
    }
    return false;
}

// In the tag view the press goes to tags_ first, and a true result ends it there. With a tag open
// it therefore takes two presses to leave the dialog.
void OpenHoroscopePage::back() {
    if (model_.viewMode() == ViewMode::tags && tags_.handleBack()) return;
    if (onClose) onClose();
}

// An entry without an id has no record to load and is ignored. If loading or opening throws,
// onClose is not reached and the dialog stays open.
void OpenHoroscopePage::onSelected(const LibraryEntryPtr& h) {
    if (!h || !h->id) return;
    HoroscopeManager::open(RadixHoroscope::open(*h->id));
    if (onClose) onClose();
}

void OpenHoroscopePage::onEdit(const LibraryEntryPtr& h) {
    if (!h || !h->id) return;
    // Refused at once (with the open horoscope's name) rather than after
    // the user has typed.
    LibraryEdit::ensureEditable(*h->id);
    RadixHoroscopePtr stored = RadixHoroscope::open(*h->id);
    // A failing save is the editor's to show (Toast.error, the form kept
    // as typed); the list shows what is stored either way.
    HomeActions::run(HomeActions::get().editStoredHoroscope, stored, [this](RadixHoroscopePtr edited) {
        try {
            LibraryEdit::saveEdited(edited);
        } catch (...) {
            model_.refresh();
            // Thrown on so that the caller learns of the failure; swallowed here, a failed save
            // would look like a finished one.
            throw;
        }
        model_.refresh();
    });
}

void OpenHoroscopePage::onDelete(const LibraryEntryPtr& h) {
    if (!h || !h->id) return;
    // The answer arrives later through the callback, which therefore holds its own copies of the
    // id and the name.
    const int id = *h->id;
    const std::string name = h->name.empty() ? Texts::get().lblUnnamed() : h->name;
    confirm(Texts::get().askDeleteHoroscope(name), [this, id, name](bool yes) {
        if (!yes) return;
        // The error is caught here rather than passed on, so the list is read again whether or not
        // the deletion worked.
        try {
            LibraryEdit::remove(id);
            toast(Texts::get().msgHoroscopeDeleted(name));
        } catch (const std::exception& e) {
            Toast::error(e.what());
        }
        model_.refresh();
    });
}

void OpenHoroscopePage::showRowMenu(const LibraryEntryPtr& h, Gtk::Widget& canvas, double x, double y) {
    const auto& t = Texts::get();
    // The menu belongs to the widget it was made for. It is kept for further clicks on the same
    // canvas and made anew when the click comes from another one, as after a change between the
    // views.
    if (!rowMenu_ || rowMenuCanvas_ != &canvas) {
        rowMenu_ = std::make_unique<PopoverMenu>(canvas);
        rowMenuCanvas_ = &canvas;
    }
    rowMenu_->show({{t.menuLibraryOpen(), [this, h] { onSelected(h); }, "library-menu-open"},
                {t.menuLibraryEdit(), [this, h] { onEdit(h); }, "library-menu-edit"},
                {t.menuLibraryDelete(), [this, h] { onDelete(h); }, "library-menu-delete"}},
               Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
}

void OpenHoroscopePage::showViewMenu() {
    const auto& t = Texts::get();
    auto choose = [this](ViewMode mode) {
        return [this, mode] {
            // Coming from the list view, a tag left open earlier is closed first, so that the tag
            // view starts on its grid. Choosing the tag view while already in it leaves the open
            // tag alone.
            if (mode == ViewMode::tags && model_.viewMode() != ViewMode::tags) tags_.handleBack();
            model_.setViewMode(mode);
        };
    };
    viewMenu_.show(
        {{t.lblViewList(), choose(ViewMode::list), "library-view-list", model_.viewMode() == ViewMode::list},
         {t.lblViewTags(), choose(ViewMode::tags), "library-view-tags", model_.viewMode() == ViewMode::tags}});
}

void OpenHoroscopePage::showFilters() {
    // The dialog starts from the filters in force, and the set it hands back goes to the model,
    // whose onChanged redraws the page.
    SearchFiltersDialog::open(model_.filters(), [this](SearchFilters filters) { model_.applyFilters(std::move(filters)); });
}

}  // namespace nb
