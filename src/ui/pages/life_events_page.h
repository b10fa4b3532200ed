#pragma once
// The editing panel of a list of life events: a header bar (new event, the
// previous / next arrows around the selector of events, delete) over the
// form of the selected event. It works on its own edit maps; its owner (the
// horoscope editor's tab, or LifeEventsDialog) takes the finished list with
// model().finish().
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/combobox.h>
#include <gtkmm/liststore.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/separator.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "controllers/life_events_editor_model.h"
#include "ui/pages/life_event_form.h"

namespace nb {

class LifeEventsPage : public Gtk::Box {
public:
    struct Args {
        std::optional<std::vector<LifeEvent>> lifeEvents = {};
        std::optional<LifeEvent> initialEvent = {};
        GeoLocation location = {};  // the place of a first new event
        std::function<void()> onAdd = {};
        std::function<void()> onDelete = {};
        bool addNew = false;
    };
    explicit LifeEventsPage(Args args);

    LifeEventsEditorModel& model() { return model_; }
    const LifeEventsEditorModel& model() const { return model_; }
    LifeEventForm& form() { return form_; }

    // Selects an event and shows it.
    void open(int index);
    void addEvent();
    // Asks, then deletes the selected event.
    void deleteEvent();
    void refresh();

protected:
    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    void fillSelector();
    void layOut(bool narrow);

    LifeEventsEditorModel model_;
    std::function<void()> onAdd_, onDelete_;
    Gtk::Box header_{Gtk::ORIENTATION_VERTICAL, 6};
    Gtk::Box topRow_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Box navRow_{Gtk::ORIENTATION_HORIZONTAL, 4};
    Gtk::Button newButton_, previous_, next_, delete_;
    Gtk::ComboBox selector_;
    Glib::RefPtr<Gtk::ListStore> entries_;
    Gtk::Separator divider_;
    Gtk::ScrolledWindow scroller_;
    LifeEventForm form_;
    std::optional<bool> narrow_;
    bool selecting_ = false;
    bool layoutPending_ = false;
    // Answers that come after the page is gone find it expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nb
