#pragma once
// What the home screen opens and hosts that other screens build: dialogs,
// the body pages, the caption's menus, the drawer and the radix stepper.
// Each screen fills its entry at start-up (see installScreens in
// ui/screens/screens.h):
//
//   HomeActions::get().openHoroscope = [] { AbstractDialog::show(std::make_shared<OpenHoroscopeDialog>()); };
//   HomeActions::get().workspace = [](HomeHost& host) { return Gtk::manage(new MainPage(host)); };
//
// The home screen calls them through HomeActions::run / make: an entry still
// empty shows the toast "This function is not available yet." and does
// nothing else. Result pages are registered with FramePages instead
// (controllers/frame_pages.h).
#include <functional>
#include <memory>
#include <string>

namespace Gtk {
class Widget;
}

namespace nb {

class MainController;
class RadixHoroscope;
class SynastryHoroscope;

// What the home screen hands to the views it hosts (workspace, drawer,
// right-hand menu, stepper, welcome page). Lives as long as the home screen.
class HomeHost {
public:
    virtual ~HomeHost() = default;
    virtual MainController& mainController() = 0;
    // Saves the current radix horoscope ("Saved!", or the failure).
    virtual void doSave() = 0;
    // Starts a synchronisation run.
    virtual void doSync() = 0;
    // The editor for a new horoscope, not dismissible by a tap outside.
    virtual void newHoroscope() = 0;
    virtual void toggleFullScreen() = 0;
    virtual bool isFullScreen() const = 0;
    // The radix stepper's banner has one owner, the home screen: the chart
    // page's button and F12 both go through here.
    virtual void showRadixStepper() = 0;
    virtual void toggleRadixStepper() = 0;
    virtual bool isStepperShown() const = 0;
    // The workspace has shown a result page in its side pane.
    virtual void frameShown() = 0;
    // Closes the drawer (its entries call it before they act).
    virtual void closeDrawer() = 0;
};

struct HomeActions {
    // ---- dialogs
    // The horoscope editor for a new horoscope. dismissible: whether a tap
    // outside closes it (false from the toolbar, Ctrl+N's menu entries, the
    // welcome page and the preview's command; Escape still asks).
    std::function<void(bool dismissible)> newHoroscope;
    // The editor on an open radix horoscope (F4, Edit data, the title); the
    // home screen passes dismissible false: typed data is never lost by a
    // stray click.
    std::function<void(std::shared_ptr<RadixHoroscope>, bool dismissible)> editHoroscope;
    std::function<void()> newTransitHoroscope;
    std::function<void()> newQuartalHoroscope;
    // The library's open dialog (dismissible).
    std::function<void()> openHoroscope;
    // The editor on a stored horoscope read from the library (its database
    // id set): OK writes the form into the record and hands it to onSave,
    // which stores it; nothing is opened and no open horoscope is changed by
    // the editor itself. Not dismissible by a tap outside.
    std::function<void(std::shared_ptr<RadixHoroscope>, std::function<void(std::shared_ptr<RadixHoroscope>)> onSave)>
        editStoredHoroscope;
    // The synastry dialog: for a new synastry (null) or to change one.
    std::function<void(std::shared_ptr<SynastryHoroscope>)> openSynastry;
    // The note of RadixHoroscope::current() (dismissible).
    std::function<void()> notes;
    std::function<void()> settings;
    // The overview of the open horoscopes (Ctrl+Tab).
    std::function<void()> horoscopesPreview;

    // ---- views the home screen hosts (managed widgets, made when needed)
    // The body while no horoscope is current; made anew each time it shows.
    std::function<Gtk::Widget*(HomeHost&)> welcomePage;
    // The body while a horoscope is current; made when the first horoscope
    // becomes current and destroyed when the last one closes.
    std::function<Gtk::Widget*(HomeHost&)> workspace;
    // The caption's right-hand menu (with its calculation menu), made for a
    // width class while a horoscope is current.
    std::function<Gtk::Widget*(HomeHost&, bool extraWide, bool wide)> rightMenu;
    // The main menu's content, shown in the drawer panel at the left.
    std::function<Gtk::Widget*(HomeHost&)> drawer;
    // The content of the radix stepper's banner.
    std::function<Gtk::Widget*(HomeHost&)> radixStepper;

    static HomeActions& get();
    // Empties every entry (tests).
    static void resetForTests();

    // Runs an entry, or tells the user it is not available yet.
    template <class F, class... Args>
    static void run(const F& entry, Args&&... args) {
        if (entry) {
            entry(std::forward<Args>(args)...);
        } else {
            notAvailable();
        }
    }
    // The toast of an empty entry.
    static void notAvailable();
};

}  // namespace nb
