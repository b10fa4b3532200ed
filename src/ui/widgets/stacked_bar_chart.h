#pragma once
// A chart of stacked bars (controllers/stacked_bar_chart_model.h has its
// data and layout): as tall as its width divided by its aspect ratio, with
// dashed lines and value labels at the left, labels under some bars, a
// tooltip for the bar under the pointer, and a signal when a tap on a bar is
// released. A new set of bars grows out of the shown one over 150 ms.
#include <gtkmm.h>

#include <functional>
#include <optional>

#include "controllers/stacked_bar_chart_model.h"
#include "base/events.h"
#include "ui/refresh_on.h"
#include "ui/themes/themes.h"

namespace nb {

class StackedBarChart : public Gtk::DrawingArea {
public:
    static constexpr int ANIMATION_MS = 150;
    using ThemeSource = std::function<const ThemeData&()>;

    // `theme`: the colours of the axis and labels (the active theme unless
    // a test passes its own).
    explicit StackedBarChart(ThemeSource theme = nullptr);
    ~StackedBarChart() override;

    // Shows new bars, animated from the ones shown.
    void setData(StackedBarChartData data);
    // The bars asked for, and the bars drawn now (between the two while the
    // animation runs).
    const StackedBarChartData& data() const { return target_; }
    const StackedBarChartData& shown() const { return shown_; }
    bool isAnimating() const { return tick_ != 0; }
    // Width to height; the chart's height follows its width.
    void setAspectRatio(double ratio);
    double aspectRatio() const { return ratio_; }

    // The index of a bar whose tap was released on it.
    sigc::signal<void(int)>& signalBarChosen() { return barChosen_; }
    // The tooltip markup of the bar at the point; empty outside the bars.
    std::string tooltipAt(double x, double y) const;
    std::optional<int> barAt(double x, double y) const;

protected:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
    bool on_button_press_event(GdkEventButton* event) override;
    bool on_button_release_event(GdkEventButton* event) override;
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void get_preferred_width_vfunc(int& minimum, int& natural) const override;
    void get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const override;
    void get_preferred_height_vfunc(int& minimum, int& natural) const override;

private:
    void paint(const Cairo::RefPtr<Cairo::Context>& cr, double width, double height);
    bool onTick();
    const ThemeData& theme() const;

    ThemeSource theme_;
    StackedBarChartData from_, target_, shown_;
    double ratio_ = 4;
    gint64 animationStart_ = 0;
    guint tick_ = 0;
    std::optional<int> pressed_;
    sigc::signal<void(int)> barChosen_;
    RefreshOn themeChanges_;
};

}  // namespace nb
