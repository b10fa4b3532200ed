#pragma once
// The life events of the current radix horoscope in a dialog: the panel of
// LifeEventsPage with Cancel and OK. OK replaces the horoscope's events,
// marks it modified and makes it current again (nothing is stored); an
// event with something entered but no full date keeps the dialog open with
// a message. With a synastry current the events of its open radix
// horoscope are edited (HoroscopeEditing::editableCurrent).
//
//   LifeEventsDialog::open();                    // the first event selected
//   LifeEventsDialog::open(event);               // that event selected
//   LifeEventsDialog::open(std::nullopt, true);  // a new event added
#include <gtkmm/button.h>

#include <functional>
#include <memory>
#include <optional>

#include "models/life_event.h"
#include "ui/dialogs/abstract_dialog.h"
#include "ui/widgets/bounded_box.h"
#include "ui/pages/life_events_page.h"

namespace nb {

class RadixHoroscope;

class LifeEventsDialog : public AbstractDialog {
public:
    static constexpr int MAX_WIDTH = 1024, MAX_HEIGHT = 800;

    LifeEventsDialog(std::shared_ptr<RadixHoroscope> target, std::optional<LifeEvent> lifeEvent, bool addNew);

    // Shows the dialog (dismissible) for the horoscope whose events can be
    // edited now; without one, an information toast says so. `done` gets
    // true after OK.
    static void open(std::optional<LifeEvent> lifeEvent = std::nullopt, bool addNew = false,
                     std::function<void(bool)> done = {});

    LifeEventsPage& page() { return page_; }
    void ok();

    void refresh() override;
    void availableSizeChanged(int width, int height) override;

private:
    std::shared_ptr<RadixHoroscope> target_;
    LifeEventsPage page_;
    BoundedBox content_;
    Gtk::Box actions_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Button cancel_, ok_;
};

}  // namespace nb
