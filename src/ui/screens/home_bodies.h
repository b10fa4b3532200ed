#pragma once
// What the home screen's body shows until the welcome page and the workspace
// are registered in HomeActions: an empty page with nothing open, and the
// current chart on its own while a horoscope is open.
#include <gtkmm/box.h>

#include <memory>

namespace nb {

class AstrogramController;
class Astrogram;
class CalculationResult;

class HomeBodies {
public:
    HomeBodies() = delete;

    // The chart of the shared controller, fitted below its title inset.
    class ChartStandIn : public Gtk::Box {
    public:
        explicit ChartStandIn(std::shared_ptr<AstrogramController> controller);
        ~ChartStandIn() override;
        // Follows the controller's present chart.
        void refresh();
        Astrogram& chart() { return *chart_; }

    private:
        std::shared_ptr<AstrogramController> controller_;
        std::unique_ptr<Astrogram> chart_;
        std::shared_ptr<CalculationResult> shown_;
    };

    // A managed widget: the workspace's or the welcome page's stand-in.
    static Gtk::Widget* standIn(bool workspace, const std::shared_ptr<AstrogramController>& controller);
};

}  // namespace nb
