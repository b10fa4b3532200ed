/*
 * Builds the page around one note model, which the session owns and the toolbar and text view
 * share. Toolbar commands and glyph buttons change the model, then the toolbar shows the new state
 * and the text gets the focus back. A link takes a round trip: askLink() stores the range and
 * hands the current address to the owner, whose answer comes through setLink() or keepLink(), and
 * both restore that range first.
 */
#include "ui/pages/notes_page.h"

#include <gtkmm/separator.h>

#include "base/texts.h"
#include "models/radix_horoscope.h"
#include "ui/guard.h"
#include "ui/layers/toast_layer.h"

namespace nb {

// session_ is declared before toolbar_ and editor_, so the model they take exists when they are
// built and outlives them.
NotesPage::NotesPage(std::shared_ptr<RadixHoroscope> horoscope)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0),
      session_(std::make_unique<NotesSession>(std::move(horoscope))),
      toolbar_(session_->model()),
      editor_(session_->model()) {
    set_name("notes-page");
    // Title bar: back, and the horoscope's name.
    back_.set_name("notes.back");
    back_.set_relief(Gtk::RELIEF_NONE);
    back_.get_style_context()->add_class("nb-icon-button");
    back_.set_image_from_icon_name("go-previous-symbolic", Gtk::ICON_SIZE_BUTTON);
    back_.set_focus_on_click(false);
    title_.set_name("notes.title");
    title_.get_style_context()->add_class("nb-dialog-title");
    title_.set_ellipsize(Pango::ELLIPSIZE_END);
    title_.set_xalign(0);
    title_.set_hexpand(true);
    titleBar_.set_margin_start(8);
    titleBar_.set_margin_end(12);
    titleBar_.set_margin_top(8);
    titleBar_.set_margin_bottom(4);
    titleBar_.pack_start(back_, Gtk::PACK_SHRINK);
    titleBar_.pack_start(title_, Gtk::PACK_EXPAND_WIDGET);
    pack_start(titleBar_, Gtk::PACK_SHRINK);

    toolbar_.set_margin_start(8);
    toolbar_.set_margin_end(8);
    pack_start(toolbar_, Gtk::PACK_SHRINK);
    auto* line = Gtk::manage(new Gtk::Separator(Gtk::ORIENTATION_HORIZONTAL));
    line->get_style_context()->add_class("nb-divider");
    line->set_margin_start(8);
    line->set_margin_end(8);
    pack_start(*line, Gtk::PACK_SHRINK);
    glyphs_.set_margin_start(8);
    glyphs_.set_margin_end(8);
    pack_start(glyphs_, Gtk::PACK_SHRINK);
    auto* line2 = Gtk::manage(new Gtk::Separator(Gtk::ORIENTATION_HORIZONTAL));
    line2->get_style_context()->add_class("nb-divider");
    pack_start(*line2, Gtk::PACK_SHRINK);

    scroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroller_.add(editor_);
    scroller_.set_vexpand(true);
    pack_start(scroller_, Gtk::PACK_EXPAND_WIDGET);

    back_.signal_clicked().connect(guarded("notes back", [this] {
        if (onBack) onBack();
    }));
    toolbar_.onCommand = [this] { focusEditor(); };
    toolbar_.onLink = [this] { askLink(); };
    // A glyph does not pass through the toolbar's command(), so the toolbar state and the focus
    // are brought up to date here.
    glyphs_.onGlyph = [this](const std::string& letter) {
        model().insertGlyph(letter);
        toolbar_.showState();
        focusEditor();
    };
    model().onSelectionChanged = [this] { toolbar_.showState(); };
    // The views that rebuild on the announced change may take the focus.
    session_->onAnnounced = [this] { frameTasks_.afterNextFrame([this] { focusEditor(); }); };
    // The page is not mapped while it is being constructed, and focusEditor() would do nothing, so
    // the first focus waits for a frame.
    frameTasks_.afterNextFrame([this] { focusEditor(); });
    refresh();
}

void NotesPage::focusEditor() {
    if (get_mapped()) editor_.grab_focus();
}

void NotesPage::askLink() {
    NoteEditorModel& m = model();
    if (!m.hasSelection()) {
        // With no selection, the link run around the caret is used; an empty run means there is no
        // link there to edit.
        const auto [start, end] = m.runAt(m.caret(), NoteAttr::LINK);
        if (start == end) {
            Toast::info(Texts::get().msgNotesSelectForLink());
            return;
        }
        m.setSelection(start, end);
        editor_.showSelection();
    }
    // Anchor and caret are stored unsorted, so a selection made backwards comes back in the same
    // direction.
    linkRange_ = {m.anchor(), m.caret()};
    const auto a = m.formatAtSelection();
    auto it = a.find(NoteAttr::LINK);
    if (onAskLink) onAskLink(it == a.end() ? std::string() : it->second);
}

void NotesPage::restoreLinkRange() {
    model().setSelection(linkRange_.first, linkRange_.second);
    editor_.showSelection();
}

void NotesPage::setLink(const std::optional<std::string>& address) {
    restoreLinkRange();
    // An empty range, such as the initial {0, 0}, formats nothing.
    if (model().hasSelection()) model().format(NoteAttr::LINK, address);
    toolbar_.showState();
    focusEditor();
}

void NotesPage::keepLink() {
    restoreLinkRange();
    focusEditor();
}

void NotesPage::refresh() {
    const auto& h = session_->horoscope();
    title_.set_text(h ? h->name : "");
    back_.set_tooltip_text(Texts::get().tipNotesBack());
    toolbar_.refresh();
    glyphs_.refresh();
}

}  // namespace nb
