#include "ui/widgets/result_switcher.h"

#include "controllers/astrogram_controller.h"
#include "controllers/table_controller.h"
#include "base/event_names.h"
#include "ui/guard.h"

namespace nb {

ResultSwitcher::ResultSwitcher()
    : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0),
      segments_({"", ""}, TableController::switcherValue()) {
    set_name("result-switcher");
    get_style_context()->add_class("nb-result-switcher");
    set_halign(Gtk::ALIGN_CENTER);
    segments_.set_size_request(320, 36);
    pack_start(segments_, Gtk::PACK_SHRINK);
    segments_.signalChanged().connect(guarded("result switcher", [this](int v) { react(v); }));
    // Created: the labels only; the selection is the chart's already.
    segments_.setLabels({TableController::switcherLabels().first, TableController::switcherLabels().second});
    chartChanges_ = AstrogramController::onChanged(
        [this](const AstrogramChange&) { guard("result switcher", [this] { refresh(); }); });
    events_ = Events::on([this](const Event& e) {
        if (e.name == EventNames::SETTINGS_CHANGED) guard("result switcher", [this] { refresh(); });
    });
    refreshOn_ = RefreshOn::follow("result switcher", [this] { refresh(); }, RefreshOn::LANGUAGE);
    show_all();
}

void ResultSwitcher::refresh() {
    const auto [first, second] = TableController::switcherLabels();
    segments_.setLabels({first, second});
    following_ = true;
    segments_.setValue(TableController::switcherValue());
    following_ = false;
}

void ResultSwitcher::react(int value) {
    // A switcher off screen leaves the chart alone, and one that only
    // follows the chart's mode does not write it back (a separated chart
    // stays separated under the second segment).
    if (!get_mapped() || following_) return;
    TableController::selectSegment(value);
}

}  // namespace nb
