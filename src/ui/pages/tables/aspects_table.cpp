/*
 * Shows the aspect grid with a chooser floating over it. A choice in the chooser goes to state_,
 * and the callback given to state_ runs refresh(), which reads the segment and the charts back and
 * picks the painter. The view therefore follows the state and keeps no choice of its own.
 * crossGrid() holds on to the last cross grid between refreshes.
 */
#include "ui/pages/tables/aspects_table.h"

#include "models/app.h"
#include "models/calculation_result.h"
#include "ui/guard.h"

namespace nb {

AspectsTable::AspectsTable() {
    set_name("aspects-table");
    content_.set_margin_start(16);
    content_.set_margin_end(16);
    content_.set_margin_bottom(16);
    view_.set_hexpand(true);
    view_.set_vexpand(true);
    content_.pack_start(view_, Gtk::PACK_EXPAND_WIDGET);
    add(content_);

    chooserBox_.set_name("aspects-chooser");
    chooserBox_.get_style_context()->add_class("nb-floating-chooser");
    chooserBox_.set_halign(Gtk::ALIGN_CENTER);
    chooserBox_.set_valign(Gtk::ALIGN_START);
    chooserBox_.set_margin_top(66);
    chooser_.set_size_request(420, 36);
    chooserBox_.pack_start(chooser_, Gtk::PACK_SHRINK);
    add_overlay(chooserBox_);
    // show_all() on the overlay passes this box by, so only refresh() shows or hides it; the
    // chooser inside is made visible separately.
    chooserBox_.set_no_show_all(true);
    chooser_.show_all();

    state_ = std::make_unique<AspectsTableController>([this] { guard("aspects table", [this] { refresh(); }); });
    // Set before the handler is connected, so this first value cannot come back as a choice.
    chooser_.setValue(state_->segment());
    chooser_.signalChanged().connect(guarded("aspects chooser", [this](int v) { state_->selectSegment(v); }));
    refreshOn_ = RefreshOn::follow("aspects table", [this] { refresh(); });
    show_all();
    refresh();
}

AspectsTable::~AspectsTable() = default;

// Both charts must be there, as they are dereferenced unchecked; refresh() tests them before it
// calls this.
const AspectGrid& AspectsTable::crossGrid() {
    const auto [inner, outer] = AspectsTableController::crossCharts();
    const void* inputs[6] = {&inner->planets, &outer->planets, inner->ASC.get(), inner->MC.get(), outer->ASC.get(),
                             outer->MC.get()};
    // The charts are compared by six addresses: the planets, ASC and MC of each. One that differs,
    // or a grid without rows, has the grid measured again.
    bool same = cross_.rows > 0;
    for (int i = 0; i < 6; ++i) same = same && inputs[i] == crossInputs_[i];
    if (!same) {
        cross_ = AspectGrid::synastry(inner->planets, outer->planets, inner->ASC, outer->ASC, inner->MC, outer->MC);
        for (int i = 0; i < 6; ++i) crossInputs_[i] = inputs[i];
    }
    return cross_;
}

void AspectsTable::refresh() {
    content_.set_margin_top(AspectsTableController::topMargin());
    const bool chooser = AspectsTableController::showsChooser();
    chooserBox_.set_visible(chooser);
    const auto labels = AspectsTableController::chooserLabels();
    chooser_.setLabels({labels[0], labels[1], labels[2]});
    chooser_.setValue(state_->segment());

    // Colours, node kind and labels go into a new painter at each refresh, which is how a change
    // of theme, settings or language reaches the grid.
    const AspectGridColors colors = AspectGridColors::ofTheme();
    const MoonNodeType nodes = App::settings.moonNodeType;
    const auto [inner, outer] = AspectsTableController::crossCharts();
    // If either chart is missing, the cross grid gives way to the triangular grid of the single
    // result, and without a result the view has no painter.
    if (state_->showsCrossGrid() && inner && outer) {
        view_.setPainter(std::make_shared<AspectGridPainter>(crossGrid(), colors, nodes,
                                                             std::make_pair(labels[0], labels[1])));
    } else if (const auto& result = state_->result()) {
        view_.setPainter(std::make_shared<AspectGridPainter>(AspectGrid::triangular(*result), colors, nodes));
    } else {
        view_.setPainter(nullptr);
    }
}

}  // namespace nb
