#pragma once
// The on-screen chart: draws the chart of the controller's current type and
// makes it interactive (tap to select, tap elsewhere to clear, double tap to
// toggle fitted and zoomed, wheel and pinch zoom about the pointer, drag to
// pan, a tooltip with house, sign and degree over a planet).
#include <gtkmm.h>

#include <memory>
#include <optional>
#include <string>

#include "controllers/astrogram_controller.h"
#include "base/events.h"
#include "extensions/canvas.h"
#include "ui/painters/frame_cache.h"
#include "ui/refresh_on.h"

namespace nb {

class CalculationResult;

class Astrogram : public Gtk::DrawingArea {
public:
    // fitToView: the chart is fitted into the box without pan and zoom;
    // otherwise a pan-and-zoom viewport over the controller's transformation.
    Astrogram(std::shared_ptr<CalculationResult> result, std::shared_ptr<AstrogramController> controller,
              bool fitToView = false, std::string innerName = {}, std::string outerName = {});
    ~Astrogram() override;

    // A new description of the view from its host; a different chart or
    // controller sets the controller's type again. Rebuilds.
    void update(std::shared_ptr<CalculationResult> result, std::shared_ptr<AstrogramController> controller,
                bool fitToView, std::string innerName = {}, std::string outerName = {});
    // Builds a fresh painter from the present data and selection and redraws
    // (what the host's rebuild does; also run on the chart's change).
    void rebuild();

    const std::shared_ptr<AstrogramPainter>& painter() const { return painter_; }
    // What the view painted, frame by frame (its last frame's operations).
    const FrameCache& frames() const { return frames_; }
    // The view-to-canvas transform in use (fitted or the controller's).
    Matrix4 viewMatrix() const;
    Point viewToCanvas(Point view) const;
    Point canvasToView(Point canvas) const;
    // The tooltip's Pango markup, empty while none is shown.
    const std::string& tooltipMarkup() const { return tooltipMarkup_; }
    bool isTooltipShown() const { return tooltip_ != nullptr; }
    bool isClickCursor() const { return clickCursor_; }
    // Milliseconds within which a second tap makes a double tap.
    int doubleTapTime = 300;

    // Zooms by `factor` about a view point (the wheel and the pinch) within
    // the chart's one zoom range (AstrogramController::MIN_SCALE to
    // MAX_SCALE, shared with the zoom buttons); a zoom-out never raises the
    // scale.
    void zoomAbout(Point view, double factor);

    // A pinch gesture: the gesture's scale since it began (1 at its start)
    // and the middle of the touches, in view coordinates.
    void pinchBegin() { pinchScale_ = 1; }
    void pinchTo(double scale, Point centre);

    // The tooltip text of a planet (house line only for a house above 0).
    static std::string tooltipMarkupFor(const PlanetInfo& planet);

protected:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
    void on_size_allocate(Gtk::Allocation& allocation) override;
    bool on_button_press_event(GdkEventButton* event) override;
    bool on_button_release_event(GdkEventButton* event) override;
    bool on_motion_notify_event(GdkEventMotion* event) override;
    bool on_scroll_event(GdkEventScroll* event) override;
    bool on_leave_notify_event(GdkEventCrossing* event) override;

private:
    void buildPainter();
    void pressAt(Point view, guint32 time);
    void releaseAt(Point view);
    void moveTo(Point view, Point root);
    void tapOutside();
    void doubleTapZoom(Point view);
    void panBy(double dx, double dy);
    void showTooltip(const PlanetInfo& planet, Point root);
    void hideTooltip();
    void setClickCursor(bool click);
    void cancelPendingTap();

    std::shared_ptr<CalculationResult> result_;
    std::shared_ptr<AstrogramController> controller_;
    bool fitToView_;
    std::string innerName_, outerName_;
    std::shared_ptr<AstrogramPainter> painter_;
    FrameCache frames_;

    // pointer state
    bool pressed_ = false;
    bool pressClaimed_ = false;   // the press ran an area's tap (or a double tap)
    bool dragging_ = false;
    Point pressPoint_{};
    Point lastDrag_{};
    bool insideArea_ = false;
    bool clickCursor_ = false;
    sigc::connection pendingTap_;
    Point pendingTapPoint_{};
    double pinchScale_ = 1;

    Glib::RefPtr<Gtk::GestureZoom> pinch_;
    std::unique_ptr<Gtk::Window> tooltip_;
    std::string tooltipMarkup_;
    Subscription events_;
    RefreshOn themes_;
    int transformListener_ = 0;
    std::shared_ptr<TransformationController> listenedTransform_;
};

}  // namespace nb
