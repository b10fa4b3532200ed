/*
 * Shows one tab of a mundane correction at a time: a sliding strip of tab buttons on top, and
 * below it a banner and pairs of readings. Clicks change only the model; refresh() then copies the
 * model's state into the widgets, recolouring the existing tabs but building the readings anew
 * through fillBody(). Layout follows a second path: a new width schedules applyLayout() on idle,
 * which turns the boxes listed in readings_ without rebuilding them. Both paths share sideBySide_
 * and laidOutWidth_, and the delayed callbacks check alive_ before they touch the page.
 */
#include "ui/pages/frames/mundane_correction_page.h"

#include <algorithm>

#include "controllers/astrogram_controller.h"
#include "base/event_names.h"
#include "base/events.h"
#include "base/texts.h"
#include "extensions/string.h"
#include "ui/guard.h"
#include "ui/pages/frames/mundane_analogy_table.h"

namespace nb {

namespace {

using Model = MundaneCorrectionPageModel;

void iconButton(Gtk::Button& b, const char* name, const char* icon, const std::string& tooltip) {
    b.set_name(name);
    b.set_relief(Gtk::RELIEF_NONE);
    b.set_focus_on_click(false);
    b.set_valign(Gtk::ALIGN_CENTER);
    b.set_image_from_icon_name(icon, Gtk::ICON_SIZE_BUTTON);
    b.set_tooltip_text(tooltip);
}

// Works the same whether or not the class is already there, so refresh() can call it on each pass
// without tracking the previous state.
void setClass(Gtk::Widget& w, const char* cssClass, bool on) {
    auto ctx = w.get_style_context();
    if (on)
        ctx->add_class(cssClass);
    else
        ctx->remove_class(cssClass);
}

}  // namespace

MundaneCorrectionPage::MundaneCorrectionPage() : ResultPage("mundane-correction-page") {
    watch(model_);
    const auto& t = Texts::get();
    iconButton(previous_, "mundane-previous", "go-previous-symbolic", t.tipPreviousTab());
    iconButton(next_, "mundane-next", "go-next-symbolic", t.tipNextTab());
    previous_.signal_clicked().connect(guarded("mundane tab", [this] { model_.previousTab(); }));
    next_.signal_clicked().connect(guarded("mundane tab", [this] { model_.nextTab(); }));
    // The tab buttons must exist before the refresh() at the end of the constructor, which indexes
    // tabs_ for each tab of the model.
    buildTabs();
    // Scrolled by the step buttons and the wheel; no bar over the labels.
    tabScroll_.set_policy(Gtk::POLICY_EXTERNAL, Gtk::POLICY_NEVER);
    tabScroll_.set_propagate_natural_height(true);
    tabScroll_.set_hexpand(true);
    tabRow_.set_halign(Gtk::ALIGN_CENTER);
    tabScroll_.add(tabRow_);
    top_.set_margin_start(4);
    top_.set_margin_end(4);
    top_.set_margin_top(6);
    top_.pack_start(previous_, Gtk::PACK_SHRINK);
    top_.pack_start(tabScroll_, Gtk::PACK_EXPAND_WIDGET);
    top_.pack_start(next_, Gtk::PACK_SHRINK);
    pack_start(top_, Gtk::PACK_SHRINK);

    banner_.set_name("mundane-banner");
    banner_.set_justify(Gtk::JUSTIFY_CENTER);
    banner_.set_line_wrap(true);
    bannerBox_.add(banner_);
    body_.set_margin_start(10);
    body_.set_margin_end(10);
    body_.set_margin_top(10);
    body_.set_margin_bottom(10);
    body_.pack_start(bannerBox_, Gtk::PACK_SHRINK);
    body_.pack_start(content_, Gtk::PACK_SHRINK);
    // Sideways only in passing: the readings stack before the pane is too
    // narrow for them, and the pane must be free to become that narrow.
    scroll_.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
    scroll_.set_vexpand(true);
    scroll_.add(body_);
    pack_start(scroll_, Gtk::PACK_EXPAND_WIDGET);
    show_all();
    refresh();
}

// Creates the buttons once. tabRow_ owns them as managed widgets, while tabs_ keeps plain pointers
// in tab order, so tab n sits at index n - 1; tabButton() and refresh() both count on that.
void MundaneCorrectionPage::buildTabs() {
    for (int n = Model::FIRST_TAB; n <= Model::AXES_TAB; ++n) {
        auto* b = Gtk::manage(new Gtk::Button());
        b->set_name("mundane-tab-" + std::to_string(n));
        b->set_focus_on_click(false);
        b->get_style_context()->add_class("nb-page-tab");
        b->add(*Gtk::manage(new Gtk::Label()));
        // n is captured by value, so each button keeps its own tab number after the loop has moved
        // on.
        b->signal_clicked().connect(guarded("mundane tab", [this, n] { model_.selectTab(n); }));
        tabRow_.pack_start(*b, Gtk::PACK_SHRINK);
        tabs_.push_back(b);
    }
}

void MundaneCorrectionPage::refresh() {
    const auto& t = Texts::get();
    previous_.set_tooltip_text(t.tipPreviousTab());
    next_.set_tooltip_text(t.tipNextTab());
    const auto tabs = model_.tabs();
    // The model must not report more tabs than buildTabs() made buttons, since tabs_[i] is not
    // range-checked.
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // The cast relies on buildTabs() having put a Gtk::Label into each button as its child.
        auto* label = dynamic_cast<Gtk::Label*>(tabs_[i]->get_child());
        // Escaped before the span goes around it, so that a & or < in a label is shown as text and
        // does not break the markup.
        const std::string text = Glib::Markup::escape_text(tabs[i].label).raw();
        label->set_markup(tabs[i].matches ? text : "<span foreground=\"#FF5252\">" + text + "</span>");
        setClass(*tabs_[i], "nb-page-tab-selected", static_cast<int>(i) + 1 == model_.tabNumber());
    }
    const bool matches = model_.tabMatches(model_.tabNumber());
    banner_.set_text(StringExtension::toUpperCase(matches ? t.lblAnalogiesMatch() : t.lblAnalogiesDoNotMatch()));
    setClass(bannerBox_, "nb-match-banner", matches);
    setClass(bannerBox_, "nb-mismatch-banner", !matches);
    fillBody();
    // The strip slides only when the tab has changed, so a refresh for another reason leaves the
    // user's scroll position alone. shownTab_ starts at 0, which is no tab's number, so the first
    // refresh counts as a change.
    if (shownTab_ != model_.tabNumber()) {
        shownTab_ = model_.tabNumber();
        scrollToTab();
    }
}

void MundaneCorrectionPage::fillBody() {
    // get_children() returns a separate vector, so deleting the widgets does not disturb the loop.
    // The pointers in readings_ dangle from here on, which is why the list is cleared before
    // anything else uses it.
    for (Gtk::Widget* child : content_.get_children()) delete child;
    readings_.clear();
    // laidOutWidth_ is -1 until applyLayout() has run once; until then the widget's current
    // allocation decides the arrangement. It must be settled before readingsBox(), which reads
    // sideBySide_.
    sideBySide_ = Model::sideBySide(laidOutWidth_ > 0 ? laidOutWidth_ : get_allocated_width());
    if (model_.tabNumber() == Model::AXES_TAB) {
        for (const auto& block : model_.axes()) {
            auto* part = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 10));
            part->pack_start(*axisHeader(block), Gtk::PACK_SHRINK);
            part->pack_start(*readingsBox(block.sides, "mundane-axis-" + block.axisGlyph), Gtk::PACK_SHRINK);
            content_.pack_start(*part, Gtk::PACK_SHRINK);
        }
    } else {
        content_.pack_start(*readingsBox(model_.house(model_.tabNumber()), "mundane-house"), Gtk::PACK_SHRINK);
    }
    content_.show_all();
}

// Besides building the pair, this registers the box in readings_, so that applyLayout() can turn
// it later. The caller must pack the returned managed box into content_, where the next fillBody()
// deletes it.
Gtk::Box* MundaneCorrectionPage::readingsBox(const Model::Sides& sides, const std::string& name) {
    auto* box = Gtk::manage(new Gtk::Box(sideBySide_ ? Gtk::ORIENTATION_HORIZONTAL : Gtk::ORIENTATION_VERTICAL, 30));
    box->set_name(name);
    // Side by side, the two readings get equal widths; stacked, each keeps the height it needs.
    box->set_homogeneous(sideBySide_);
    box->pack_start(*Gtk::manage(new MundaneAnalogySection(sides.mundane, name + "-mundane")), Gtk::PACK_EXPAND_WIDGET);
    box->pack_start(*Gtk::manage(new MundaneAnalogySection(sides.horizon, name + "-horizon")), Gtk::PACK_EXPAND_WIDGET);
    readings_.push_back(box);
    return box;
}

Gtk::Widget* MundaneCorrectionPage::axisHeader(const Model::AxisBlock& block) {
    auto* box = Gtk::manage(new Gtk::EventBox());
    box->set_name("mundane-axis-header-" + block.axisGlyph);
    box->get_style_context()->add_class("nb-axis-box");
    setClass(*box, "nb-axis-box-match", block.matches);
    auto* label = Gtk::manage(new Gtk::Label());
    label->set_justify(Gtk::JUSTIFY_CENTER);
    // Pango markup takes sizes in 1024ths of a point (PANGO_SCALE), so points(18) gives "18432".
    const auto points = [](int p) { return std::to_string(p * PANGO_SCALE); };
    label->set_markup("<span size=\"" + points(18) + "\"><span font_family=\"Nembra\" weight=\"600\">" +
                      block.axisGlyph + "</span>\n<span weight=\"300\" size=\"" + points(15) +
                      "\"><span font_family=\"Nembra\">" + block.decanGlyph + "</span> " +
                      Glib::Markup::escape_text(Texts::get().lblDecade()).raw() + "</span></span>");
    box->add(*label);
    return box;
}

void MundaneCorrectionPage::on_size_allocate(Gtk::Allocation& allocation) {
    ResultPage::on_size_allocate(allocation);
    const int width = allocation.get_width();
    // While an idle call is pending, further allocations add no second one; applyLayout() reads
    // the width when it runs, so the latest size counts. The work is put off because changing
    // orientation here would ask for a new layout in the middle of the current one.
    if (width == laidOutWidth_ || pendingLayout_.connected()) return;
    std::weak_ptr<bool> alive = alive_;
    pendingLayout_ = Glib::signal_idle().connect([this, alive] {
        // The page may be gone by the time the idle call runs, so the weak pointer is tested
        // before anything reached through this. Returning false ends the source, and a later width
        // can then schedule a new call.
        if (!alive.expired()) guard("mundane layout", [this] { applyLayout(); });
        return false;
    });
}

void MundaneCorrectionPage::applyLayout() {
    // Stored even when the arrangement stays as it is; otherwise each allocation at this same
    // width would schedule another idle call.
    laidOutWidth_ = get_allocated_width();
    if (Model::sideBySide(laidOutWidth_) == sideBySide_) return;
    sideBySide_ = Model::sideBySide(laidOutWidth_);
    for (Gtk::Box* box : readings_) {
        box->set_orientation(sideBySide_ ? Gtk::ORIENTATION_HORIZONTAL : Gtk::ORIENTATION_VERTICAL);
        box->set_homogeneous(sideBySide_);
    }
}

// Brings the chosen tab into view, sliding the strip there.
void MundaneCorrectionPage::scrollToTab() {
    auto adj = tabScroll_.get_hadjustment();
    Gtk::Button& tab = tabButton(model_.tabNumber());
    // The strip lies in a scrolled viewport, so x is measured from the start of the strip, not
    // from its visible edge, and can be compared with the adjustment's values directly.
    const Gtk::Allocation a = tab.get_allocation();
    // GTK gives a widget that has not been laid out a width of 1, and there is no position to
    // scroll to yet.
    if (a.get_width() <= 1) return;
    const double page = adj->get_page_size();
    // Centres the tab within the limits of the strip. A tab at x 300, 60 wide, with a page of 200
    // gives 300 + 30 - 100 = 230; one at x 0 gives -70 and is held at the lower end. The std::max
    // keeps the upper limit from falling below the lower one, which std::clamp requires.
    const double target = std::clamp(a.get_x() + a.get_width() / 2.0 - page / 2, adj->get_lower(),
                                     std::max(adj->get_lower(), adj->get_upper() - page));
    // Stops a slide still under way, so that two timers do not pull at the same adjustment. The
    // new slide starts from wherever the old one had got to.
    tabAnimation_.disconnect();
    // The counter lives on the heap because the timer's lambda is not mutable and can only change
    // it through a pointer.
    auto step = std::make_shared<int>(0);
    const double from = adj->get_value();
    std::weak_ptr<bool> alive = alive_;
    tabAnimation_ = Glib::signal_timeout().connect(
        [this, alive, adj, from, target, step] {
            if (alive.expired()) return false;
            *step += 1;
            // Eight steps 16 ms apart take about 128 ms. The curve slows towards the end: at step
            // 4, f is 0.5 and the strip has covered 1 - 0.25 = 0.75 of the way. At step 8, f is 1,
            // which lands exactly on the target and stops the timer.
            const double f = std::min(1.0, *step / 8.0);
            adj->set_value(from + (target - from) * (1 - (1 - f) * (1 - f)));
            return f < 1.0;
        },
        16);
}

void MundaneCorrectionPage::shownInPane() {
    afterFirstFrame([] { AstrogramController::publishChange(); });
}

}  // namespace nb
