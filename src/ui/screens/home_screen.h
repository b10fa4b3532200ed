#pragma once
// The one screen of the main window, from start to end of the run: the
// caption (drawn by the application) with the main-menu button, the toolbar
// and the right-hand menu; the radix stepper's banner; the body (the welcome
// page while no horoscope is current, the workspace while one is); the
// drawer; and the keyboard layer around it all. What it decides lives in
// HomeController; this class shows it, asks the user and hosts the views
// other screens register in HomeActions.
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/overlay.h>
#include <gtkmm/spinner.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "controllers/home_controller.h"
#include "ui/platform/window_manager.h"
#include "ui/refresh_on.h"
#include "ui/screens/caption_bar.h"
#include "ui/screens/caption_toolbar.h"
#include "ui/screens/home_actions.h"
#include "ui/screens/keyboard_widget.h"

typedef struct _GtkEventController GtkEventController;

namespace nb {

class HomeScreen : public KeyboardWidget, public HomeView, public HomeHost, private WindowListener {
public:
    // Makes the chart controller (once per process: a second home screen
    // fails), refuses the window's close and listens to the window.
    HomeScreen();
    ~HomeScreen() override;

    // Registers the home screen as the root view's home.
    static void install();

    // Writes the present state into the screen (what the design calls a
    // redraw); keeps focus, texts being typed and scroll positions.
    void refresh();

    HomeController& controller() { return *controller_; }
    CaptionBar& caption() { return caption_; }
    CaptionToolbar& toolbar() { return *toolbar_; }
    Gtk::Button& mainMenuButton() { return mainMenu_; }
    Gtk::Spinner& syncRing() { return syncRing_; }
    // The body on show (welcome page, workspace or their stand-ins).
    Gtk::Widget* body() const { return body_; }
    bool isDrawerOpen() const { return drawerOpen_; }
    Gtk::Box& banner() { return banner_; }
    bool isWide() const { return wide_; }
    bool isExtraWide() const { return extraWide_; }
    // The pointer moved over the body (what the pointer controller reports).
    void bodyPointerMoved(double y) { controller_->pointerMoved(y); }

    // ---- HomeView
    void redraw() override { refresh(); }
    void afterNextFrame(std::function<void()> task) override;
    void askUnsavedChanges(const std::shared_ptr<RadixHoroscope>& horoscope,
                           std::function<void(std::optional<bool>)> answer) override;
    void confirmExit(std::function<void(bool)> answer) override;
    void destroyWindow() override;
    void setFullScreen(bool fullScreen, std::function<void()> done) override;
    bool showStepperBanner() override;
    void removeBanners() override;
    void toast(const std::string& message) override;
    void toastError(const std::string& message) override;
    void alert(const std::string& message) override;

    // ---- HomeHost
    MainController& mainController() override { return controller_->mainController(); }
    void doSave() override { controller_->doSave(); }
    void doSync() override { controller_->doSync(); }
    void newHoroscope() override;
    void toggleFullScreen() override { controller_->toggleFullScreen(); }
    bool isFullScreen() const override { return controller_->isFullScreen(); }
    void showRadixStepper() override { controller_->showRadixStepper(); }
    void toggleRadixStepper() override { controller_->toggleRadixStepper(); }
    bool isStepperShown() const override { return controller_->isStepperShown(); }
    void frameShown() override { controller_->frameShown(); }
    void openDrawer();
    void closeDrawer() override;

protected:
    bool keepsFocus(Gtk::Widget& focused) const override;
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
    void on_size_allocate(Gtk::Allocation& allocation) override;
    // Escape closes an open context menu, then the drawer, before the
    // keyboard layer sees it.
    bool on_key_press_event(GdkEventKey* event) override;

private:
    void onWindowClose() override;
    void onWindowFocus() override;
    void refreshBody();
    void refreshRightMenu();
    std::vector<KeyAction> shortcuts();

    std::unique_ptr<HomeController> controller_;
    Gtk::Overlay overlay_;
    Gtk::Box column_{Gtk::ORIENTATION_VERTICAL, 0};
    Gtk::Box captionSpace_;
    Gtk::Box banner_{Gtk::ORIENTATION_HORIZONTAL, 0};
    Gtk::Box bannerContent_;
    Gtk::Button bannerClose_;
    Gtk::EventBox bodyHolder_;
    Gtk::Widget* body_ = nullptr;
    enum class Body { none, welcome, workspace } bodyKind_ = Body::none;
    CaptionBar caption_;
    Gtk::Box row_{Gtk::ORIENTATION_HORIZONTAL, 0};
    Gtk::Overlay mainMenuHolder_;
    Gtk::Button mainMenu_;
    Gtk::Spinner syncRing_;
    std::unique_ptr<CaptionToolbar> toolbar_;
    Gtk::Box rightMenuSlot_;
    Gtk::Widget* rightMenu_ = nullptr;
    std::optional<std::pair<bool, bool>> rightMenuShape_;
    Gtk::EventBox scrim_;
    Gtk::Box drawerPanel_{Gtk::ORIENTATION_VERTICAL, 0};
    bool drawerOpen_ = false;
    GtkEventController* pointer_ = nullptr;
    std::vector<std::function<void()>> frameTasks_;
    bool firstFrame_ = true;
    bool wide_ = true, extraWide_ = true;
    int laidOutWidth_ = -1;
    RefreshOn refreshOn_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nb
