#pragma once
// An aspect grid on screen: drawn by AspectGridPainter, scaled down to fit
// its space (never up) at the top centre, and zoomed (wheel) and panned
// (drag) by the user within the viewer's limits; a label cell shows its
// body's house, sign position and decan on hover.
#include <gtkmm/drawingarea.h>

#include <memory>

#include "ui/painters/aspect_grid_painter.h"

namespace nb {

class AspectsGridView : public Gtk::DrawingArea {
public:
    static constexpr double MIN_ZOOM = 0.8;
    static constexpr double MAX_ZOOM = 2.5;

    AspectsGridView();
    // A new grid; the zoom and pan stay.
    void setPainter(std::shared_ptr<AspectGridPainter> painter);
    const std::shared_ptr<AspectGridPainter>& painter() const { return painter_; }

    // The scale the grid is drawn at (fitted, times the user's zoom).
    double scale() const;
    double fittedScale() const;
    // Where a view point falls in the grid's coordinates.
    Point toGrid(Point view) const;
    Point toView(Point grid) const;
    void zoomAbout(Point view, double factor);
    // The tooltip markup of a view point (empty: none).
    std::string tooltipAt(Point view) const;

protected:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
    bool on_scroll_event(GdkEventScroll* event) override;
    bool on_button_press_event(GdkEventButton* event) override;
    bool on_button_release_event(GdkEventButton* event) override;
    bool on_motion_notify_event(GdkEventMotion* event) override;

private:
    Point origin() const;

    std::shared_ptr<AspectGridPainter> painter_;
    double zoom_ = 1;
    Point pan_{};
    bool dragging_ = false;
    Point dragFrom_{};
};

}  // namespace nb
