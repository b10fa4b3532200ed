#pragma once
// The CHART tab: the chart of the current horoscope (the shared chart
// controller's), with its controls laid over it: fit, the fit mode (a long
// press or a double tap on Fit) and zoom at the bottom left, the synastry
// switcher while two charts are shown, and the radix stepper's button at
// the bottom right. Beside the chart, the primary-directions ribbon while
// the side pane shows the primary-directions page on a wide window.
#include <gtkmm.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "base/events.h"
#include "ui/refresh_on.h"

namespace nb {

class Astrogram;
class CalculationResult;
class PrimaryDirectionsRibbon;
class HomeHost;
class TransformationController;

class AstrogramPage : public Gtk::Overlay {
public:
    using SynastryFlags = std::shared_ptr<std::array<bool, 3>>;

    AstrogramPage(HomeHost& host, SynastryFlags flags);
    ~AstrogramPage() override;

    // The workspace's frame id and the ribbon's year, at each of its redraws.
    void update(const std::optional<std::string>& frameId, int year);
    void refresh();

    bool fitToView() const { return fitToView_; }
    // Fit: fits the chart below the tab header, leaving the mode as it is.
    void fit();
    // Fit mode on or off; turning it off fits the chart at once.
    void toggleFitMode();
    void zoomIn();
    void zoomOut();
    // The stepper button: opens the banner, or closes it when open.
    void pressStepper();

    Astrogram& chart() { return *chart_; }
    PrimaryDirectionsRibbon* ribbon() const { return ribbon_; }
    Gtk::Button& fitButton() { return fit_; }
    Gtk::Button& zoomInButton() { return zoomIn_; }
    Gtk::Button& zoomOutButton() { return zoomOut_; }
    Gtk::Button& stepperButton() { return stepper_; }
    bool stepperShown() const { return stepperRevealer_.get_reveal_child(); }
    // The stepper button in its corner would lie over the wheel as the chart
    // is now zoomed and placed (then it stays hidden: F12 and the drawer
    // still open the stepper).
    bool stepperWouldCoverWheel() const;
    Gtk::Widget* synastrySwitcher() const { return switcher_; }

protected:
    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    int windowWidth() const;
    void zoomBy(double factor);

    HomeHost& host_;
    SynastryFlags flags_;
    std::optional<std::string> frameId_;
    int year_ = 0;
    bool fitToView_ = false;
    bool longPressed_ = false;

    Gtk::Box row_{Gtk::ORIENTATION_HORIZONTAL, 0};
    std::unique_ptr<Astrogram> chart_;
    // What the chart view was last given.
    std::shared_ptr<CalculationResult> shownChart_;
    bool shownFit_ = false;
    std::pair<std::string, std::string> shownNames_;
    PrimaryDirectionsRibbon* ribbon_ = nullptr;
    Gtk::Box controls_{Gtk::ORIENTATION_HORIZONTAL, 6};
    Gtk::Button fit_, zoomOut_, zoomIn_;
    Glib::RefPtr<Gtk::GestureLongPress> fitLongPress_;
    Gtk::Revealer stepperRevealer_;
    Gtk::Button stepper_;
    Gtk::Box stepperBox_{Gtk::ORIENTATION_HORIZONTAL, 6};
    Gtk::Image stepperIcon_;
    Gtk::Label stepperLabel_;
    Gtk::Widget* switcher_ = nullptr;
    int laidOutWidth_ = -1;
    sigc::connection pendingLayout_, pendingStepper_;
    RefreshOn refreshOn_;
    void refreshStepper();
    // The chart's matrix, followed for the stepper button's place.
    std::shared_ptr<TransformationController> transform_;
    int transformListener_ = 0;
};

}  // namespace nb
