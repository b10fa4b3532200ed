#pragma once
// The compact row of a stored horoscope in the recent lists: its name (at
// most two lines) and, in the hint colour on one line, its birth time
// followed by ", " and the city when there is one; an optional icon at the
// end; a tap runs the action.
#include <gtkmm/box.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <functional>
#include <memory>
#include <string>

namespace nb {

class RadixHoroscope;

struct HoroscopeTileOptions {
    int padding = 12;                 // the space around the content
    std::string trailingIcon{};       // an icon name; none when empty
    std::function<void()> onTap{};
    bool pointerCursor = true;        // the hand over the tile while it has a tap
};

class HoroscopeTile : public Gtk::EventBox {
public:
    HoroscopeTile(const RadixHoroscope& horoscope, HoroscopeTileOptions options = {});

    // "1990. 05. 17. 14:30:00, Budapest"
    static std::string subtitle(const RadixHoroscope& horoscope);

    Gtk::Label& title() { return title_; }
    Gtk::Label& subtitleLabel() { return subtitle_; }

private:
    HoroscopeTileOptions options_;
    Gtk::Box row_{Gtk::ORIENTATION_HORIZONTAL, 12};
    Gtk::Box texts_{Gtk::ORIENTATION_VERTICAL, 2};
    Gtk::Label title_, subtitle_;
    Gtk::Image icon_;
};

}  // namespace nb
