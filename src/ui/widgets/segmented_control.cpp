/*
 * Lays a row of equally wide buttons over a drawn track, on which a pill slides to the selected
 * one. A click and a call from outside both end in setValue, which stores the value, moves the
 * style class, starts the slide and then emits the signal, so handlers find the control up to
 * date. The slide is a tick callback that moves position_ between from_ and to_, and drawTrack
 * turns position_ into pixels.
 */
#include "ui/widgets/segmented_control.h"

#include <algorithm>
#include <cmath>

#include "ui/guard.h"
#include "ui/widgets/tick_callback.h"

namespace nb {

SegmentedControl::SegmentedControl(std::vector<std::string> labels, int value) : value_(value) {
    get_style_context()->add_class("nb-segments");
    track_.get_style_context()->add_class("nb-segment-track");
    track_.signal_draw().connect([this](const Cairo::RefPtr<Cairo::Context>& cr) {
        return guard("segments draw", false, [&] { return drawTrack(cr); });
    });
    row_.set_homogeneous(true);
    add(track_);
    add_overlay(row_);
    setLabels(labels);
    position_ = from_ = to_ = value_;
    show_all();
}

SegmentedControl::~SegmentedControl() {
    // The tick callback holds a bare pointer to this object, so it must not outlive it.
    removeTickCallback(GTK_WIDGET(gobj()), tick_);
}

void SegmentedControl::setLabels(const std::vector<std::string>& labels) {
    // With an unchanged number of labels the buttons stay and just their texts are replaced.
    if (static_cast<int>(labels.size()) != count()) {
        for (auto* b : buttons_) delete b;  // managed, so removing alone would keep them
        buttons_.clear();
        for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
            auto* b = Gtk::manage(new Gtk::Button());
            b->set_relief(Gtk::RELIEF_NONE);
            b->set_name("segment-" + std::to_string(i));
            b->get_style_context()->add_class("nb-segment");
            auto* l = Gtk::manage(new Gtk::Label());
            l->set_ellipsize(Pango::ELLIPSIZE_END);
            l->set_single_line_mode(true);
            l->set_width_chars(4);
            b->add(*l);
            b->signal_clicked().connect(guarded("segment pick", [this, i] { setValue(i); }));
            row_.pack_start(*b, Gtk::PACK_EXPAND_WIDGET);
            buttons_.push_back(b);
        }
        row_.show_all();
    }
    for (int i = 0; i < count(); ++i) {
        auto* l = dynamic_cast<Gtk::Label*>(buttons_[i]->get_child());
        l->set_text(labels[i]);
        buttons_[i]->set_tooltip_text(labels[i]);
    }
    markSelected();
}

std::string SegmentedControl::label(int i) const {
    auto* l = dynamic_cast<const Gtk::Label*>(buttons_.at(i)->get_child());
    return l ? std::string(l->get_text()) : std::string();
}

void SegmentedControl::setValue(int value) {
    // This also ends a loop between two controls that set each other's value from their signals.
    if (value == value_) return;
    value_ = value;
    markSelected();
    animateTo(value);
    changed_.emit(value);
}

void SegmentedControl::markSelected() {
    for (int i = 0; i < count(); ++i) {
        auto ctx = buttons_[i]->get_style_context();
        if (i == value_) {
            ctx->add_class("nb-segment-selected");
        } else {
            ctx->remove_class("nb-segment-selected");
        }
    }
}

void SegmentedControl::animateTo(double target) {
    // A pick during a slide starts from where the pill is drawn: stopped at 1.2 on its way to 2,
    // it goes from 1.2.
    from_ = position_;
    to_ = target;
    // A duration of zero would be a divisor in the tick, so the pill jumps to its target instead.
    if (animationMillis <= 0 || !get_mapped()) {
        position_ = target;
        track_.queue_draw();
        return;
    }
    // Zero means not started: the next tick takes its own frame time as the start. A callback that
    // is already running picks this up, so no second one is added.
    start_ = 0;
    if (tick_) return;
    tick_ = gtk_widget_add_tick_callback(
        GTK_WIDGET(gobj()),
        [](GtkWidget*, GdkFrameClock* clock, gpointer data) -> gboolean {
            auto* self = static_cast<SegmentedControl*>(data);
            const gint64 now = gdk_frame_clock_get_frame_time(clock);
            if (self->start_ == 0) self->start_ = now;
            const double t = std::clamp((now - self->start_) / (self->animationMillis * 1000.0), 0.0, 1.0);
            // At 50 of 200 ms t is 0.25 and eased about 0.146, so a slide from 0 to 2 stands at
            // about 0.29.
            const double eased = (1 - std::cos(M_PI * t)) / 2;  // ease in and out
            self->position_ = self->from_ + (self->to_ - self->from_) * eased;
            self->track_.queue_draw();
            if (t < 1) return G_SOURCE_CONTINUE;
            self->tick_ = 0;
            return G_SOURCE_REMOVE;
        },
        this, nullptr);
}

bool SegmentedControl::drawTrack(const Cairo::RefPtr<Cairo::Context>& cr) {
    const double w = track_.get_allocated_width(), h = track_.get_allocated_height();
    auto ctx = track_.get_style_context();
    ctx->render_background(cr, 0, 0, w, h);
    ctx->render_frame(cr, 0, 0, w, h);
    if (count() == 0) return true;
    const double segment = w / count();
    // The pill's class must not stay on the track's context, which draws the background at the
    // next redraw.
    ctx->context_save();
    ctx->add_class("nb-segment-pill");
    // A track 300 wide with three segments and position 1.5 gives a pill at x 152, 96 wide.
    ctx->render_background(cr, position_ * segment + 2, 2, segment - 4, h - 4);
    ctx->context_restore();
    return true;
}

}  // namespace nb
