#pragma once
// What the analysis tables of the TABLE tab share: the result switcher at
// the top of their column while the chart holds two charts, the chart they
// read and when they read it again (the chart's change, "frame.closed",
// and "settings.changed", whose star table and node kind they show), a
// redraw in place on a change of language or theme, and the switch between
// their narrow and wide layouts by the width they are given.
//
// A table derives from it, builds its widgets, then calls start(): from
// then on compute() runs with each new chart and render() writes what was
// computed into the widgets; both are guarded.
#include <gtkmm.h>

#include <memory>
#include <string>

#include "controllers/rich_text.h"
#include "controllers/table_controller.h"
#include "base/events.h"
#include "ui/refresh_on.h"

namespace nb {

class CalculationResult;
class Headline;
class ResultSwitcher;

class AnalysisTable : public Gtk::Box {
public:
    ~AnalysisTable() override;

    // Writes the present values into the widgets: the switcher, then the
    // table's own render(). Safe to repeat.
    void refresh();
    // Reads the chart again, then refreshes.
    void recompute();

    ResultSwitcher* switcher() const { return switcher_; }
    const std::shared_ptr<CalculationResult>& chart() const { return chart_; }
    // How often the table has computed (tests).
    int computations() const { return computations_; }
    // The layout chosen for the width the table was last given.
    int layout() const { return layout_; }

protected:
    // `name`: the widget name; `centredSwitcher`: the switcher centred
    // (else at the start of the column).
    AnalysisTable(const std::string& name, bool centredSwitcher);

    // Starts the shared life: computes now and renders.
    void start();
    virtual void compute(const std::shared_ptr<CalculationResult>& chart) = 0;
    virtual void render() = 0;
    // The layout for a width (the tables with two arrangements answer 0 or
    // 1); a change calls applyLayout in the next idle turn.
    virtual int layoutFor(int width) const;
    virtual void applyLayout(int layout);

    // The column below the switcher.
    Gtk::Box& content() { return content_; }

    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    void refreshSwitcher();

    std::string where_;  // the name failures are reported under
    bool centredSwitcher_;
    Gtk::Box switcherSlot_{Gtk::ORIENTATION_HORIZONTAL, 0};
    ResultSwitcher* switcher_ = nullptr;
    Gtk::Box content_{Gtk::ORIENTATION_VERTICAL, 10};
    std::shared_ptr<CalculationResult> chart_;
    std::unique_ptr<TableController> controller_;
    Subscription settings_;
    RefreshOn refreshOn_;
    int computations_ = 0;
    int layout_ = -1;
    int pendingLayout_ = -1;
    sigc::connection layoutIdle_;
};

namespace TableWidgets {

// The theme's colours for the tones of styled texts.
ToneColours tones();
std::string markup(const RichText& text);
// A card (class nb-card) around a widget, clipping it.
Gtk::Widget* card(Gtk::Widget& child, int margin = 0);
// A level-h3 heading in the primary colour with the text upper-cased.
Headline* heading(const std::string& text, int indent = 0);
void setHeading(Headline& heading, const std::string& text);
// Packs a heading and below it the table on its card (see card) into the
// column; the card.
Gtk::Widget* addSection(Gtk::Box& column, Headline& heading, Gtk::Widget& table, int margin = 0);

}  // namespace TableWidgets
}  // namespace nb
