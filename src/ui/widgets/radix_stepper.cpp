/*
 * Builds a centred row of step buttons and rebuilds it when the window's width calls for the other
 * set. refresh() is the one way in: it picks the set, calls build() if that differs from the
 * present one, then writes the texts, so a language change needs no new buttons. A width change
 * reaches it from on_size_allocate() by way of an idle handler, and a click goes through press()
 * to the model.
 */
#include "ui/widgets/radix_stepper.h"

#include "controllers/widths.h"
#include "ui/guard.h"

namespace nb {
namespace {

// A step button: the sign and count over the unit, in white.
std::unique_ptr<Gtk::Button> stepButton(const RadixStep& step) {
    auto b = std::make_unique<Gtk::Button>();
    b->set_name(std::string("stepper-") + (step.forward ? "plus-" : "minus-") + std::to_string(step.count) + "-" +
                std::to_string(static_cast<int>(step.unit)));
    b->set_relief(Gtk::RELIEF_NONE);
    b->set_can_focus(true);
    b->get_style_context()->add_class("nb-stepper-step");
    auto* lines = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0));
    auto* count = Gtk::manage(new Gtk::Label());
    auto* unit = Gtk::manage(new Gtk::Label());
    count->get_style_context()->add_class("nb-stepper-count");
    unit->get_style_context()->add_class("nb-stepper-unit");
    lines->pack_start(*count, Gtk::PACK_SHRINK);
    lines->pack_start(*unit, Gtk::PACK_SHRINK);
    lines->set_valign(Gtk::ALIGN_CENTER);
    b->add(*lines);
    return b;
}

// Relies on the shape stepButton() gives a button: a box holding the count label first and the
// unit label second, which is what makes the static casts valid.
void writeTexts(Gtk::Button& b, const RadixStep& step) {
    auto* lines = dynamic_cast<Gtk::Box*>(b.get_child());
    if (!lines) return;
    const auto children = lines->get_children();
    if (children.size() != 2) return;
    static_cast<Gtk::Label*>(children[0])->set_text(step.countText());
    static_cast<Gtk::Label*>(children[1])->set_text(step.unitText());
}

}  // namespace

RadixStepper::RadixStepper() {
    set_name("radix-stepper");
    set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_NEVER);
    set_shadow_type(Gtk::SHADOW_NONE);
    set_propagate_natural_height(true);
    set_size_request(-1, 40);
    set_hexpand(true);
    row_.set_halign(Gtk::ALIGN_CENTER);
    row_.set_name("radix-stepper-row");
    add(row_);
    refreshOn_ = RefreshOn::follow("stepper", [this] { refresh(); }, RefreshOn::LANGUAGE);
    refresh();
    show_all_children();
}

RadixStepper::~RadixStepper() { pendingLayout_.disconnect(); }

// Outside a window get_toplevel() returns a widget that is no real toplevel; the stepper's own
// width then stands in.
int RadixStepper::windowWidth() const {
    const auto* top = get_toplevel();
    return top && top->get_is_toplevel() ? top->get_allocated_width() : get_allocated_width();
}

void RadixStepper::build(bool allButtons) {
    // The widgets leave the row before places_ destroys them. buttons_ holds bare pointers into
    // places_, so the lists are emptied together.
    for (auto& p : places_) row_.remove(*p);
    places_.clear();
    buttons_.clear();
    steps_.clear();
    builtAll_ = allButtons;
    for (const auto& place : RadixStepperModel::places(allButtons)) {
        // An empty place is a divider. It goes into places_ only, so buttons_ and steps_ keep
        // matching indexes.
        if (!place) {
            auto line = std::make_unique<Gtk::Separator>(Gtk::ORIENTATION_VERTICAL);
            line->get_style_context()->add_class("nb-stepper-divider");
            line->set_margin_start(8);
            line->set_margin_end(8);
            line->set_margin_top(8);
            line->set_margin_bottom(8);
            row_.pack_start(*line, Gtk::PACK_SHRINK);
            places_.push_back(std::move(line));
            continue;
        }
        auto b = stepButton(*place);
        Gtk::Button* raw = b.get();
        const RadixStep step = *place;
        raw->signal_clicked().connect(guarded("radix step", [this, step, raw] { press(step, *raw); }));
        row_.pack_start(*b, Gtk::PACK_SHRINK);
        buttons_.push_back(raw);
        steps_.push_back(step);
        places_.push_back(std::move(b));
    }
    // The constructor's show_all_children() runs once, so the widgets of a later rebuild have to
    // be shown here.
    row_.show_all();
}

void RadixStepper::refresh() {
    const bool all = Widths::stepperAllButtons(windowWidth());
    // builtAll_ starts empty and so differs from either value, which makes the first refresh
    // build. Later an unchanged set keeps its buttons, and with them the focus.
    if (builtAll_ != all) build(all);
    for (std::size_t i = 0; i < buttons_.size(); ++i) writeTexts(*buttons_[i], steps_[i]);
}

// Null when the step is not in the row as built now, as for a larger step while only the short set
// is shown.
Gtk::Button* RadixStepper::buttonOf(const RadixStep& step) const {
    for (std::size_t i = 0; i < steps_.size(); ++i)
        if (steps_[i] == step) return buttons_[i];
    return nullptr;
}

void RadixStepper::press(const RadixStep& step, Gtk::Button& button) {
    // A failing calculation reaches the guard: the button does not take the focus.
    RadixStepperModel::step(step.seconds());
    button.grab_focus();
}

void RadixStepper::on_size_allocate(Gtk::Allocation& allocation) {
    Gtk::ScrolledWindow::on_size_allocate(allocation);
    const int w = windowWidth();
    // Several allocations before the idle handler runs share one pending layout. The handler reads
    // the width again, so the latest one counts, and returning false ends the connection so that
    // the next change can queue another.
    if (w == laidOutWidth_ || pendingLayout_.connected()) return;
    // Never a new layout inside an allocation.
    pendingLayout_ = Glib::signal_idle().connect([this] {
        guard("stepper layout", [this] {
            laidOutWidth_ = windowWidth();
            refresh();
        });
        return false;
    });
}

}  // namespace nb
