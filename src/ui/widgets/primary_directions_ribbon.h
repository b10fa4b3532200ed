#pragma once
// The ten-year ribbon of primary directions shown beside the chart: a
// 200-pixel-wide time line as tall as its space, with an inset of 10 on
// either side, that can be zoomed (scroll) and panned (drag). Its data are
// calculated on a worker when the ribbon is first shown and again when the
// year, the current horoscope or its chart, or the settings change; a
// spinner shows while that runs, and a result for a year or horoscope no
// longer shown is dropped.
#include <gtkmm.h>

#include <array>
#include <functional>
#include <memory>

#include "controllers/primary_directions_ribbon_data.h"
#include "base/events.h"
#include "extensions/color.h"
#include "ui/painters/primary_directions_ribbon_painter.h"

namespace nb {

class RadixHoroscope;
class CalculationResult;

class PrimaryDirectionsRibbon : public Gtk::Overlay {
public:
    using HoroscopeSource = std::function<std::shared_ptr<RadixHoroscope>()>;
    using ThemeSource = std::function<ThemeColors()>;

    // `horoscope` gives the horoscope to show (the current radix horoscope
    // unless a test passes another); `theme` the colours.
    explicit PrimaryDirectionsRibbon(int year, ThemeSource theme, HoroscopeSource horoscope = nullptr);
    ~PrimaryDirectionsRibbon() override;

    static constexpr int kInset = 10;
    static constexpr double kMinZoom = 0.8;
    static constexpr double kMaxZoom = 2.5;

    // A new year from the host; recalculates when anything shown changed.
    void update(int year);
    // Recalculates when the year, the horoscope or its chart changed since
    // the last calculation, and redraws.
    void refresh();

    int year() const { return year_; }
    bool isLoading() const { return calculation_.isBusy(); }
    const std::shared_ptr<RibbonData>& data() const { return data_; }
    // The painter a draw uses now.
    PrimaryDirectionsRibbonPainter painter() const;
    Gtk::DrawingArea& canvas() { return canvas_; }
    double zoom() const { return zoom_; }
    // Zooms by `factor` keeping the ribbon point under `at` (view
    // coordinates) in place, within the zoom limits.
    void zoomAbout(Point at, double factor);

private:
    bool draw(const Cairo::RefPtr<Cairo::Context>& cr);
    void showResult(std::shared_ptr<RibbonData> data);
    void showError(const std::string& message);

    int year_;
    ThemeSource theme_;
    HoroscopeSource horoscope_;
    Gtk::DrawingArea canvas_;
    Gtk::Spinner spinner_;
    std::shared_ptr<RibbonData> data_;
    // What the data (or the running calculation) belongs to.
    int calculatedYear_ = 0;
    std::weak_ptr<RadixHoroscope> calculatedHoroscope_;
    std::weak_ptr<CalculationResult> calculatedChart_;
    bool calculated_ = false;
    RibbonCalculation calculation_;
    Subscription events_;
    std::array<Subscription, 4> horoscopes_;  // open, switch, change, close

    // pan and zoom
    double zoom_ = 1;
    Point pan_{};
    bool dragging_ = false;
    Point dragFrom_{};
};

}  // namespace nb
