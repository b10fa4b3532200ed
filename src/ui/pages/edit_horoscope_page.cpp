/*
 * Builds the two-tab form and keeps its widgets in step with model_, the one copy that the page
 * and its time and place sections all edit. An edit goes from a widget's callback into the model.
 * Where more of the form depends on it, refresh() then writes labels, drop-down choices and
 * visibility back and passes the call on to both sections. It leaves the name, comment, date and
 * coordinate texts as typed, so code that changes one of these in the model must set the field
 * too. The life-event panel is built on first need, and buildLifeEvents() has to run before
 * lifeEvents_ is used.
 */
#include "ui/pages/edit_horoscope_page.h"

#include <glibmm/main.h>

#include "controllers/horoscope_editor_tables.h"
#include "models/app.h"
#include "base/texts.h"
#include "models/radix_horoscope.h"
#include "ui/guard.h"
#include "ui/layers/toast_layer.h"

namespace nb {

namespace {

// A null horoscope gives the default model. Which sections stand open comes from the key storage
// and not from the horoscope, so it is loaded in both cases.
HoroscopeEditorModel modelFor(const std::shared_ptr<RadixHoroscope>& h) {
    HoroscopeEditorModel m = h ? HoroscopeEditorModel(*h) : HoroscopeEditorModel();
    m.loadSections(App::keyStorage());
    return m;
}

}  // namespace

// Initialisers run in the order of the fields in the class, so model_ is ready before time_ and
// place_ take a reference to it and before tags_ reads its tags. Both sections get refresh() as
// their change callback, so an edit in either one redraws the other as well.
EditHoroscopePage::EditHoroscopePage(std::shared_ptr<RadixHoroscope> horoscope, std::function<void()> onSubmit)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0),
      horoscope_(std::move(horoscope)),
      model_(modelFor(horoscope_)),
      onSubmit_(std::move(onSubmit)),
      basicHeader_("editor.basicSection.more", ""),
      name_(TextFieldOptions{.name = "editor.name"}),
      gender_("editor.gender", ""),
      time_(model_, [this] { refresh(); }, [this] { if (onSubmit_) onSubmit_(); }),
      place_(
          model_, [this] { refresh(); }, [this] { if (onSubmit_) onSubmit_(); },
          [this](const std::string& m) { refused(m); }),
      tagsHeading_("", HeadlineLevel::h1, HeadlinePadding{}),
      commentHeading_("", HeadlineLevel::h1, HeadlinePadding{}),
      tags_(ChipInputOptions{.chips = model_.tags,
                             .onChanged = [this](const std::vector<std::string>& tags) { tagsChanged(tags); },
                             .fetchSuggestions = AutocompleteModel::immediate([](const std::string& text) {
                                 AutocompleteModel::Options out;
                                 for (const auto& tag : HoroscopeEditorTables::fetchTagSuggestions(text))
                                     out.push_back({{"name", tag}});
                                 return out;
                             }),
                             .name = "editor.tags"}) {
    set_name("editor.page");
    buildBasicSection();
    basic_.pack_start(time_, Gtk::PACK_SHRINK);
    basic_.pack_start(place_, Gtk::PACK_SHRINK);

    basic_.pack_start(tagsHeading_, Gtk::PACK_SHRINK);

    basic_.pack_start(tags_, Gtk::PACK_SHRINK);

    basic_.pack_start(commentHeading_, Gtk::PACK_SHRINK);
    comment_.set_name("editor.comment");
    comment_.set_wrap_mode(Gtk::WRAP_WORD_CHAR);
    comment_.set_pixels_inside_wrap(6);
    comment_.set_pixels_below_lines(6);
    comment_.set_left_margin(8);
    comment_.set_right_margin(8);
    comment_.set_top_margin(6);
    comment_.set_bottom_margin(6);
    // The text goes in before the handler is connected, so filling the form does not count as an
    // edit.
    comment_.get_buffer()->set_text(model_.comment);
    comment_.get_buffer()->signal_changed().connect(guarded("comment", [this] {
        const std::string text = comment_.get_buffer()->get_text();
        if (auto refusal = model_.setText(EditorText::comment, text)) refused(*refusal);
    }));
    commentScroller_.add(comment_);
    commentScroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    // At least three lines, growing to 250 pixels.
    commentScroller_.set_min_content_height(3 * 26);
    commentScroller_.set_max_content_height(250);
    // Without this the scroller would stay at its 78-pixel minimum whatever the text's height;
    // with it the field grows until the limit above and then scrolls.
    commentScroller_.set_propagate_natural_height(true);
    commentScroller_.set_shadow_type(Gtk::SHADOW_IN);
    basic_.pack_start(commentScroller_, Gtk::PACK_SHRINK);

    basic_.set_margin_start(16);
    basic_.set_margin_end(16);
    basic_.set_margin_bottom(16);
    basic_.set_margin_top(8);
    basicScroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    basicScroller_.add(basic_);
    basicScroller_.set_name("editor.basicTab");
    notebook_.append_page(basicScroller_, basicTab_);
    eventsHolder_.set_name("editor.eventsTab");
    notebook_.append_page(eventsHolder_, eventsTab_);
    notebook_.set_name("editor.tabs");
    // Page 1 is the life-event tab because it is appended second. A tab put before it would change
    // this number and the one in showLifeEvent().
    notebook_.signal_switch_page().connect(guarded("editor tab", [this](Gtk::Widget*, guint page) {
        if (page == 1) buildLifeEvents();
    }));
    pack_start(notebook_, Gtk::PACK_EXPAND_WIDGET);
    // The headings and labels were built empty; the first refresh() gives them their texts.
    refresh();
}

void EditHoroscopePage::buildBasicSection() {
    basicHeader_.onToggle = [this] {
        // The open state goes to the same storage that modelFor() loads it from.
        model_.toggleSection(EditorSection::basic, App::keyStorage());
        refresh();
    };
    basic_.pack_start(basicHeader_, Gtk::PACK_SHRINK);
    name_.setText(model_.name);
    // Enter is handled by onFieldSubmitted below; if the entry also activated the window's default
    // button, one key press could confirm twice.
    name_.entry().set_activates_default(false);
    name_.onChanged = [this](const std::string& text) {
        if (auto refusal = model_.setText(EditorText::name, text)) {
            // The model still holds the last accepted name, so that goes back into the field
            // before the message is shown.
            name_.setText(model_.name);
            refused(*refusal);
        }
    };
    name_.onFieldSubmitted = [this](const std::string&) {
        if (onSubmit_) onSubmit_();
    };
    name_.set_hexpand(true);
    nameRow_.pack_start(name_, Gtk::PACK_EXPAND_WIDGET);
    // The ids are the "0", "1" and "2" set in refresh(), so stoi gets a number; LabeledCombo holds
    // back an empty id.
    gender_.onChanged = [this](const std::string& id) { model_.genderId = std::stoi(id); };
    // Keeps a show_all from uncovering the field while the section is closed; reveal() in
    // refresh() decides instead.
    gender_.set_no_show_all(true);
    nameRow_.pack_start(gender_, Gtk::PACK_SHRINK);
    basic_.pack_start(nameRow_, Gtk::PACK_SHRINK);
    // The name takes the focus when the form opens.
    signal_map().connect([this] {
        // Waits for an idle turn because sizes are not settled while the page is being mapped.
        // track_obj drops the call if the page is destroyed first. As it hangs on the map signal,
        // it runs again when the page is mapped anew.
        Glib::signal_idle().connect_once(sigc::track_obj(
            [this] {
                name_.entry().grab_focus();
                // The form opens at its top, whatever the focus scrolled to
                // while the card was still being sized.
                basicScroller_.get_vadjustment()->set_value(0);
            },
            *this));
    });
}

void EditHoroscopePage::buildLifeEvents() {
    // A repeated call must keep the existing panel, since the edits made in it live there.
    if (lifeEvents_) return;
    const GeoLocation fallback = App::settings.defaultLocation;
    auto counted = [this] {
        // If the panel calls back while it is still being constructed, lifeEvents_ is null and the
        // former count stands.
        model_.lifeEventCount = lifeEvents_ ? lifeEvents_->model().count() : model_.lifeEventCount;
        refresh();
    };
    // This pointer owns the panel; the holder only displays it.
    lifeEvents_ = std::make_unique<LifeEventsPage>(LifeEventsPage::Args{
        .lifeEvents = model_.initialLifeEvents,
        .location = model_.lifeEventLocation(fallback),
        .onAdd = counted,
        .onDelete = counted,
    });
    eventsHolder_.pack_start(*lifeEvents_, Gtk::PACK_EXPAND_WIDGET);
    eventsHolder_.show_all();
}

void EditHoroscopePage::showLifeEvent(int index) {
    // Built first so that lifeEvents_ is set for open(). The page switch then asks for the panel
    // again, which does nothing.
    buildLifeEvents();
    notebook_.set_current_page(1);
    lifeEvents_->open(index);
}

void EditHoroscopePage::openingCheck() {
    if (model_.isNew) return;
    model_.openingCheck();
    refresh();
}

void EditHoroscopePage::refused(const std::string& message) { Toast::error(message); }

void EditHoroscopePage::tagsChanged(const std::vector<std::string>& tags) {
    for (const auto& tag : tags) {
        // One refused tag keeps the whole list from being stored. With {a, b} and b refused,
        // removeChip() leads to a second call with {a}, which is stored; the return then stops
        // this outer call from writing back the list that still holds b.
        if (auto refusal = HoroscopeEditorModel::textRefusal(tag)) {
            refused(*refusal);
            tags_.removeChip(tag);  // tells this again, with the tag gone
            return;
        }
    }
    model_.tags = tags;
}

void EditHoroscopePage::refresh() {
    const auto& t = Texts::get();
    basicTab_.set_text(t.tabEditorBasicData());
    std::string events = t.tabEditorLifeEvents();
    // The count appears from two events on: 1 leaves the bare title, 3 adds " (3)".
    if (model_.lifeEventCount >= 2) events += " (" + std::to_string(model_.lifeEventCount) + ")";
    eventsTab_.set_text(events);
    eventsTab_.set_name("editor.eventsTabLabel");
    basicTab_.set_name("editor.basicTabLabel");

    basicHeader_.setTitle(t.tabEditorBasicData());
    basicHeader_.setExpanded(model_.expandedBasic);
    name_.setLabel(t.lblEditorName());
    gender_.setLabel(t.lblEditorGender());
    // The entries come before the choice, because setActive() can select an id only once it is
    // listed.
    gender_.setEntries({{"0", t.lblEditorGenderUnknown()}, {"1", t.lblEditorGenderMale()},
                        {"2", t.lblEditorGenderFemale()}});
    gender_.setActive(std::to_string(model_.genderId));
    reveal(gender_, model_.expandedBasic);

    tagsHeading_.setText(t.headEditorTags());
    commentHeading_.setText(t.headEditorComment());
    tags_.refresh();
    time_.refresh();
    place_.refresh();
}

}  // namespace nb
