/*
 * Supplies simple body widgets: a chart view on the shared AstrogramController, or an empty box.
 * standIn() chooses between them, and ChartStandIn remembers the result it last handed to its
 * Astrogram, so refresh() passes on only a different one.
 */
#include "ui/screens/home_bodies.h"

#include "controllers/astrogram_controller.h"
#include "models/synastry_horoscope.h"
#include "ui/widgets/astrogram.h"

namespace nb {
namespace {

// With no current synastry both names are empty strings.
std::pair<std::string, std::string> names() {
    if (auto s = SynastryHoroscope::current()) return {s->first->name, s->second->name};
    return {};
}

}  // namespace

HomeBodies::ChartStandIn::ChartStandIn(std::shared_ptr<AstrogramController> controller)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0), controller_(std::move(controller)) {
    set_name("home-chart");
    auto [inner, outer] = names();
    shown_ = controller_->result();
    chart_ = std::make_unique<Astrogram>(shown_, controller_, false, inner, outer);
    chart_->set_hexpand(true);
    chart_->set_vexpand(true);
    pack_start(*chart_, Gtk::PACK_EXPAND_WIDGET);
}

// Defined here because the header only forward-declares Astrogram, and unique_ptr needs the
// complete type to destroy it.
HomeBodies::ChartStandIn::~ChartStandIn() = default;

void HomeBodies::ChartStandIn::refresh() {
    // The view rebuilds itself on the chart's change; a new chart only
    // needs the new result handed over.
    if (controller_->result() == shown_) return;
    shown_ = controller_->result();
    auto [inner, outer] = names();
    chart_->update(shown_, controller_, false, inner, outer);
}

Gtk::Widget* HomeBodies::standIn(bool workspace, const std::shared_ptr<AstrogramController>& controller) {
    // A workspace whose controller is null or has no result yet also gets the empty box.
    if (workspace && controller && controller->result()) return Gtk::manage(new ChartStandIn(controller));
    auto* empty = Gtk::manage(new Gtk::Box());
    empty->set_name("home-empty-body");
    return empty;
}

}  // namespace nb
