/*
 * Lays the chart, its zoom controls, the stepper button and, when called for, a ribbon and a
 * synastry switcher into one overlay, and keeps them in step with the current horoscope. Most
 * changes end in refresh(), which reads the shared state again and creates, removes or updates the
 * parts to match. Zooming works on the shared chart controller rather than on the view; a listener
 * on its matrix then has the stepper button's place checked again. That listener and the idle
 * callbacks hold a plain pointer to the page, so the destructor has to detach them.
 */
#include "ui/pages/astrogram_page.h"

#include "controllers/astrogram_controller.h"
#include "controllers/frame_pages.h"
#include "controllers/widths.h"
#include "controllers/workspace_controller.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "extensions/string.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"
#include "ui/guard.h"
#include "ui/pages/workspace_slots.h"
#include "ui/screens/home_actions.h"
#include "ui/themes/theme_mode_service.h"
#include "ui/widgets/astrogram.h"
#include "ui/widgets/primary_directions_ribbon.h"

#include <algorithm>
#include <cmath>

#include "base/matrix.h"

namespace nb {
namespace {

// A synastry takes precedence over a radix and gives its first horoscope's result; null means
// there is nothing to show. refresh() also compares this pointer to tell whether the chart has
// changed.
std::shared_ptr<CalculationResult> shownResult() {
    if (auto synastry = SynastryHoroscope::current()) return synastry->first ? synastry->first->result : nullptr;
    const RadixHoroscopePtr radix = RadixHoroscope::current();
    return radix ? radix->result : nullptr;
}

// Names for the inner and the outer chart. A synastry uses its two horoscopes' names, with the
// "unnamed" text for a missing or empty one; otherwise the pair is "radix" and the chart's title
// in lower case, empty without a controller.
std::pair<std::string, std::string> chartNames() {
    auto named = [](const RadixHoroscopePtr& h) {
        return h && !h->name.empty() ? h->name : Texts::get().lblUnnamed();
    };
    if (auto synastry = SynastryHoroscope::current()) return {named(synastry->first), named(synastry->second)};
    const auto& chart = HoroscopeManager::astrogram();
    return {"radix", chart ? StringExtension::toLowerCase(chart->title()) : std::string()};
}

// The floating tab header's height with its top margin, the space the
// chart keeps free at its top; the ribbon starts a little below it.
constexpr int RIBBON_TOP = 56 + 6;
constexpr int CONTROLS_MARGIN = 10;

void controlButton(Gtk::Button& b, const char* name, const char* icon) {
    b.set_name(name);
    b.set_image_from_icon_name(icon, Gtk::ICON_SIZE_BUTTON);
    b.set_relief(Gtk::RELIEF_NONE);
    b.get_style_context()->add_class("nb-chart-control");
    b.set_focus_on_click(false);
}

}  // namespace

AstrogramPage::AstrogramPage(HomeHost& host, SynastryFlags flags) : host_(host), flags_(std::move(flags)) {
    set_name("chart-page");
    const auto [inner, outer] = chartNames();
    // Remembered as what the chart is built with, so that the refresh() at the end of the
    // constructor does not hand it the same data again.
    shownChart_ = shownResult();
    shownNames_ = {inner, outer};
    chart_ = std::make_unique<Astrogram>(shownChart_, HoroscopeManager::astrogram(), fitToView_, inner, outer);
    chart_->set_hexpand(true);
    chart_->set_vexpand(true);
    row_.pack_end(*chart_, Gtk::PACK_EXPAND_WIDGET);
    add(row_);
    // A fit, zoom or pan moves the wheel: the stepper button gives way where it would cover it.
    if (const auto& controller = HoroscopeManager::astrogram()) {
        // The page keeps its own reference, so the destructor removes the listener from the very
        // object it was added to, even if the manager has another chart by then.
        transform_ = controller->transformationController;
        transformListener_ = transform_->addListener([this] {
            // A zoom or pan can change the matrix many times in a row; one pending idle call
            // covers them all and reads the latest matrix.
            if (pendingStepper_.connected()) return;
            pendingStepper_ = Glib::signal_idle().connect([this] {
                guard("stepper button", [this] { refreshStepper(); });
                return false;
            });
        });
    }

    controlButton(fit_, "chart-fit", "zoom-fit-best-symbolic");
    controlButton(zoomOut_, "chart-zoom-out", "zoom-out-symbolic");
    controlButton(zoomIn_, "chart-zoom-in", "zoom-in-symbolic");
    fit_.signal_clicked().connect(guarded("chart fit", [this] {
        // The release that ends a long press can also arrive as a click. The flag set by the
        // gesture swallows that one click and is cleared in the same step.
        if (std::exchange(longPressed_, false)) return;
        fit();
    }));
    // The last argument connects this ahead of the button's own handler, which would otherwise
    // consume the press. Returning false passes the event on, so the ordinary clicks of a double
    // press still run fit().
    fit_.signal_button_press_event().connect(
        [this](GdkEventButton* e) {
            return guard("chart fit mode", false, [&] {
                if (e->button == 1 && e->type == GDK_2BUTTON_PRESS) toggleFitMode();
                return false;
            });
        },
        false);
    fitLongPress_ = Gtk::GestureLongPress::create(fit_);
    fitLongPress_->signal_pressed().connect(guarded("chart fit mode", [this](double, double) {
        longPressed_ = true;
        toggleFitMode();
    }));
    zoomOut_.signal_clicked().connect(guarded("chart zoom", [this] { zoomOut(); }));
    zoomIn_.signal_clicked().connect(guarded("chart zoom", [this] { zoomIn(); }));
    controls_.pack_start(fit_, Gtk::PACK_SHRINK);
    controls_.pack_start(zoomOut_, Gtk::PACK_SHRINK);
    controls_.pack_start(zoomIn_, Gtk::PACK_SHRINK);
    controls_.set_halign(Gtk::ALIGN_START);
    controls_.set_valign(Gtk::ALIGN_END);
    controls_.set_margin_start(CONTROLS_MARGIN);
    controls_.set_margin_top(10);
    controls_.set_margin_end(10);
    controls_.set_margin_bottom(10);
    add_overlay(controls_);

    stepper_.set_name("chart-stepper");
    stepper_.get_style_context()->add_class("nb-stepper-button");
    stepper_.set_focus_on_click(false);
    stepperIcon_.set_from_icon_name("media-seek-forward-symbolic", Gtk::ICON_SIZE_BUTTON);
    stepperBox_.pack_start(stepperIcon_, Gtk::PACK_SHRINK);
    stepperBox_.pack_start(stepperLabel_, Gtk::PACK_SHRINK);
    stepper_.add(stepperBox_);
    stepper_.signal_clicked().connect(guarded("stepper button", [this] { pressStepper(); }));
    stepperRevealer_.set_transition_type(Gtk::REVEALER_TRANSITION_TYPE_CROSSFADE);
    stepperRevealer_.set_transition_duration(180);
    stepperRevealer_.add(stepper_);
    stepperRevealer_.set_halign(Gtk::ALIGN_END);
    stepperRevealer_.set_valign(Gtk::ALIGN_END);
    stepperRevealer_.set_margin_end(20);
    stepperRevealer_.set_margin_bottom(20);
    add_overlay(stepperRevealer_);
    refreshOn_ = RefreshOn::follow("chart page", [this] { refresh(); }, RefreshOn::LANGUAGE);
    // Must come before refresh(), which hides the parts that do not apply now; the other way
    // round, show_all() would bring them back.
    show_all();
    refresh();
}

// A pending idle call or a later matrix change would otherwise run on a destroyed page.
AstrogramPage::~AstrogramPage() {
    pendingLayout_.disconnect();
    pendingStepper_.disconnect();
    if (transform_) transform_->removeListener(transformListener_);
}

namespace {
// The wheel's outer edge on the canvas: the frame of the signs round the disc.
constexpr double WHEEL_CENTRE = 400, WHEEL_RADIUS = 345;
// Has to equal the end and bottom margins given to stepperRevealer_ in the constructor, or the
// test below measures a different corner.
constexpr int STEPPER_MARGIN = 20;
}  // namespace

// Takes the wheel as a circle and the button as a rectangle in the bottom right corner, and
// compares the radius with the distance from the centre to the rectangle's nearest point. On an
// 800x600 page with the centre at 400,400, scale 1 and a 100x40 button, that point is 680,540,
// about 313 away; this is less than 345, so the button would cover the wheel. At scale 0.8 the
// radius is 276 and it would not.
bool AstrogramPage::stepperWouldCoverWheel() const {
    const auto& controller = HoroscopeManager::astrogram();
    if (!controller || !controller->viewportSize) return false;
    const Matrix4& m = controller->transformationController->value();
    const auto centre = m.transform(WHEEL_CENTRE, WHEEL_CENTRE);
    // The wheel's frame, or as far as what is drawn round it reaches (the stars' names).
    const Rect& drawn = controller->contentBounds;
    // The furthest side of the drawn area counts, and never less than the frame: a right edge at
    // 790 gives a reach of 390.
    const double reach = std::max({WHEEL_RADIUS, WHEEL_CENTRE - drawn.left, drawn.right - WHEEL_CENTRE,
                                   WHEEL_CENTRE - drawn.top, drawn.bottom - WHEEL_CENTRE});
    const double radius = reach * m.scaleX();
    int cx = 0, cy = 0;
    // The matrix yields chart coordinates, but the button is placed in the page, and a ribbon
    // shifts the chart within it. When the two cannot be related yet, the answer is that nothing
    // is covered.
    if (!chart_->translate_coordinates(const_cast<AstrogramPage&>(*this), static_cast<int>(centre[0]),
                                       static_cast<int>(centre[1]), cx, cy))
        return false;
    int minW = 0, natW = 0, minH = 0, natH = 0;
    // The natural size is asked for because a button that is not on show need not have a current
    // allocation.
    stepper_.get_preferred_width(minW, natW);
    stepper_.get_preferred_height(minH, natH);
    const double right = get_allocated_width() - STEPPER_MARGIN, bottom = get_allocated_height() - STEPPER_MARGIN;
    const double left = right - natW, top = bottom - natH;
    // The point of the button nearest the wheel's centre lies inside the wheel.
    const double nx = std::clamp<double>(cx, left, right), ny = std::clamp<double>(cy, top, bottom);
    return std::hypot(nx - cx, ny - cy) < radius;
}

void AstrogramPage::refreshStepper() {
    const bool radix = RadixHoroscope::current() && !SynastryHoroscope::current();
    // Before the first layout the allocated width is no more than 1, so the window's width stands
    // in.
    const int width = get_allocated_width() > 1 ? get_allocated_width() : windowWidth();
    stepperRevealer_.set_reveal_child(radix && Widths::stepperButtonShown(width) && !host_.isStepperShown() &&
                                      !stepperWouldCoverWheel());
}

// get_toplevel() returns the topmost ancestor even when that is no window, as before the page is
// placed in one; then the page's own width is used.
int AstrogramPage::windowWidth() const {
    const auto* top = get_toplevel();
    return top && top->get_is_toplevel() ? top->get_allocated_width() : get_allocated_width();
}

// Both values are kept, so a refresh() from a language change, a resize or a button uses the
// latest ones.
void AstrogramPage::update(const std::optional<std::string>& frameId, int year) {
    frameId_ = frameId;
    year_ = year;
    refresh();
}

// Can be called at any time and repeatedly: the ribbon and the switcher are created or deleted
// only when the need for them changes, and the rest is set again from the current state.
void AstrogramPage::refresh() {
    const auto& t = Texts::get();
    // The ribbon beside the chart.
    const bool ribbon = frameId_ == std::string(FrameIds::PRIMARY_DIRECTIONS) && Widths::ribbonShown(windowWidth());
    if (ribbon && !ribbon_) {
        ribbon_ = Gtk::manage(new PrimaryDirectionsRibbon(year_, &ThemeModeService::colors));
        // It starts below the floating tab header (the chart keeps the same
        // top inset) and leaves the zoom controls their corner.
        ribbon_->set_margin_top(RIBBON_TOP);
        row_.pack_start(*ribbon_, Gtk::PACK_SHRINK);
        ribbon_->show_all();
    } else if (!ribbon && ribbon_) {
        // Deleting the widget also takes it out of the row. The pointer must be cleared at once,
        // as the lines below and ribbon() rely on null meaning no ribbon.
        delete ribbon_;  // its calculation and subscriptions end with it
        ribbon_ = nullptr;
    }
    if (ribbon_) ribbon_->update(year_);
    // The zoom controls stand in the chart's corner, beside the ribbon.
    int ribbonWidth = 0;
    if (ribbon_) {
        int natural = 0;
        ribbon_->get_preferred_width(ribbonWidth, natural);
    }
    // The controls lie over the whole page, not over the chart alone, so the ribbon's minimum
    // width is added: at 260 the margin becomes 270, without a ribbon it is 10.
    controls_.set_margin_start(CONTROLS_MARGIN + ribbonWidth);

    // The chart, rebuilt only when what it is given has changed.
    const auto [inner, outer] = chartNames();
    const auto result = shownResult();
    // Results are compared by pointer: a new result object counts as a change, the same object
    // altered in place does not.
    if (result != shownChart_ || fitToView_ != shownFit_ || inner != shownNames_.first || outer != shownNames_.second) {
        chart_->update(result, HoroscopeManager::astrogram(), fitToView_, inner, outer);
        shownChart_ = result;
        shownFit_ = fitToView_;
        shownNames_ = {inner, outer};
    }

    fit_.set_tooltip_text(t.tipFit());
    zoomOut_.set_tooltip_text(t.tipZoomOut());
    zoomIn_.set_tooltip_text(t.tipZoomIn());
    auto fitStyle = fit_.get_style_context();
    if (fitToView_) {
        fitStyle->add_class("nb-chart-control-on");
    } else {
        fitStyle->remove_class("nb-chart-control-on");
    }
    zoomOut_.set_visible(!fitToView_);
    zoomIn_.set_visible(!fitToView_);

    // The synastry switcher while two charts are shown.
    const auto& chart = HoroscopeManager::astrogram();
    const bool twoCharts = SynastryHoroscope::current() || (chart && chart->type() == AstrogramType::synastry);
    // The slot may be unset and its function may return null; in both cases switcher_ stays null
    // and the next refresh() tries again.
    if (twoCharts && !switcher_ && WorkspaceSlots::get().synastrySwitcher) {
        switcher_ = WorkspaceSlots::get().synastrySwitcher(flags_);
        if (switcher_) {
            add_overlay(*switcher_);
            switcher_->show_all();
        }
    } else if (!twoCharts && switcher_) {
        delete switcher_;
        switcher_ = nullptr;
    }
    // The cast gives null both without a switcher and for one that is not Refreshable.
    if (auto* r = dynamic_cast<Refreshable*>(switcher_)) r->refresh();

    // The stepper button, over a radix horoscope.
    const bool radix = RadixHoroscope::current() && !SynastryHoroscope::current();
    // This removes the button altogether when there is no radix, while refreshStepper() fades it
    // in and out for the other conditions.
    stepperRevealer_.set_visible(radix);
    const bool beside = Widths::stepperLabelBeside(windowWidth());
    stepperLabel_.set_text(t.btnStepper());
    stepperLabel_.set_visible(beside);
    if (beside) {
        stepper_.set_has_tooltip(false);
    } else {
        // Setting the text also switches the tooltip on again after the other branch has turned it
        // off.
        stepper_.set_tooltip_text(t.btnStepper());
    }
    refreshStepper();
}

void AstrogramPage::fit() { WorkspaceController::fitChart(); }

// refresh() comes first so that the chart has been told the mode is off before it is fitted once.
void AstrogramPage::toggleFitMode() {
    fitToView_ = !fitToView_;
    refresh();
    if (!fitToView_) fit();
}

// Multiplies the controller's stored factor and applies the product, so steps build on each other.
// One step in and one out do not cancel: 1.25 * 0.75 leaves 0.9375 of the former scale. Without a
// viewport size nothing happens.
void AstrogramPage::zoomBy(double factor) {
    const auto& chart = HoroscopeManager::astrogram();
    if (!chart || !chart->viewportSize) return;
    chart->scaleFactor = chart->scaleFactor * factor;
    chart->scale(chart->scaleFactor);
}

void AstrogramPage::zoomIn() { zoomBy(1.25); }
void AstrogramPage::zoomOut() { zoomBy(0.75); }

void AstrogramPage::pressStepper() {
    if (host_.isStepperShown()) {
        host_.toggleRadixStepper();
    } else {
        host_.showRadixStepper();
    }
    // Only after the host has switched, because refreshStepper() reads isStepperShown().
    refresh();
}

// refresh() can add, remove and resize children, which must not happen in the middle of an
// allocation, so it waits for an idle call. Further allocations until then are covered by the one
// that is pending.
void AstrogramPage::on_size_allocate(Gtk::Allocation& allocation) {
    Gtk::Overlay::on_size_allocate(allocation);
    if (allocation.get_width() == laidOutWidth_ || pendingLayout_.connected()) return;
    pendingLayout_ = Glib::signal_idle().connect([this] {
        guard("chart page layout", [this] {
            // Takes the width as it is now, not the one that queued the call, and before
            // refresh(), so that allocations of the same width do not queue another round.
            laidOutWidth_ = get_allocated_width();
            refresh();
        });
        return false;
    });
}

}  // namespace nb
