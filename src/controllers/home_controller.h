#pragma once
// What the home screen decides, apart from how it looks: it keeps the one
// chart controller in step with the open horoscopes, answers the close
// protocol (and so decides whether a horoscope with unsaved changes is
// closed), decides whether the window may close, saves, starts the
// synchronisation, owns the radix stepper's banner and the full-screen
// caption. The widget (HomeView) shows what it decides and asks the user.
//
// One controller lives as long as the home screen, once per process: it
// sets HoroscopeManager's chart controller, which can be set only once. It
// subscribes before any view, so its handlers run first for every item.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controllers/astrogram_controller.h"
#include "controllers/main_controller.h"
#include "base/events.h"

namespace nb {

class RadixHoroscope;
struct RecalculationReport;

// What the controller needs of the screen. Answers come later, through the
// callbacks.
class HomeView {
public:
    virtual ~HomeView() = default;
    // Writes the present state into the screen.
    virtual void redraw() = 0;
    // Runs the task once, after the next frame has been drawn.
    virtual void afterNextFrame(std::function<void()> task) = 0;
    // The unsaved-changes question: true Yes, false No, none when dismissed.
    virtual void askUnsavedChanges(const std::shared_ptr<RadixHoroscope>& horoscope,
                                   std::function<void(std::optional<bool>)> answer) = 0;
    // The exit confirmation: true only for its Yes.
    virtual void confirmExit(std::function<void(bool)> answer) = 0;
    virtual void destroyWindow() = 0;
    // Asks the window for full-screen mode on or off; `done` when applied.
    virtual void setFullScreen(bool fullScreen, std::function<void()> done) = 0;
    // Shows the radix stepper in a banner at the top of the screen; false
    // when the stepper is not available (the screen has told the user).
    virtual bool showStepperBanner() = 0;
    virtual void removeBanners() = 0;
    virtual void toast(const std::string& message) = 0;
    virtual void toastError(const std::string& message) = 0;
    // A message the user must read and confirm.
    virtual void alert(const std::string& message) = 0;
    // The editor for a new horoscope, not dismissible by a tap outside.
    virtual void newHoroscope() {}
    // The chart has just been fitted (for the screen's own bookkeeping).
    virtual void chartFitted() {}
};

class HomeController {
public:
    // The insets the chart is fitted with.
    static constexpr EdgeInsets FIT_INSETS{0, 56, 0, 0};
    // Height the caption, tab header and margins take from the chart's
    // viewport before the chart view has been laid out (48 + 56 + 32 + 7).
    static constexpr double VIEWPORT_RESERVE = 143;
    // The caption in full screen is revealed within this distance of the top.
    static constexpr double CAPTION_REVEAL = 10;
    // Quick actions closer together than this are taken as one.
    static constexpr long long QUICK_ACTION_PAUSE_MS = 5000;

    // The start: sets the chart controller into the manager (AppError when
    // one is set already), subscribes to the manager's streams, the close
    // protocol, the bus and the synchronisation's failures, and sets the
    // table title.
    HomeController(HomeView& view, std::shared_ptr<AstrogramController> chart);
    ~HomeController();
    HomeController(const HomeController&) = delete;
    HomeController& operator=(const HomeController&) = delete;

    MainController& mainController() { return main_; }
    const std::shared_ptr<AstrogramController>& chart() const { return chart_; }

    // ---- state the screen shows
    bool isFullScreen() const { return fullScreen_; }
    bool captionFlag() const { return captionFlag_; }
    // The caption is shown outside full screen, and in it while the flag is set.
    bool isCaptionShown() const { return captionFlag_ || !fullScreen_; }
    bool isStepperShown() const { return stepperShown_; }

    // ---- operations
    // Once, after the first frame: starts a synchronisation, gives the chart
    // a viewport of the screen less the caption's reserve, and tells the user
    // when the library can only be read (it cannot be written, or it was
    // found damaged and copied aside).
    void firstFrame(double width, double height);
    // Saves the current radix horoscope: "Saved!" on success; a failure shows
    // its message as an error and leaves the horoscope modified. Nothing for
    // a synastry or with nothing open.
    void doSave();
    void doSync();
    void toggleFullScreen();
    // The stepper's banner has one owner: showing it twice shows one banner.
    // Shown only while a radix horoscope is current.
    void showRadixStepper();
    void closeRadixStepper();
    void toggleRadixStepper();
    // The workspace has shown a result page: the caption steps aside in full
    // screen.
    void frameShown();
    // The pointer moved over the body, `y` below its top edge.
    void pointerMoved(double y);
    // The caption flag after a pointer movement (see pointerMoved).
    static bool captionAfterPointer(bool fullScreen, double y, bool captionFlag);
    // The window was asked to close: at once without unsaved changes, else
    // after the exit confirmation's Yes. Nothing is saved.
    void windowCloseRequested();
    void windowFocused();
    // Opens an entry of the recent list afresh from the library; an entry
    // whose horoscope is gone, or that cannot be opened, gives an error toast.
    void openRecent(const std::shared_ptr<RadixHoroscope>& entry);
    // Whether a quick action reported at `nowMs` is taken (none within
    // QUICK_ACTION_PAUSE_MS of the last one taken).
    bool acceptQuickAction(long long nowMs);
    // The launcher icon's shortcuts are the desktop entry's actions: they
    // start the program with "--quick-action=<type>". The type of the action
    // that started it, none for a plain start.
    static std::optional<std::string> quickActionOf(const std::vector<std::string>& arguments);
    // An action reported at `nowMs` (also the one that started the program):
    // unless acceptQuickAction refuses it, "new_horoscope" opens the editor
    // for a new horoscope and "today_transit" the transit chart of the present
    // moment at the default place; any other type does nothing.
    void quickAction(const std::string& type, long long nowMs);
    // Fits the chart after the next frame; requests before that frame give
    // one fit.
    void requestFit();

private:
    void onOpen(const std::shared_ptr<Horoscope>& h);
    void onChange(const std::shared_ptr<Horoscope>& h);
    void onSwitch(const SwitchEvent& e);
    void onClose(const std::shared_ptr<Horoscope>& h);
    void onEvent(const Event& e);
    // The chart's change stream: a synastry's title, then the redraw.
    void chartChanged();
    void recalculated(const std::shared_ptr<const RecalculationReport>& report);
    void fitNow();
    void forgetStepper();
    bool save(const std::shared_ptr<RadixHoroscope>& h);

    HomeView& view_;
    std::shared_ptr<AstrogramController> chart_;
    MainController main_;
    bool fullScreen_ = false;
    bool captionFlag_ = true;
    bool stepperShown_ = false;
    bool fitPending_ = false;
    std::optional<long long> lastQuickAction_;
    // Cleared when the controller goes: later callbacks do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Subscription onOpen_, onChange_, onSwitch_, onBeforeClose_, onClose_, onChartChange_, onEvent_, onSyncError_;
};

}  // namespace nb
