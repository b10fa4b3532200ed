#pragma once
// The mundane-correction page ("mundane-correction"): thirteen tabs (the
// houses, then the axes) with step buttons, the banner telling whether the
// tab's analogies match, and the mundane and horizon readings side by side
// (one above the other when the body is narrower than 500).
#include <gtkmm.h>

#include <vector>

#include "controllers/mundane_correction_page_model.h"
#include "ui/pages/frames/result_page.h"

namespace nb {

class MundaneCorrectionPage : public ResultPage {
public:
    static constexpr Argb RED_ACCENT = 0xFFFF5252;

    MundaneCorrectionPage();

    // The chart stays the radix the frame reset left; it is drawn anew so
    // that the previous page's chart does not linger in the view.
    void shownInPane() override;
    void refresh() override;

    MundaneCorrectionPageModel& model() { return model_; }
    Gtk::Button& tabButton(int tab) { return *tabs_.at(static_cast<std::size_t>(tab - 1)); }
    Gtk::Button& previousButton() { return previous_; }
    Gtk::Button& nextButton() { return next_; }
    Gtk::Label& banner() { return banner_; }
    // The boxes holding the two readings (one per house, four on the axes).
    const std::vector<Gtk::Box*>& readings() const { return readings_; }
    bool sideBySide() const { return sideBySide_; }

protected:
    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    void buildTabs();
    void fillBody();
    Gtk::Box* readingsBox(const MundaneCorrectionPageModel::Sides& sides, const std::string& name);
    Gtk::Widget* axisHeader(const MundaneCorrectionPageModel::AxisBlock& block);
    void applyLayout();
    void scrollToTab();

    MundaneCorrectionPageModel model_;
    Gtk::Box top_{Gtk::ORIENTATION_HORIZONTAL, 0};
    Gtk::Button previous_, next_;
    Gtk::ScrolledWindow tabScroll_;
    Gtk::Box tabRow_{Gtk::ORIENTATION_HORIZONTAL, 0};
    std::vector<Gtk::Button*> tabs_;
    Gtk::ScrolledWindow scroll_;
    Gtk::Box body_{Gtk::ORIENTATION_VERTICAL, 16};
    Gtk::EventBox bannerBox_;
    Gtk::Label banner_;
    Gtk::Box content_{Gtk::ORIENTATION_VERTICAL, 20};
    std::vector<Gtk::Box*> readings_;
    int shownTab_ = 0;
    bool sideBySide_ = true;
    int laidOutWidth_ = -1;
    sigc::connection pendingLayout_, tabAnimation_;
};

}  // namespace nb
