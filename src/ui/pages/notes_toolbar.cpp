/*
 * Shows the formatting at the selection as buttons and combo boxes and turns their use into calls
 * on the note model. Formatting, indent, undo and redo run through command(), which changes the
 * model, redraws the controls from it and then calls onCommand; the link button only calls onLink.
 * While showState() or refresh() sets the controls, showing_ is true, so the signals this raises
 * are not taken for user input. The glyph bar is separate: it knows no model and reports the
 * letter pressed through onGlyph.
 */
#include "ui/pages/notes_toolbar.h"

#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/separator.h>

#include "base/texts.h"
#include "ui/guard.h"

namespace nb {

namespace {

// Keeps a control from taking the keyboard focus by click or Tab, so the text view keeps it while
// the user formats.
void noFocus(Gtk::Widget& w) {
    w.set_can_focus(false);
    w.set_focus_on_click(false);
}

// Keeps an absent attribute (nullopt) apart from one that is present with an empty value.
std::optional<std::string> valueOf(const NoteAttributes& a, const char* key) {
    auto it = a.find(key);
    if (it == a.end()) return std::nullopt;
    return it->second;
}

// Shares its index with kAlignValues: entry 2 is the right-aligned icon and the value "right".
// Left is the empty value, meaning no attribute at all.
const char* kAlignIcons[] = {"format-justify-left-symbolic", "format-justify-center-symbolic",
                             "format-justify-right-symbolic", "format-justify-fill-symbolic"};
const char* kAlignValues[] = {"", "center", "right", "justify"};
// In the row order of the size combo as refresh() fills it. Row 1, normal, is empty and stands for
// no size attribute.
const char* kSizes[] = {"small", "", "large", "huge"};

}  // namespace

// The rows of the line height combo by index; the empty first one stands for no attribute and gets
// a translated label in refresh().
const std::vector<std::string>& NotesToolbar::lineHeights() {
    static const std::vector<std::string> k{"", "1.15", "1.5", "2", "2.5"};
    return k;
}

NotesToolbar::NotesToolbar(NoteEditorModel& model) : WrapBox(0, 2), model_(model) {
    set_name("notes.toolbar");
    get_style_context()->add_class("nb-notes-toolbar");

    // 1: paragraph style
    Gtk::Box& g1 = group();
    paragraph_.set_name("notes.paragraph");
    noFocus(paragraph_);
    g1.pack_start(paragraph_, Gtk::PACK_SHRINK);
    paragraph_.signal_changed().connect(guarded("notes paragraph", [this] {
        // Setting the row from code also emits this signal; without the check, showing the state
        // would format the text again.
        if (showing_) return;
        const int i = paragraph_.get_active_row_number();
        if (i < 0) return;
        // The row number is the heading level: row 2 sets "2", and row 0, normal text, removes the
        // attribute.
        command([&] { model_.format(NoteAttr::HEADER, i == 0 ? std::nullopt : std::optional(std::to_string(i))); });
    }));

    // 2: size, bold, italic, underline, strike, alignment, clear
    Gtk::Box& g2 = group();
    size_.set_name("notes.size");
    noFocus(size_);
    g2.pack_start(size_, Gtk::PACK_SHRINK);
    size_.signal_changed().connect(guarded("notes size", [this] {
        if (showing_) return;
        const int i = size_.get_active_row_number();
        if (i < 0) return;
        // Row 3 gives "huge"; row 1 gives an empty string, which becomes nullopt and removes the
        // size.
        const std::string v = kSizes[i];
        command([&] { model_.format(NoteAttr::SIZE, v.empty() ? std::nullopt : std::optional(v)); });
    }));
    g2.pack_start(iconToggle(NoteAttr::BOLD, "notes.bold", "format-text-bold-symbolic"), Gtk::PACK_SHRINK);
    g2.pack_start(iconToggle(NoteAttr::ITALIC, "notes.italic", "format-text-italic-symbolic"), Gtk::PACK_SHRINK);
    g2.pack_start(iconToggle(NoteAttr::UNDERLINE, "notes.underline", "format-text-underline-symbolic"), Gtk::PACK_SHRINK);
    g2.pack_start(iconToggle(NoteAttr::STRIKE, "notes.strike", "format-text-strikethrough-symbolic"), Gtk::PACK_SHRINK);
    for (const char* attr : {NoteAttr::BOLD, NoteAttr::ITALIC, NoteAttr::UNDERLINE, NoteAttr::STRIKE}) {
        std::string name = attr;
        // The button has already flipped when this runs, but its new state is ignored: the model
        // decides whether the attribute goes on or off, and showState() then sets the button to
        // match.
        toggle(name).signal_toggled().connect(guarded("notes toggle", [this, name] {
            if (!showing_) command([&] { model_.toggle(name); });
        }));
    }
    align_.set_name("notes.align");
    noFocus(align_);
    align_.get_style_context()->add_class("nb-icon-button");
    align_.set_relief(Gtk::RELIEF_NONE);
    align_.set_image_from_icon_name(kAlignIcons[0], Gtk::ICON_SIZE_BUTTON);
    align_.set_popover(alignMenu_);
    alignItems_.set_margin_top(4);
    alignItems_.set_margin_bottom(4);
    for (int i = 0; i < 4; ++i) {
        auto* b = Gtk::manage(new Gtk::Button());
        // The left entry has an empty value, so its widget name is spelled out here.
        b->set_name(std::string("notes.align.") + (i == 0 ? "left" : kAlignValues[i]));
        b->set_relief(Gtk::RELIEF_NONE);
        b->set_image_from_icon_name(kAlignIcons[i], Gtk::ICON_SIZE_BUTTON);
        // refresh() gives these buttons a label, and GTK may hide the image of a labelled button
        // unless it is told to show it.
        b->set_always_show_image(true);
        b->set_halign(Gtk::ALIGN_FILL);
        noFocus(*b);
        const std::string value = kAlignValues[i];
        b->signal_clicked().connect(guarded("notes align", [this, value] {
            alignMenu_.popdown();
            setAlign(value.empty() ? std::nullopt : std::optional(value));
        }));
        alignButtons_.push_back(b);
        alignItems_.pack_start(*b, Gtk::PACK_SHRINK);
    }
    // A popover's content is not reached by a show_all() on the toolbar, so it is shown here.
    alignItems_.show_all();
    alignMenu_.add(alignItems_);
    g2.pack_start(align_, Gtk::PACK_SHRINK);
    g2.pack_start(iconButton("notes.clear", "edit-clear-all-symbolic"), Gtk::PACK_SHRINK);
    // button() finds only what iconButton() has already registered, so the button must be created
    // before it is connected.
    button("notes.clear").signal_clicked().connect(guarded("notes clear", [this] { command([&] { model_.clearFormat(); }); }));

    // 3: lists
    Gtk::Box& g3 = group();
    g3.pack_start(iconToggle("list:ordered", "notes.orderedList", "view-list-ordered-symbolic"), Gtk::PACK_SHRINK);
    g3.pack_start(iconToggle("list:bullet", "notes.bulletList", "view-list-bullet-symbolic"), Gtk::PACK_SHRINK);
    for (const char* kind : {"ordered", "bullet"}) {
        std::string k = kind;
        toggle("list:" + k).signal_toggled().connect(guarded("notes list", [this, k] {
            if (showing_) return;
            // Both list kinds are values of one attribute, so they exclude each other. The first
            // selected line decides: on a bullet line the ordered button finds "bullet", sets
            // "ordered", and showState() releases the bullet button; pressing bullet instead
            // removes the list.
            const auto now = valueOf(model_.lineAttributesAt(model_.selectionStart()), NoteAttr::LIST);
            command([&] { model_.format(NoteAttr::LIST, now == k ? std::nullopt : std::optional(k)); });
        }));
    }

    // 4: link, block quote
    Gtk::Box& g4 = group();
    g4.pack_start(iconButton("notes.link", "insert-link-symbolic"), Gtk::PACK_SHRINK);
    button("notes.link").signal_clicked().connect(guarded("notes link", [this] {
        if (onLink) onLink();
    }));
    // The empty icon name leaves the button without a child, so the quote mark label can be added
    // to it.
    auto& quote = iconToggle(NoteAttr::BLOCKQUOTE, "notes.quote", "");
    auto* quoteLabel = Gtk::manage(new Gtk::Label("\u201D"));
    quoteLabel->get_style_context()->add_class("nb-notes-quote-mark");
    quote.add(*quoteLabel);
    g4.pack_start(quote, Gtk::PACK_SHRINK);
    quote.signal_toggled().connect(guarded("notes quote", [this] {
        if (showing_) return;
        // Read from the model, since the button has already changed. If the first selected line is
        // a quote, the whole command removes the attribute, otherwise it sets it.
        const bool on = model_.lineAttributesAt(model_.selectionStart()).count(NoteAttr::BLOCKQUOTE) > 0;
        command([&] { model_.format(NoteAttr::BLOCKQUOTE, on ? std::nullopt : std::optional<std::string>(NoteAttr::YES)); });
    }));

    // 5: line height
    Gtk::Box& g5 = group();
    lineHeight_.set_name("notes.lineHeight");
    noFocus(lineHeight_);
    g5.pack_start(lineHeight_, Gtk::PACK_SHRINK);
    lineHeight_.signal_changed().connect(guarded("notes line height", [this] {
        if (showing_) return;
        const int i = lineHeight_.get_active_row_number();
        if (i < 0) return;
        // Row 2 gives "1.5"; row 0 gives an empty string and so removes the attribute.
        const std::string v = lineHeights()[static_cast<std::size_t>(i)];
        command([&] { model_.format(NoteAttr::LINE_HEIGHT, v.empty() ? std::nullopt : std::optional(v)); });
    }));

    // 6: indent
    Gtk::Box& g6 = group();
    g6.pack_start(iconButton("notes.indentMore", "format-indent-more-symbolic"), Gtk::PACK_SHRINK);
    g6.pack_start(iconButton("notes.indentLess", "format-indent-less-symbolic"), Gtk::PACK_SHRINK);
    button("notes.indentMore").signal_clicked().connect(guarded("notes indent", [this] { command([&] { model_.changeIndent(+1); }); }));
    button("notes.indentLess").signal_clicked().connect(guarded("notes outdent", [this] { command([&] { model_.changeIndent(-1); }); }));

    // 7, 8: undo, redo
    group().pack_start(iconButton("notes.undo", "edit-undo-symbolic"), Gtk::PACK_SHRINK);
    Gtk::Box& g8 = group();
    g8.pack_start(iconButton("notes.redo", "edit-redo-symbolic"), Gtk::PACK_SHRINK);
    button("notes.undo").signal_clicked().connect(guarded("notes undo", [this] { command([&] { model_.undo(); }); }));
    button("notes.redo").signal_clicked().connect(guarded("notes redo", [this] { command([&] { model_.redo(); }); }));

    // The dividers: after every group but the last.
    for (std::size_t i = 0; i + 1 < groups_.size(); ++i) {
        Gtk::Box* box = groups_[i];
        auto* divider = Gtk::manage(new Gtk::Separator(Gtk::ORIENTATION_VERTICAL));
        divider->set_size_request(-1, 30);
        divider->set_valign(Gtk::ALIGN_CENTER);
        divider->set_margin_start(4);
        divider->set_margin_end(4);
        box->pack_start(*divider, Gtk::PACK_SHRINK);
    }
    // Has to come after all controls are made: it looks up toggles and buttons by key, and a
    // missing one throws.
    refresh();
    showState();
}

// The box is managed by its container; groups_ only keeps a pointer, in display order, for placing
// the dividers.
Gtk::Box& NotesToolbar::group() {
    auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0));
    box->set_valign(Gtk::ALIGN_CENTER);
    append(*box);
    groups_.push_back(box);
    return *box;
}

// Creates a button and registers it under its widget name, by which button() finds it later. An
// empty icon name leaves it without an image.
Gtk::Button& NotesToolbar::iconButton(const std::string& name, const std::string& icon) {
    auto* b = Gtk::manage(new Gtk::Button());
    b->set_name(name);
    b->set_relief(Gtk::RELIEF_NONE);
    b->get_style_context()->add_class("nb-icon-button");
    if (!icon.empty()) b->set_image_from_icon_name(icon, Gtk::ICON_SIZE_BUTTON);
    noFocus(*b);
    buttons_.emplace_back(name, b);
    return *b;
}

// Unlike iconButton(), it registers the toggle under the attribute and not the widget name,
// because showState() compares that key with the model. The list toggles use "list:" plus the
// kind, as they share one attribute.
Gtk::ToggleButton& NotesToolbar::iconToggle(const std::string& attribute, const std::string& name,
                                            const std::string& icon) {
    auto* b = Gtk::manage(new Gtk::ToggleButton());
    b->set_name(name);
    b->set_relief(Gtk::RELIEF_NONE);
    b->get_style_context()->add_class("nb-icon-button");
    b->get_style_context()->add_class("nb-notes-toggle");
    if (!icon.empty()) b->set_image_from_icon_name(icon, Gtk::ICON_SIZE_BUTTON);
    noFocus(*b);
    toggles_.emplace_back(attribute, b);
    return *b;
}

// Throws std::out_of_range for a key that was never registered, as button() does, so a renamed key
// must be changed at every lookup too.
Gtk::ToggleButton& NotesToolbar::toggle(const std::string& attribute) {
    for (auto& [a, b] : toggles_) {
        if (a == attribute) return *b;
    }
    throw std::out_of_range("no toggle " + attribute);
}

Gtk::Button& NotesToolbar::button(const std::string& name) {
    for (auto& [n, b] : buttons_) {
        if (n == name) return *b;
    }
    throw std::out_of_range("no button " + name);
}

// The order matters: the controls are redrawn from the changed model, which also corrects a toggle
// that GTK flipped by itself, and only then is the owner told, so it finds the toolbar up to date.
void NotesToolbar::command(const std::function<void()>& action) {
    action();
    showState();
    if (onCommand) onCommand();
}

void NotesToolbar::setAlign(const std::optional<std::string>& value) {
    command([&] { model_.format(NoteAttr::ALIGN, value); });
}

// Reads the formatting once and sets each control only where it differs. It clears showing_ at its
// end whatever the flag was before, so it must not be called in the middle of another stretch that
// relies on the flag.
void NotesToolbar::showState() {
    showing_ = true;
    const NoteAttributes f = model_.formatAtSelection();
    for (auto& [attribute, b] : toggles_) {
        bool on = false;
        // For "list:ordered" the part after the five-character prefix, "ordered", must equal the
        // list value; other toggles are on as soon as their attribute is present.
        if (attribute.rfind("list:", 0) == 0) on = valueOf(f, NoteAttr::LIST) == attribute.substr(5);
        else on = f.count(attribute) > 0;
        if (b->get_active() != on) b->set_active(on);
    }
    const auto header = valueOf(f, NoteAttr::HEADER);
    int p = 0;
    // No header selects row 0 and "2" selects row 2. Other values give -1, which leaves the combo
    // without a selection; testing them first also keeps std::stoi from throwing on text that is
    // no number.
    if (header) p = (*header == "1" || *header == "2" || *header == "3") ? std::stoi(*header) : -1;
    if (paragraph_.get_active_row_number() != p) paragraph_.set_active(p);
    const auto size = valueOf(f, NoteAttr::SIZE).value_or("");
    // A missing size was turned into an empty string, which matches row 1, normal. A value not in
    // the table stays at -1 and shows no row.
    int s = -1;
    for (int i = 0; i < 4; ++i) {
        if (size == kSizes[i]) s = i;
    }
    if (size_.get_active_row_number() != s) size_.set_active(s);
    const auto lh = valueOf(f, NoteAttr::LINE_HEIGHT).value_or("");
    int l = -1;
    for (std::size_t i = 0; i < lineHeights().size(); ++i) {
        if (lh == lineHeights()[i]) l = static_cast<int>(i);
    }
    if (lineHeight_.get_active_row_number() != l) lineHeight_.set_active(l);
    const auto align = valueOf(f, NoteAttr::ALIGN).value_or("");
    // Unlike the combos, the alignment button must show some icon, so an unknown value falls back
    // to left.
    int a = 0;
    for (int i = 0; i < 4; ++i) {
        if (align == kAlignValues[i]) a = i;
    }
    align_.set_image_from_icon_name(kAlignIcons[a], Gtk::ICON_SIZE_BUTTON);
    button("notes.undo").set_sensitive(model_.canUndo());
    button("notes.redo").set_sensitive(model_.canRedo());
    showing_ = false;
}

void NotesToolbar::refresh() {
    const auto& t = Texts::get();
    // Emptying a combo drops its active row and emits changed, which must not reach the model.
    showing_ = true;
    paragraph_.remove_all();
    paragraph_.append(t.lblNotesNormalText());
    // Appended after normal text, so heading levels 1 to 3 land on rows 1 to 3, as the paragraph
    // handler and showState() expect.
    for (int i = 1; i <= 3; ++i) paragraph_.append(t.lblNotesHeading(std::to_string(i)));
    size_.remove_all();
    // Must keep the order of kSizes, because rows are matched to values by index alone.
    for (const auto& s : {t.lblNotesSizeSmall(), t.lblNotesSizeNormal(), t.lblNotesSizeLarge(), t.lblNotesSizeHuge()}) {
        size_.append(s);
    }
    lineHeight_.remove_all();
    for (const auto& v : lineHeights()) lineHeight_.append(v.empty() ? t.lblNotesLineHeightDefault() : v);
    showing_ = false;
    paragraph_.set_tooltip_text(t.tipNotesParagraphStyle());
    size_.set_tooltip_text(t.tipNotesFontSize());
    lineHeight_.set_tooltip_text(t.tipNotesLineHeight());
    toggle(NoteAttr::BOLD).set_tooltip_text(t.tipNotesBold());
    toggle(NoteAttr::ITALIC).set_tooltip_text(t.tipNotesItalic());
    toggle(NoteAttr::UNDERLINE).set_tooltip_text(t.tipNotesUnderline());
    toggle(NoteAttr::STRIKE).set_tooltip_text(t.tipNotesStrike());
    toggle("list:ordered").set_tooltip_text(t.tipNotesOrderedList());
    toggle("list:bullet").set_tooltip_text(t.tipNotesBulletList());
    toggle(NoteAttr::BLOCKQUOTE).set_tooltip_text(t.tipNotesQuote());
    align_.set_tooltip_text(t.tipNotesAlign());
    // In the order of kAlignValues, which is also the order the buttons were added in; it needs an
    // entry for every one of them.
    const std::string alignTexts[] = {t.lblNotesAlignLeft(), t.lblNotesAlignCenter(), t.lblNotesAlignRight(),
                                      t.lblNotesAlignJustify()};
    for (std::size_t i = 0; i < alignButtons_.size(); ++i) alignButtons_[i]->set_label(alignTexts[i]);
    button("notes.clear").set_tooltip_text(t.tipNotesClearFormat());
    button("notes.link").set_tooltip_text(t.tipNotesLink());
    button("notes.indentMore").set_tooltip_text(t.tipNotesIndentMore());
    button("notes.indentLess").set_tooltip_text(t.tipNotesIndentLess());
    button("notes.undo").set_tooltip_text(t.tipNotesUndo());
    button("notes.redo").set_tooltip_text(t.tipNotesRedo());
    // Refilling left the combos without an active row; this selects the rows again. It runs after
    // showing_ was cleared, since it sets and clears the flag itself.
    showState();
}

// ---- glyph bar

const std::vector<std::string>& GlyphBar::signs() {
    // The order of the three letter lists is tied to the names in refresh(). A letter added or
    // moved here needs the same change there, or the tooltips after it shift.
    static const std::vector<std::string> k{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
    return k;
}
const std::vector<std::string>& GlyphBar::planets() {
    static const std::vector<std::string> k{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"};
    return k;
}
const std::vector<std::string>& GlyphBar::aspects() {
    static const std::vector<std::string> k{"M", "N", "O", "P", "R", "S", "T", "V", "W"};
    return k;
}

GlyphBar::GlyphBar() : WrapBox(0, 0) {
    set_name("notes.glyphs");
    get_style_context()->add_class("nb-glyph-bar");
    auto add = [this](const std::string& letter) {
        auto* b = Gtk::manage(new Gtk::Button());
        b->set_name("notes.glyph." + letter);
        b->set_relief(Gtk::RELIEF_NONE);
        b->get_style_context()->add_class("nb-glyph-button");
        auto* label = Gtk::manage(new Gtk::Label());
        // The letter goes into Pango markup as it is, so it must not be a markup character such as
        // & or <. The font family turns it into the glyph, while onGlyph passes on the plain
        // letter.
        label->set_markup("<span font_family=\"Nembra\">" + letter + "</span>");
        b->add(*label);
        noFocus(*b);
        b->signal_clicked().connect(guarded("glyph", [this, letter] {
            if (onGlyph) onGlyph(letter);
        }));
        // Only glyph buttons are recorded, not dividers, so positions in buttons_ run on across
        // the three groups.
        buttons_.emplace_back(letter, b);
        append(*b);
    };
    auto divider = [this] {
        auto* d = Gtk::manage(new Gtk::Separator(Gtk::ORIENTATION_VERTICAL));
        d->set_size_request(-1, 30);
        d->set_valign(Gtk::ALIGN_CENTER);
        d->set_margin_start(4);
        d->set_margin_end(4);
        append(*d);
    };
    for (const auto& l : signs()) add(l);
    divider();
    for (const auto& l : planets()) add(l);
    divider();
    for (const auto& l : aspects()) add(l);
    refresh();
}

Gtk::Button& GlyphBar::button(const std::string& letter) {
    for (auto& [l, b] : buttons_) {
        if (l == letter) return *b;
    }
    throw std::out_of_range("no glyph button " + letter);
}

// Sets the tooltips in the current language, matching names to buttons by position: 12 signs, 11
// planets and 9 aspects make 32 of each. Index 0 is "a" with Aries, 12 is "A" with the Sun, and 23
// is "M" with the conjunction.
void GlyphBar::refresh() {
    const auto& t = Texts::get();
    const std::vector<std::string> names{
        t.lblGlyphAries(),  t.lblGlyphTaurus(),  t.lblGlyphGemini(),      t.lblGlyphCancer(),    t.lblGlyphLeo(),
        t.lblGlyphVirgo(),  t.lblGlyphLibra(),   t.lblGlyphScorpio(),     t.lblGlyphSagittarius(), t.lblGlyphCapricorn(),
        t.lblGlyphAquarius(), t.lblGlyphPisces(), t.lblGlyphSun(),        t.lblGlyphMoon(),      t.lblGlyphMercury(),
        t.lblGlyphVenus(),  t.lblGlyphMars(),    t.lblGlyphJupiter(),     t.lblGlyphSaturn(),    t.lblGlyphUranus(),
        t.lblGlyphNeptune(), t.lblGlyphPluto(),  t.lblGlyphAscendingNode(), t.lblGlyphConjunction(),
        t.lblGlyphSemiSextile(), t.lblGlyphSemiSquare(), t.lblGlyphSextile(), t.lblGlyphSquare(), t.lblGlyphTrine(),
        t.lblGlyphSesquiSquare(), t.lblGlyphQuincunx(), t.lblGlyphOpposition()};
    // Stops at the shorter list, so a mismatch in length leaves buttons without a new tooltip
    // instead of reading past the end.
    for (std::size_t i = 0; i < buttons_.size() && i < names.size(); ++i) buttons_[i].second->set_tooltip_text(names[i]);
}

}  // namespace nb
