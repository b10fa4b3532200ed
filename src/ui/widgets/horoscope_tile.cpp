// The compact row of a stored horoscope.
#include "ui/widgets/horoscope_tile.h"

#include <gdkmm/cursor.h>
#include <gdkmm/window.h>

#include "extensions/date_time.h"
#include "models/radix_horoscope.h"
#include "ui/guard.h"

namespace nb {

// The city follows after a comma only if there is one, so a horoscope without a city ends with its
// time.
std::string HoroscopeTile::subtitle(const RadixHoroscope& h) {
    std::string text = DateTimeExtension::YYMMDDHHmmss(h.dateTime);
    if (!h.location.city.empty()) text += ", " + h.location.city;
    return text;
}

// Copies the texts out of the horoscope and keeps no reference to it, so the tile does not follow
// later changes.
HoroscopeTile::HoroscopeTile(const RadixHoroscope& horoscope, HoroscopeTileOptions options)
    : options_(std::move(options)) {
    get_style_context()->add_class("nb-horoscope-tile");
    title_.set_text(horoscope.name);
    title_.set_xalign(0);
    title_.set_line_wrap(true);
    // Breaks inside a word where it must, so a long name without spaces still wraps; what exceeds
    // two lines ends in an ellipsis.
    title_.set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
    title_.set_lines(2);
    title_.set_ellipsize(Pango::ELLIPSIZE_END);
    title_.get_style_context()->add_class("nb-tile-title");
    subtitle_.set_text(subtitle(horoscope));
    subtitle_.set_xalign(0);
    subtitle_.set_ellipsize(Pango::ELLIPSIZE_END);
    subtitle_.get_style_context()->add_class("nb-hint");
    subtitle_.get_style_context()->add_class("nb-tile-subtitle");
    texts_.pack_start(title_, false, false);
    texts_.pack_start(subtitle_, false, false);
    texts_.set_valign(Gtk::ALIGN_CENTER);
    row_.pack_start(texts_, true, true);
    if (!options_.trailingIcon.empty()) {
        icon_.set_from_icon_name(options_.trailingIcon, Gtk::ICON_SIZE_BUTTON);
        icon_.get_style_context()->add_class("nb-primary-text");
        row_.pack_start(icon_, false, false);
    }
    row_.set_margin_start(options_.padding);
    row_.set_margin_end(options_.padding);
    // Two thirds of the side padding in whole pixels: 12 gives 8, and 10 gives 6.
    row_.set_margin_top(options_.padding * 2 / 3);
    row_.set_margin_bottom(options_.padding * 2 / 3);
    add(row_);
    add_events(Gdk::BUTTON_RELEASE_MASK | Gdk::ENTER_NOTIFY_MASK | Gdk::LEAVE_NOTIFY_MASK);
    signal_button_release_event().connect(guardedEvent<GdkEventButton>("horoscope tile", [this](GdkEventButton* e) {
        // Only the primary button counts. Without onTap the event is passed on, so a widget around
        // the tile can still react to the click.
        if (e->button != 1 || !options_.onTap) return false;
        options_.onTap();
        return true;
    }));
    // The cursor belongs to the GDK window, which does not exist before the tile is realized.
    signal_realize().connect([this] {
        if (options_.pointerCursor && options_.onTap)
            get_window()->set_cursor(Gdk::Cursor::create(get_display(), "pointer"));
    });
    signal_enter_notify_event().connect([this](GdkEventCrossing*) {
        get_style_context()->add_class("nb-row-hover");
        // Returning false leaves the crossing event to other handlers as well.
        return false;
    });
    signal_leave_notify_event().connect([this](GdkEventCrossing*) {
        get_style_context()->remove_class("nb-row-hover");
        return false;
    });
    // Shows the contents only; the tile itself is left for its host to show.
    show_all_children();
}

}  // namespace nb
