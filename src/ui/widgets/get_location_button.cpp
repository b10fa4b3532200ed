/*
 * Shows one of three stack pages according to the state of its controller. A click goes to the
 * controller, whose onChange leads back to refresh(), the one place that picks the page, runs or
 * stops the spinner and sets the visibility.
 */
#include "ui/widgets/get_location_button.h"

#include "base/texts.h"
#include "ui/guard.h"
#include "ui/layers/toast_layer.h"

namespace nb {

GetLocationButton::GetLocationButton(std::function<void(double, double)> onPosition, bool enabled,
                                     const Geolocation::Service& service)
    : controller_(service), enabled_(enabled) {
    set_name("get-location");
    set_transition_type(Gtk::STACK_TRANSITION_TYPE_NONE);
    // Lets the width follow the page shown instead of the widest one.
    set_hhomogeneous(false);
    spinner_.set_size_request(18, 18);
    spinner_.set_halign(Gtk::ALIGN_CENTER);
    spinner_.set_valign(Gtk::ALIGN_CENTER);
    // With the 18 pixels of the ring these margins make the busy page 28 wide.
    spinner_.set_margin_start(5);
    spinner_.set_margin_end(5);
    icon_.set_from_icon_name("find-location-symbolic", Gtk::ICON_SIZE_BUTTON);
    button_.set_image(icon_);
    button_.set_relief(Gtk::RELIEF_NONE);
    button_.get_style_context()->add_class("nb-icon-button");
    button_.set_name("get-location-button");
    button_.set_valign(Gtk::ALIGN_CENTER);
    add(nothing_, "nothing");
    add(spinner_, "busy");
    add(button_, "button");
    button_.signal_clicked().connect(guarded("current position", [this] { controller_.press(); }));
    controller_.onPosition = std::move(onPosition);
    // No snack-bar layer in this window: the messages go to the toasts.
    controller_.onMessage = [](const std::string& m) { Toast::info(m); };
    controller_.onChange = [this] { guard("current position", [this] { refresh(); }); };
    // A stack switches only to a page that is itself visible, so the pages are shown before
    // refresh() picks one.
    nothing_.show();
    spinner_.show();
    button_.show_all();
    // Shown only while a location service is there, whatever the host shows.
    set_no_show_all(true);
    refresh();
}

void GetLocationButton::setEnabled(bool enabled) {
    enabled_ = enabled;
    refresh();
}

// A missing service wins over a running request. The spinner is stopped on both pages that hide
// it, so that it does not go on animating unseen.
void GetLocationButton::refresh() {
    button_.set_tooltip_text(Texts::get().placesUseMyLocation());
    button_.set_sensitive(enabled_);
    if (!controller_.serviceEnabled()) {
        set_visible_child(nothing_);
        spinner_.stop();
    } else if (controller_.busy()) {
        set_visible_child(spinner_);
        spinner_.start();
    } else {
        set_visible_child(button_);
        spinner_.stop();
    }
    set_visible(controller_.serviceEnabled());
}

}  // namespace nb
