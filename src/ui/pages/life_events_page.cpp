/*
 * Puts a navigation bar over a scrolling form and keeps both on the event selected in the model.
 * Opening, adding and deleting first change the model and then call refresh(), which updates the
 * arrows, refills the selector and refreshes the form. An edit in the form that affects the list
 * comes back as a call to fillSelector() alone. The bar has a wide and a narrow arrangement,
 * chosen from the window's width in an idle callback after allocation.
 */
#include "ui/pages/life_events_page.h"

#include <glibmm/main.h>
#include <glibmm/markup.h>
#include <gtkmm/cellrenderertext.h>

#include "controllers/widths.h"
#include "base/texts.h"
#include "ui/dialogs/alert.h"
#include "ui/guard.h"
#include "ui/layers/toast_layer.h"

namespace nb {

namespace {

struct EntryColumns : Gtk::TreeModelColumnRecord {
    Gtk::TreeModelColumn<Glib::ustring> markup;
    EntryColumns() { add(markup); }
};

// One shared record: the store is created from it and rows are addressed through it, and both must
// use the same column object. Being a local static, it is built at first use.
const EntryColumns& entryColumns() {
    static const EntryColumns columns;
    return columns;
}

void iconButton(Gtk::Button& b, const char* icon, const char* name) {
    b.set_image_from_icon_name(icon, Gtk::ICON_SIZE_BUTTON);
    b.set_relief(Gtk::RELIEF_NONE);
    b.set_name(name);
}

}  // namespace

// The form's change callback refills just the selector. A full refresh() here would rewrite the
// name field while the user is typing in it.
LifeEventsPage::LifeEventsPage(Args args)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0),
      model_({.lifeEvents = std::move(args.lifeEvents),
              .initialEvent = std::move(args.initialEvent),
              .location = std::move(args.location),
              .addNew = args.addNew}),
      onAdd_(std::move(args.onAdd)),
      onDelete_(std::move(args.onDelete)),
      form_(
          model_, [this] { fillSelector(); }, [](const std::string& message) { Toast::error(message); }) {
    newButton_.set_name("lifeEvents.new");
    newButton_.get_style_context()->add_class("nb-text-button");
    newButton_.set_image_from_icon_name("list-add-symbolic", Gtk::ICON_SIZE_BUTTON);
    // Without this, GTK may hide the icon of a button that also has a label, depending on its
    // settings.
    newButton_.set_always_show_image(true);
    iconButton(previous_, "go-previous-symbolic", "lifeEvents.previous");
    iconButton(next_, "go-next-symbolic", "lifeEvents.next");
    iconButton(delete_, "user-trash-symbolic", "lifeEvents.delete");

    entries_ = Gtk::ListStore::create(entryColumns());
    selector_.set_model(entries_);
    selector_.set_name("lifeEvents.selector");
    auto* cell = Gtk::manage(new Gtk::CellRendererText());
    cell->property_ellipsize() = Pango::ELLIPSIZE_END;
    selector_.pack_start(*cell, true);
    selector_.add_attribute(cell->property_markup(), entryColumns().markup);
    selector_.set_hexpand(true);

    navRow_.pack_start(previous_, Gtk::PACK_SHRINK);
    navRow_.pack_start(selector_, Gtk::PACK_EXPAND_WIDGET);
    navRow_.pack_start(next_, Gtk::PACK_SHRINK);
    navRow_.set_hexpand(true);
    topRow_.pack_start(newButton_, Gtk::PACK_SHRINK);
    header_.pack_start(topRow_, Gtk::PACK_SHRINK);
    header_.set_margin_start(8);
    header_.set_margin_end(8);
    header_.set_margin_top(4);
    header_.set_margin_bottom(4);
    // narrow_ is still empty, so this first call does not return early and gives the navigation
    // row and the delete button their first place.
    layOut(false);
    pack_start(header_, Gtk::PACK_SHRINK);
    pack_start(divider_, Gtk::PACK_SHRINK);
    scroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroller_.add(form_);
    scroller_.set_vexpand(true);
    pack_start(scroller_, Gtk::PACK_EXPAND_WIDGET);

    newButton_.signal_clicked().connect(guarded("new life event", [this] { addEvent(); }));
    delete_.signal_clicked().connect(guarded("delete life event", [this] { deleteEvent(); }));
    previous_.signal_clicked().connect(guarded("previous life event", [this] { open(model_.selectedIndex() - 1); }));
    next_.signal_clicked().connect(guarded("next life event", [this] { open(model_.selectedIndex() + 1); }));
    selector_.signal_changed().connect(guarded("life event choice", [this] {
        // Refilling the selector also raises this signal, and selecting_ keeps that from reopening
        // an event. The row number is -1 when nothing is selected, which must not reach open().
        if (!selecting_ && selector_.get_active_row_number() >= 0) open(selector_.get_active_row_number());
    }));

    // addNew is a plain bool and keeps its value although other fields of args were moved from.
    // The model was already told of it, so no second event is added here.
    if (args.addNew) {
        // The focus waits for the idle turn, as the page is not yet in a window while it is being
        // constructed. track_obj drops the call if the page is destroyed first.
        Glib::signal_idle().connect_once(sigc::track_obj([this] { form_.focusName(); }, *this));
        // This runs inside the constructor, so the owner's callback cannot yet use a pointer to
        // the finished page.
        if (onAdd_) onAdd_();
    }
    refresh();
}

void LifeEventsPage::open(int index) {
    model_.open(index);
    refresh();
}

void LifeEventsPage::addEvent() {
    model_.addNew();
    refresh();
    form_.focusName();
    if (onAdd_) onAdd_();
}

void LifeEventsPage::deleteEvent() {
    // The answer can arrive after the page is destroyed. The weak pointer is tested before
    // anything that needs `this` is touched.
    confirm(Texts::get().msgDeleteLifeEvent(), [this, alive = std::weak_ptr<bool>(alive_)](bool yes) {
        if (!yes || alive.expired()) return;
        model_.deleteSelected();
        refresh();
        if (onDelete_) onDelete_();
    });
}

void LifeEventsPage::fillSelector() {
    // Clearing and refilling the store and setting the active row all raise the selector's change
    // signal; the flag marks these as the page's own doing.
    selecting_ = true;
    entries_->clear();
    for (int i = 0; i < model_.count(); ++i) {
        const std::string name = model_.nameAt(i);
        auto row = *entries_->append();
        row[entryColumns().markup] = name.empty()
                                         ? "<i>" + Glib::Markup::escape_text(Texts::get().lblUnnamedLifeEvent()) + "</i>"
                                         : Glib::Markup::escape_text(name);
    }
    selector_.set_active(model_.selectedIndex());
    selecting_ = false;
}

void LifeEventsPage::refresh() {
    const auto& t = Texts::get();
    newButton_.set_label(t.btnNewLifeEvent());
    delete_.set_tooltip_text(t.tipDeleteLifeEvent());
    // With three events, the first (index 0) turns the back arrow off, and the last (index 2)
    // turns the forward arrow off, since 2 + 1 < 3 is false.
    previous_.set_sensitive(model_.selectedIndex() > 0);
    next_.set_sensitive(model_.selectedIndex() + 1 < model_.count());
    fillSelector();
    form_.refresh();
}

void LifeEventsPage::layOut(bool narrow) {
    if (narrow_ == narrow) return;
    narrow_ = narrow;
    // A GTK widget has one parent at a time, so both movable parts are taken out before they are
    // packed again. They are members, so removal does not destroy them.
    if (navRow_.get_parent()) navRow_.get_parent()->remove(navRow_);
    if (delete_.get_parent()) delete_.get_parent()->remove(delete_);
    if (narrow) {
        // Delete beside "New event", the navigation on a line of its own.
        topRow_.pack_start(delete_, Gtk::PACK_SHRINK);
        header_.pack_start(navRow_, Gtk::PACK_SHRINK);
    } else {
        // The packing order sets the wide bar's order: new event, navigation taking the spare
        // width, then delete.
        topRow_.pack_start(navRow_, Gtk::PACK_EXPAND_WIDGET);
        topRow_.pack_start(delete_, Gtk::PACK_SHRINK);
    }
    form_.setNarrow(narrow);
    // Only the header is shown again; the form has changed its orientation but not its children.
    header_.show_all();
}

void LifeEventsPage::on_size_allocate(Gtk::Allocation& allocation) {
    Gtk::Box::on_size_allocate(allocation);
    // Several allocations before the idle turn lead to one layout pass.
    if (layoutPending_) return;
    layoutPending_ = true;
    // Never change the layout inside an allocation.
    Glib::signal_idle().connect_once(sigc::track_obj(
        [this] {
            // Cleared before the layout, so that an allocation caused by the change itself can ask
            // for another pass. That pass ends in layOut()'s early return when the arrangement is
            // still right.
            layoutPending_ = false;
            guard("life event layout", [&] {
                Gtk::Widget* top = get_toplevel();
                // The window's width decides, not the page's own. Without a real toplevel above
                // it, the page falls back to its own allocated width.
                const int width = top && top->get_is_toplevel() ? top->get_allocated_width() : get_allocated_width();
                layOut(Widths::isNarrow(width));
            });
        },
        *this));
}

}  // namespace nb
