#pragma once
// The horoscope editor form: the "Basic data" tab (name and gender, date and
// time with calendar and zone, place, tags, comment) and the "Life events"
// tab. It edits its own copies (HoroscopeEditorModel, and the life-event
// panel once its tab was shown); the editor dialog takes them on OK.
#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/notebook.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/textview.h>

#include <functional>
#include <memory>

#include "controllers/horoscope_editor_model.h"
#include "ui/pages/editor/editor_parts.h"
#include "ui/pages/editor/editor_place_section.h"
#include "ui/pages/editor/editor_time_section.h"
#include "ui/pages/life_events_page.h"
#include "ui/widgets/chip_input.h"
#include "ui/widgets/text_form_field_select_all.h"

namespace nb {

class RadixHoroscope;

class EditHoroscopePage : public Gtk::Box {
public:
    // `horoscope`: the horoscope to edit, null for a new one. `onSubmit`:
    // Enter in a field that confirms (the dialog's OK).
    EditHoroscopePage(std::shared_ptr<RadixHoroscope> horoscope, std::function<void()> onSubmit);

    HoroscopeEditorModel& model() { return model_; }
    // The life-event tab's panel; null while the tab was never shown (the
    // horoscope's own events stand then).
    LifeEventsPage* lifeEventsPage() { return lifeEvents_.get(); }
    // Shows the life-event tab (building it when needed) with an event
    // selected.
    void showLifeEvent(int index);
    // The zone, flag and shift of a stored horoscope, after the first frame.
    void openingCheck();

    EditorPlaceSection& placeSection() { return place_; }
    Gtk::Notebook& notebook() { return notebook_; }
    void refresh();

private:
    void buildBasicSection();
    void buildLifeEvents();
    void refused(const std::string& message);
    void tagsChanged(const std::vector<std::string>& tags);

    std::shared_ptr<RadixHoroscope> horoscope_;
    HoroscopeEditorModel model_;
    std::function<void()> onSubmit_;

    Gtk::Notebook notebook_;
    Gtk::Label basicTab_, eventsTab_;
    Gtk::ScrolledWindow basicScroller_;
    Gtk::Box basic_{Gtk::ORIENTATION_VERTICAL, 10};
    SectionHeader basicHeader_;
    Gtk::Box nameRow_{Gtk::ORIENTATION_HORIZONTAL, 10};
    TextFormFieldSelectAll name_;
    LabeledCombo gender_;
    EditorTimeSection time_;
    EditorPlaceSection place_;
    Headline tagsHeading_, commentHeading_;
    ChipInput tags_;
    Gtk::ScrolledWindow commentScroller_;
    Gtk::TextView comment_;
    Gtk::Box eventsHolder_{Gtk::ORIENTATION_VERTICAL, 0};
    std::unique_ptr<LifeEventsPage> lifeEvents_;
};

}  // namespace nb
