/*
 * Draws a chart through a painter built by the controller and turns pointer input into taps, pans,
 * zooms and tooltips. rebuild() makes the painter from result, type and names, and viewMatrix()
 * gives the one mapping that drawing and hit tests share. In fitted mode that mapping comes from
 * the widget's size, and panning and zooming are off; otherwise it is the controller's
 * transformation, whose listener queues the redraw. A press, its motion and its release are tied
 * together by pressed_, pressClaimed_ and dragging_, and a lone tap waits in pendingTap_ for a
 * possible second one.
 */
#include "ui/widgets/astrogram.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "controllers/astrogram_controller.h"
#include "base/texts.h"
#include "extensions/number.h"
#include "models/solar_ingress_result.h"
#include "models/calculation_result.h"
#include "ui/painters/cairo_canvas.h"
#include "base/event_names.h"
#include "ui/guard.h"

namespace nb {

namespace {
constexpr double kTopInset = 56;
// A press that moves 4 pixels or less from its start still counts as a tap.
constexpr double kDragThreshold = 4;

}  // namespace

Astrogram::Astrogram(std::shared_ptr<CalculationResult> result, std::shared_ptr<AstrogramController> controller,
                     bool fitToView, std::string innerName, std::string outerName)
    : result_(std::move(result)),
      controller_(std::move(controller)),
      fitToView_(fitToView),
      innerName_(std::move(innerName)),
      outerName_(std::move(outerName)) {
    set_hexpand(true);
    set_vexpand(true);
    set_size_request(100, 100);
    add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK |
               Gdk::SCROLL_MASK | Gdk::SMOOTH_SCROLL_MASK | Gdk::LEAVE_NOTIFY_MASK | Gdk::TOUCH_MASK);

    pinch_ = Gtk::GestureZoom::create(*this);
    pinch_->signal_begin().connect([this](GdkEventSequence*) { pinchBegin(); });
    // The gesture reports the scale relative to its start, not to the previous event; pinchTo()
    // turns it into steps.
    pinch_->signal_scale_changed().connect(guarded("chart pinch", [this](double scale) {
        double x = 0, y = 0;
        pinch_->get_bounding_box_center(x, y);
        pinchTo(scale, {x, y});
    }));

    events_ = AstrogramController::onChanged([this](const AstrogramChange&) { rebuild(); });
    // A new theme: the painter takes its colours afresh.
    themes_ = RefreshOn::follow("chart look", [this] { rebuild(); });  // colours, and the title's language
    rebuild();
}

Astrogram::~Astrogram() {
    // The timer and the transformation's listener both capture this, and the transformation may
    // outlive the widget, so both have to go before the members do.
    cancelPendingTap();
    hideTooltip();
    if (listenedTransform_) listenedTransform_->removeListener(transformListener_);
}

void Astrogram::update(std::shared_ptr<CalculationResult> result, std::shared_ptr<AstrogramController> controller,
                       bool fitToView, std::string innerName, std::string outerName) {
    const bool changed = result != result_ || controller != controller_;
    result_ = std::move(result);
    controller_ = std::move(controller);
    fitToView_ = fitToView;
    innerName_ = std::move(innerName);
    outerName_ = std::move(outerName);
    if (changed && controller_) guard("chart type", [&] { controller_->setType(controller_->type()); });
    rebuild();
}

void Astrogram::rebuild() {
    guard("chart build", [&] {
        try {
            buildPainter();
        } catch (...) {
            // buildPainter() can fail after it has stored the painter, so the painter is dropped
            // here too and the view then draws nothing.
            painter_.reset();
            throw;
        }
    });
    // Follow the controller's transformation (zoom buttons, fitScreen).
    if (controller_ && listenedTransform_ != controller_->transformationController) {
        // The listener belongs to the old transformation object and has to be removed there before
        // the pointer is replaced.
        if (listenedTransform_) listenedTransform_->removeListener(transformListener_);
        listenedTransform_ = controller_->transformationController;
        transformListener_ = listenedTransform_->addListener([this] { queue_draw(); });
    }
    queue_draw();
}

void Astrogram::buildPainter() {
    painter_.reset();
    if (!controller_ || !result_) return;  // nothing to draw: an empty view
    AstrogramPainterRequest r = controller_->request(controller_->type());
    // The solar-ingress chart draws the chart of its ingress result.
    r.result = r.type == AstrogramType::solarIngress && r.solarIngress ? r.solarIngress->chart : result_;
    r.innerName = innerName_;
    r.outerName = outerName_;
    if (r.type == AstrogramType::synastry || r.type == AstrogramType::royalTransit) {
        if (!r.outerResult) r.outerResult = result_;
        if (r.type == AstrogramType::synastry && r.synastryPaintMode == SynastryPaintMode::outerInner)
            r.outerPlanets = result_->planets;
    }
    auto painter = controller_->buildPainter(r);
    painter_ = painter;
    controller_->setPainter(painter);
}

Matrix4 Astrogram::viewMatrix() const {
    if (fitToView_) {
        if (!painter_) return Matrix4::identity();
        // The whole chart, labels past the canvas included, scaled into the box below the inset.
        const double w = get_allocated_width(), h = get_allocated_height() - kTopInset;
        // With s 0.5, a box 400 by 400 and bounds that start at left -20 and are 640 wide, the
        // shift is (400 - 320) / 2 + 10 = 50. The left edge then lands at -10 + 50 = 40 and the
        // right one at 360, so 40 pixels stay free on both sides.
        const auto [s, b] = painter_->fitInto(w, h);
        if (!(s > 0)) return Matrix4::identity();
        return Matrix4::scaleTranslate(s, (w - s * b.width()) / 2 - s * b.left,
                                       kTopInset + (h - s * b.height()) / 2 - s * b.top);
    }
    return controller_ ? controller_->transformationController->value() : Matrix4::identity();
}

Point Astrogram::viewToCanvas(Point view) const {
    const auto inv = viewMatrix().inverted();
    if (!inv) return view;
    const auto p = inv->transform(view.x, view.y);
    return {p[0], p[1]};
}

Point Astrogram::canvasToView(Point canvas) const {
    const auto p = viewMatrix().transform(canvas.x, canvas.y);
    return {p[0], p[1]};
}

bool Astrogram::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
    return guard("chart draw", true, [&] {
        if (!painter_) return true;
        cairo_t* c = cr->cobj();
        // The theme's surface under the chart, so that its colours read on any window.
        const Argb bg = painter_->context.surface;
        cairo_set_source_rgba(c, ColorExtension::red(bg) / 255.0, ColorExtension::green(bg) / 255.0,
                              ColorExtension::blue(bg) / 255.0, ColorExtension::alpha(bg) / 255.0);
        cairo_paint(c);
        // A chart that cannot be drawn whole shows nothing (the painter says why in the log).
        if (painter_->reportProblem()) return true;
        cairo_save(c);
        const Matrix4 m = viewMatrix();
        cairo_matrix_t cm;
        // cairo takes the matrix column by column, so m.at(1, 0) comes before m.at(0, 1); the
        // shift sits in the fourth column.
        cairo_matrix_init(&cm, m.at(0, 0), m.at(1, 0), m.at(0, 1), m.at(1, 1), m.at(0, 3), m.at(1, 3));
        cairo_transform(c, &cm);
        // What stayed the same since the last frame comes from the kept pictures.
        // The painter hears how small it is drawn (CompactChart).
        frames_.paint(c, [&](Canvas& canvas) {
            canvas.viewScale = std::abs(m.scaleX());
            painter_->paint(canvas, {painter_->width(), painter_->height()});
        });
        cairo_restore(c);
        return true;
    });
}

void Astrogram::on_size_allocate(Gtk::Allocation& allocation) {
    Gtk::DrawingArea::on_size_allocate(allocation);
    guard("chart size", [&] {
        if (controller_) controller_->setViewportSize(Size{double(allocation.get_width()), double(allocation.get_height())});
    });
}

// ------------------------------------------------------------------ taps

void Astrogram::cancelPendingTap() {
    if (pendingTap_.connected()) pendingTap_.disconnect();
}

// Decides at the touch-down who owns the press. An area's tap or a double tap claims it, and then
// neither panning nor the release acts on it; an unclaimed press may still become a pan or a tap.
void Astrogram::pressAt(Point view, guint32) {
    pressed_ = true;
    pressClaimed_ = false;
    dragging_ = false;
    pressPoint_ = view;
    lastDrag_ = view;
    if (!painter_ || !controller_) return;
    const Point canvas = viewToCanvas(view);
    const bool overArea = painter_->hitTest(canvas);
    // The inner handler: a touch-down on a touchable area runs its tap.
    if (overArea && controller_->canHighlight()) {
        pressClaimed_ = true;
        // A tap still waiting from before would otherwise run tapOutside() shortly after this
        // area's own tap.
        cancelPendingTap();
        if (const TouchableArea* area = controller_->layerElementFromPoint(canvas))
            if (area->onTap) area->onTap();
        return;
    }
    // The outer double tap, on the touch-down of the second tap.
    if (!fitToView_ && pendingTap_.connected() &&
        std::hypot(view.x - pendingTapPoint_.x, view.y - pendingTapPoint_.y) < 20) {
        // The second press must lie less than 20 pixels off: 10 across and 10 down is 14.1 and
        // counts, 15 and 15 is 21.2 and does not.
        cancelPendingTap();
        pressClaimed_ = true;
        doubleTapZoom(view);
    }
}

void Astrogram::releaseAt(Point view) {
    // pinchTo() clears pressed_, so the release that ends a pinch stops here.
    if (!pressed_) return;
    pressed_ = false;
    if (pressClaimed_ || dragging_ || !painter_ || !controller_) return;
    // No wait is needed here, since pressAt() knows no double tap on a fitted chart.
    if (fitToView_) {
        // The fitted chart takes input over its touchable areas only.
        if (painter_->hitTest(viewToCanvas(view))) tapOutside();
        return;
    }
    // Wait whether a second tap follows: a double tap is not also a tap.
    pendingTapPoint_ = view;
    // Assigning a new connection does not disconnect the old one; its timer would still fire.
    cancelPendingTap();
    pendingTap_ = Glib::signal_timeout().connect(
        [this] {
            guard("chart tap", [&] { tapOutside(); });
            return false;
        },
        static_cast<unsigned>(doubleTapTime));
}

void Astrogram::tapOutside() {
    // The layers hear of the tap before the change is published, so a listener runs after they
    // have dealt with it.
    if (painter_)
        for (const auto& layer : painter_->layers) layer->onTapOutside();
    AstrogramController::publishChange();
}

void Astrogram::doubleTapZoom(Point view) {
    // With a fit factor of 0.5, a chart at 0.8 is scaled to 1.0, with the tapped point passed
    // along, and one at 1.0 or more goes back to fitting. The caller has checked controller_.
    const double f = controller_->getFitScreenScaleFactor();
    if (controller_->scaleFactor >= 2 * f)
        controller_->fitScreen({0, kTopInset, 0, 0});
    else
        controller_->scale(2 * f, false, view);
}

// ------------------------------------------------------------------ pan and zoom

void Astrogram::zoomAbout(Point view, double factor) {
    if (!controller_ || fitToView_ || !(factor > 0)) return;
    const Matrix4 m = controller_->transformationController->value();
    const double current = m.scaleX();
    if (!(current > 0)) return;
    // The gestures share the zoom buttons' range; a zoom-out never zooms in
    // and a zoom-in never zooms out.
    double target = current * factor;
    if (factor < 1) {
        // With current already below MIN_SCALE the inner min() gives current, so a zoom-out stays
        // put instead of jumping up to MIN_SCALE. Above it, MIN_SCALE is the floor.
        target = std::max(target, std::min(AstrogramController::MIN_SCALE, current));
    } else {
        target = std::min(target, std::max(AstrogramController::MAX_SCALE, current));
    }
    if (target == current) return;
    // The factor left after the limits. About view.x 100 with f 2 the shift is 100 - 200 = -100,
    // and 2 * 100 - 100 = 100 stays where it was.
    const double f = target / current;
    // Keep the canvas point under the pointer in place.
    const Matrix4 about = Matrix4::scaleTranslate(f, view.x - f * view.x, view.y - f * view.y);
    // scaleFactor takes the same f as the matrix, because doubleTapZoom() decides by it.
    controller_->scaleFactor *= f;
    // The new matrix stands on the left because its fixed point is in view coordinates, which
    // exist only after m has been applied.
    controller_->transformationController->setValue(about * m);
}

void Astrogram::pinchTo(double scale, Point centre) {
    if (fitToView_ || pinchScale_ <= 0 || scale <= 0) return;
    // A reported scale of 1.1 followed by 1.32 is a step of 1.2.
    zoomAbout(centre, scale / pinchScale_);
    // Stored even when a limit held the zoom back, so that reversing the fingers takes effect at
    // once.
    pinchScale_ = scale;
    // A pinch is neither a tap nor a drag.
    cancelPendingTap();
    pressed_ = false;
}

void Astrogram::panBy(double dx, double dy) {
    if (!controller_ || fitToView_) return;
    // Multiplied from the left, so dx and dy are view pixels at any zoom.
    const Matrix4 shift = Matrix4::scaleTranslate(1, dx, dy);
    controller_->transformationController->setValue(shift * controller_->transformationController->value());
}

// ------------------------------------------------------------------ events

bool Astrogram::on_button_press_event(GdkEventButton* event) {
    return guard("chart press", true, [&] {
        if (event->button != 1) return false;
        // GTK sends an extra GDK_2BUTTON_PRESS on a double click; it is swallowed, since pressAt()
        // finds the double tap from the plain presses.
        if (event->type == GDK_BUTTON_PRESS) pressAt({event->x, event->y}, event->time);
        return true;
    });
}

bool Astrogram::on_button_release_event(GdkEventButton* event) {
    guard("chart release", [&] {
        if (event->button == 1) releaseAt({event->x, event->y});
    });
    return true;
}

bool Astrogram::on_motion_notify_event(GdkEventMotion* event) {
    guard("chart motion", [&] {
        const Point view{event->x, event->y};
        if (pressed_ && !pressClaimed_ && !fitToView_) {
            if (!dragging_ && std::hypot(view.x - pressPoint_.x, view.y - pressPoint_.y) > kDragThreshold) {
                dragging_ = true;
                cancelPendingTap();
            }
            if (dragging_) {
                // lastDrag_ still holds the press point at the first step, so the pixels spent on
                // the threshold are made up and the chart stays under the pointer.
                panBy(view.x - lastDrag_.x, view.y - lastDrag_.y);
                lastDrag_ = view;
            }
        }
        moveTo(view, {event->x_root, event->y_root});
    });
    return true;
}

bool Astrogram::on_scroll_event(GdkEventScroll* event) {
    return guard("chart scroll", true, [&] {
        // Not handled, so a scrolling container around the fitted chart can take the event.
        if (fitToView_) return false;
        double steps = 0;
        if (event->direction == GDK_SCROLL_UP)
            steps = 1;
        else if (event->direction == GDK_SCROLL_DOWN)
            steps = -1;
        else if (event->direction == GDK_SCROLL_SMOOTH)
            steps = -event->delta_y;
        // Powers keep partial steps consistent: two smooth steps of 0.5 give 1.1 in all, the same
        // as one wheel click.
        if (steps != 0) zoomAbout({event->x, event->y}, std::pow(1.1, steps));
        return true;
    });
}

bool Astrogram::on_leave_notify_event(GdkEventCrossing*) {
    guard("chart leave", [&] {
        if (insideArea_) {
            insideArea_ = false;
            hideTooltip();
            setClickCursor(false);
        }
    });
    return false;
}

// ------------------------------------------------------------------ hover

void Astrogram::moveTo(Point view, Point root) {
    // insideArea_ turns the stream of motions into entering and leaving, so the popup is made on
    // entry and not anew for each motion.
    if (!painter_ || !controller_) return;
    const Point canvas = viewToCanvas(view);
    const bool inside = painter_->hitTest(canvas);
    if (inside && !insideArea_) {
        // Entering the touchable areas: the tooltip of the planet there.
        const TouchableArea* area = controller_->layerElementFromPoint(canvas);
        if (area)
            if (const auto* p = std::any_cast<std::shared_ptr<PlanetInfo>>(&area->object); p && *p)
                showTooltip(**p, root);
    } else if (!inside && insideArea_) {
        hideTooltip();
    }
    insideArea_ = inside;
    bool click = false;
    if (inside) {
        const TouchableArea* area = controller_->layerElementFromPoint(canvas);
        click = area && area->onTap && controller_->canHighlight();
    }
    setClickCursor(click);
}

void Astrogram::setClickCursor(bool click) {
    if (click == clickCursor_) return;
    clickCursor_ = click;
    if (auto w = get_window()) {
        if (click)
            w->set_cursor(Gdk::Cursor::create(get_display(), "pointer"));
        else
            w->set_cursor();
    }
}

std::string Astrogram::tooltipMarkupFor(const PlanetInfo& planet) {
    std::string m;
    if (planet.house > 0)
        m += (Texts::isLoaded() ? Texts::get().lblHouseOf(NumExtension::toHouseString(planet.house))
                                : NumExtension::toHouseString(planet.house) + ". house") +
             "\n";
    const double L = planet.longitude;
    m += "<span font_family=\"Nembra\">" + value(NumExtension::toZodiac(L)) + "</span>";
    m += " " + Glib::Markup::escape_text(NumExtension::toZodiacAngle(L).toString()).raw() + " ";
    m += "<span font_family=\"Nembra\" foreground=\"#43A047\">" + value(NumExtension::toDecade(L)) + "</span>";
    return m;
}

void Astrogram::showTooltip(const PlanetInfo& planet, Point root) {
    // Has to come before the assignment below, because hideTooltip() clears tooltipMarkup_.
    hideTooltip();
    tooltipMarkup_ = tooltipMarkupFor(planet);
    auto win = std::make_unique<Gtk::Window>(Gtk::WINDOW_POPUP);
    if (auto* top = dynamic_cast<Gtk::Window*>(get_toplevel())) win->set_transient_for(*top);
    auto* label = Gtk::manage(new Gtk::Label());
    label->set_markup(tooltipMarkup_);
    label->set_justify(Gtk::JUSTIFY_CENTER);
    label->set_margin_start(8);
    label->set_margin_end(8);
    label->set_margin_top(4);
    label->set_margin_bottom(4);
    win->add(*label);
    // Colours and font from the theme's screen-wide style sheet.
    win->get_style_context()->add_class("nb-tooltip");
    label->get_style_context()->add_class("nb-tooltip");
    // Offset from the pointer in root coordinates, so the popup does not open under it and take
    // the pointer from the chart: 300, 200 becomes 310, 210.
    win->move(static_cast<int>(root.x + 10), static_cast<int>(root.y + 10));
    win->show_all();
    tooltip_ = std::move(win);
}

void Astrogram::hideTooltip() {
    if (tooltip_) {
        tooltip_->hide();
        tooltip_.reset();
    }
    tooltipMarkup_.clear();
}

}  // namespace nb
