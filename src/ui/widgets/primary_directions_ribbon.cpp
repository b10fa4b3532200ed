/*
 * Draws a time line that can be zoomed and panned, and decides when its calculated data are still
 * good. The settings and horoscope handlers and update() all end in refresh(), which compares
 * year, horoscope and chart with those of the last request and asks calculation_ anew only when
 * one differs. The answer arrives in showResult() or showError(), which stop the spinner and queue
 * a redraw. Zoom and pan change only how draw() maps the ribbon, not what is calculated.
 */
#include "ui/widgets/primary_directions_ribbon.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "base/event_names.h"
#include "session/horoscope_manager.h"
#include "models/calculation_result.h"
#include "models/radix_horoscope.h"
#include "ui/painters/cairo_canvas.h"

namespace nb {

namespace {

// Runs a handler's body; nothing escapes into GTK.
template <class F>
void guarded(const char* where, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        std::cerr << "Primary directions ribbon: " << where << ": " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "Primary directions ribbon: " << where << ": unknown error" << std::endl;
    }
}

}  // namespace

PrimaryDirectionsRibbon::PrimaryDirectionsRibbon(int year, ThemeSource theme, HoroscopeSource horoscope)
    : year_(year),
      theme_(std::move(theme)),
      horoscope_(horoscope ? std::move(horoscope) : HoroscopeSource([] { return RadixHoroscope::current(); })),
      calculation_([this](std::shared_ptr<RibbonData> d) { showResult(std::move(d)); },
                   [this](const std::string& m) { showError(m); }) {
    set_name("primary-directions-ribbon");
    canvas_.set_name("primary-directions-ribbon-canvas");
    spinner_.set_name("primary-directions-ribbon-spinner");
    canvas_.set_size_request(static_cast<int>(PrimaryDirectionsRibbonPainter::kWidth) + 2 * kInset, 200);
    canvas_.set_vexpand(true);
    canvas_.add_events(Gdk::SCROLL_MASK | Gdk::SMOOTH_SCROLL_MASK | Gdk::BUTTON_PRESS_MASK |
                       Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK);
    add(canvas_);
    // In the free space below the last year line.
    spinner_.set_halign(Gtk::ALIGN_CENTER);
    spinner_.set_valign(Gtk::ALIGN_END);
    spinner_.set_margin_bottom(14);
    spinner_.set_size_request(24, 24);
    // Keeps a show_all() of the host from revealing the spinner while nothing runs; refresh()
    // shows it when needed.
    spinner_.set_no_show_all(true);
    add_overlay(spinner_);
    set_overlay_pass_through(spinner_, true);

    canvas_.signal_draw().connect([this](const Cairo::RefPtr<Cairo::Context>& cr) { return draw(cr); });
    canvas_.signal_scroll_event().connect([this](GdkEventScroll* e) {
        guarded("scroll", [&] {
            double steps = 0;
            if (e->direction == GDK_SCROLL_UP) steps = 1;
            else if (e->direction == GDK_SCROLL_DOWN) steps = -1;
            else if (e->direction == GDK_SCROLL_SMOOTH) steps = -e->delta_y;
            // One wheel step up multiplies the zoom by 1.1, one down by about 0.909; a smooth
            // delta_y of 0.5 gives about 0.953.
            if (steps != 0) zoomAbout({e->x, e->y}, std::pow(1.1, steps));
        });
        return true;
    });
    canvas_.signal_button_press_event().connect([this](GdkEventButton* e) {
        if (e->button == 1 && e->type == GDK_BUTTON_PRESS) {
            dragging_ = true;
            dragFrom_ = {e->x, e->y};
        }
        return true;
    });
    canvas_.signal_button_release_event().connect([this](GdkEventButton* e) {
        if (e->button == 1) dragging_ = false;
        return true;
    });
    canvas_.signal_motion_notify_event().connect([this](GdkEventMotion* e) {
        if (dragging_) {
            // Added in view pixels, undivided by the zoom, because draw() shifts before it scales:
            // the ribbon follows the pointer one to one at any zoom.
            pan_ = pan_ + Point{e->x - dragFrom_.x, e->y - dragFrom_.y};
            dragFrom_ = {e->x, e->y};
            canvas_.queue_draw();
        }
        return true;
    });

    // A change of horoscope, of its chart or of the settings can change what
    // the ribbon shows.
    events_ = Events::on([this](const Event& e) {
        guarded("event", [&] {
            if (e.name == EventNames::SETTINGS_CHANGED) {
                // refresh() compares only year, horoscope and chart, which a settings change may
                // leave as they were, so clearing the flag forces a new request.
                calculated_ = false;
                refresh();
            }
        });
    });
    auto follow = [this](const auto&) { guarded("horoscope", [&] { refresh(); }); };
    horoscopes_[0] = HoroscopeManager::onOpen(follow);
    horoscopes_[1] = HoroscopeManager::onSwitch(follow);
    horoscopes_[2] = HoroscopeManager::onChange(follow);
    horoscopes_[3] = HoroscopeManager::onClose(follow);
    guarded("start", [&] { refresh(); });
}

PrimaryDirectionsRibbon::~PrimaryDirectionsRibbon() {
    // The callbacks given to calculation_ capture this, so the request is cancelled while the
    // members they write to still exist.
    calculation_.cancel();
    data_.reset();
}

void PrimaryDirectionsRibbon::update(int year) {
    year_ = year;
    guarded("update", [&] { refresh(); });
}

void PrimaryDirectionsRibbon::refresh() {
    const std::shared_ptr<RadixHoroscope> h = horoscope_();
    if (!h || !h->result) {
        // Nothing to calculate for: the bare time line.
        calculation_.cancel();
        data_.reset();
        calculated_ = false;
    } else {
        // An expired weak pointer locks to null and h is not null here, so a new horoscope at an
        // old one's address is not taken for the same.
        const bool same = calculated_ && calculatedYear_ == year_ && calculatedHoroscope_.lock() == h &&
                          calculatedChart_.lock() == h->result;
        if (!same) {
            // Old data go at once, so a new year is not drawn with the previous year's directions.
            // The key is recorded before the answer is known: a repeated refresh() during the run,
            // or after an error, does not ask again.
            data_.reset();
            calculatedYear_ = year_;
            calculatedHoroscope_ = h;
            calculatedChart_ = h->result;
            calculated_ = true;
            calculation_.request(RibbonInput::of(*h, year_));
        }
    }
    if (calculation_.isBusy()) {
        spinner_.show();
        spinner_.start();
    } else {
        spinner_.stop();
        spinner_.hide();
    }
    canvas_.queue_draw();
}

void PrimaryDirectionsRibbon::showResult(std::shared_ptr<RibbonData> d) {
    data_ = std::move(d);
    spinner_.stop();
    spinner_.hide();
    canvas_.queue_draw();
}

void PrimaryDirectionsRibbon::showError(const std::string& message) {
    std::cerr << "Primary directions ribbon: " << message << std::endl;
    spinner_.stop();
    spinner_.hide();
    canvas_.queue_draw();
}

PrimaryDirectionsRibbonPainter PrimaryDirectionsRibbon::painter() const {
    const auto h = calculatedHoroscope_.lock();
    // Without data the calendar comes from the horoscope last asked for, and without that it is 1,
    // so the bare time line can still be drawn.
    const int calendar = data_ ? data_->calendarType : h ? h->calendarType : 1;
    return PrimaryDirectionsRibbonPainter(theme_ ? theme_() : ThemeColors{}, year_, calendar, data_);
}

void PrimaryDirectionsRibbon::zoomAbout(Point at, double factor) {
    const double target = std::clamp(zoom_ * factor, kMinZoom, kMaxZoom);
    if (target == zoom_) return;
    // Taken from the clamped zoom, not from factor: 2.4 times 1.1 is held to 2.5, so f is about
    // 1.042. From zoom 1 without pan, the pointer at x 100 and f 1.1 give a pan of -10, and 100 *
    // 1.1 - 10 is 100 again.
    const double f = target / zoom_;
    // The point under the pointer stays where it is.
    pan_ = {at.x - f * (at.x - pan_.x), at.y - f * (at.y - pan_.y)};
    zoom_ = target;
    canvas_.queue_draw();
}

bool PrimaryDirectionsRibbon::draw(const Cairo::RefPtr<Cairo::Context>& cr) {
    guarded("draw", [&] {
        cairo_t* c = cr->cobj();
        cairo_save(c);
        cairo_translate(c, pan_.x, pan_.y);
        cairo_scale(c, zoom_, zoom_);
        // Inside the scale, so the inset grows with the zoom, to 20 pixels at zoom 2.
        cairo_translate(c, kInset, 0);
        {
            CairoCanvas canvas(c);
            painter().paint(canvas, {PrimaryDirectionsRibbonPainter::kWidth, double(canvas_.get_allocated_height())});
        }
        cairo_restore(c);
    });
    return true;
}

}  // namespace nb
