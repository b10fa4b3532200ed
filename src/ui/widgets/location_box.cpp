/*
 * Shows one location as three lines of text. Both a new location and a language change end in
 * refresh(), which rewrites all three labels from location_ and the current texts, so the labels
 * hold no state of their own.
 */
#include "ui/widgets/location_box.h"

#include "base/texts.h"
#include "ui/guard.h"
#include "extensions/string.h"

namespace nb {

LocationBox::LocationBox(GeoLocation location)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2), location_(std::move(location)) {
    set_name("location-box");
    get_style_context()->add_class("nb-location-box");
    title_.get_style_context()->add_class("nb-location-box-title");
    title_.set_ellipsize(Pango::ELLIPSIZE_END);
    title_.set_lines(1);
    position_.get_style_context()->add_class("nb-location-box-position");
    for (Gtk::Label* l : {&title_, &place_, &position_}) {
        l->set_xalign(0);
        pack_start(*l, false, false);
    }
    place_.set_ellipsize(Pango::ELLIPSIZE_END);
    show_all();
    refresh();
    // The labels are already filled by the call above; this covers later language changes, which
    // may alter the title.
    refreshOn_ = RefreshOn::follow("place card", [this] { refresh(); }, RefreshOn::LANGUAGE);
}

void LocationBox::setLocation(GeoLocation location) {
    location_ = std::move(location);
    refresh();
}

void LocationBox::refresh() {
    title_.set_text(StringExtension::toUpperCase(Texts::get().locationBoxTitle()));
    place_.set_text(location_.toString());
    position_.set_text(location_.position.toString());
}

}  // namespace nb
