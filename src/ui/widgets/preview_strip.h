#pragma once
// Every open horoscope as a preview tile, in opening order, the current one
// on the theme's primary colour. A tap (or Enter or Space on the focused
// tile) switches to it; a middle click or Delete closes it (through the
// close protocol). A scrollable strip is one line that brings the opened or
// current tile into view; a wrapping one lets the tiles flow onto further
// centred lines. It follows the manager's streams itself; the workspace's
// vertical strip and the overview's large one are its two forms.
#include <gtkmm.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/events.h"
#include "ui/pages/workspace_slots.h"
#include "ui/refresh_on.h"
#include "ui/widgets/frame_tasks.h"

namespace nb {

class Horoscope;
class HoroscopePreview;

struct PreviewStripOptions {
    Gtk::Orientation direction = Gtk::ORIENTATION_HORIZONTAL;
    int size = 150;
    bool scrollable = false;
    bool showDetails = false;
    // After a card's close button closed its horoscope / a tap switched to it.
    std::function<void(const std::shared_ptr<Horoscope>&)> onClose, onTap;
    bool lightText = false;
    // The current horoscope's tile takes the focus when it is first built
    // (the overview). The workspace's strip leaves it to the keyboard layer,
    // whose shortcuts act only while it holds the focus.
    bool focusCurrent = false;
};

// One tile: the rounded box with the card, and what a tile reacts to.
class PreviewTile : public Gtk::EventBox {
public:
    PreviewTile(std::shared_ptr<Horoscope> horoscope, const PreviewStripOptions& options);

    const std::shared_ptr<Horoscope>& horoscope() const { return horoscope_; }
    void setCurrent(bool current);
    bool isCurrent() const { return current_; }
    void refresh();
    // What a tap and a middle click do.
    void tap();
    void closeHoroscope();
    HoroscopePreview& preview() { return *preview_; }

protected:
    bool on_button_press_event(GdkEventButton* event) override;
    bool on_button_release_event(GdkEventButton* event) override;
    bool on_key_press_event(GdkEventKey* event) override;
    bool on_focus_in_event(GdkEventFocus* event) override;
    bool on_focus_out_event(GdkEventFocus* event) override;
    bool on_enter_notify_event(GdkEventCrossing* event) override;
    bool on_leave_notify_event(GdkEventCrossing* event) override;

private:
    void mark(const char* cssClass, bool on);

    std::shared_ptr<Horoscope> horoscope_;
    std::function<void(const std::shared_ptr<Horoscope>&)> onTap_;
    Gtk::Box box_;
    std::unique_ptr<HoroscopePreview> preview_;
    bool current_ = false;
    bool pressed_ = false;
};

class PreviewStrip : public Gtk::Box, public Refreshable {
public:
    explicit PreviewStrip(PreviewStripOptions options);
    ~PreviewStrip() override;

    // The workspace's strip: vertical, 80, scrollable, without details.
    static PreviewStripOptions workspace();

    // Tiles for the open list as it is now; keeps the tiles (and the focus)
    // of horoscopes still open.
    void refresh() override;
    // Brings a horoscope's tile into view after the next frame (scrollable
    // strips only), over 500 milliseconds.
    void scrollTo(const std::shared_ptr<Horoscope>& horoscope);

    const std::vector<std::unique_ptr<PreviewTile>>& tiles() const { return tiles_; }
    PreviewTile* tileOf(const std::shared_ptr<Horoscope>& horoscope) const;
    Gtk::ScrolledWindow& scroller() { return scroller_; }
    // The tile's extent along the strip is visible in the scroller.
    bool isInView(const std::shared_ptr<Horoscope>& horoscope) const;

protected:
    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    void placeTiles();
    void arrangeTiles();
    void animateTo(double target);
    Glib::RefPtr<Gtk::Adjustment> adjustment() const;

    PreviewStripOptions options_;
    FrameTasks frameTasks_{*this};
    Gtk::ScrolledWindow scroller_;
    Gtk::Box line_;                                 // the scrollable strip's one line
    Gtk::Box lines_{Gtk::ORIENTATION_VERTICAL, 0};  // the wrapping strip's lines
    std::vector<std::unique_ptr<Gtk::Box>> lineBoxes_;
    std::vector<std::unique_ptr<PreviewTile>> tiles_;
    int perLine_ = 0;
    int laidOutWidth_ = -1;
    sigc::connection pendingLayout_, animation_;
    Subscription opened_, changed_, switched_, closed_, saved_;
    RefreshOn locale_, theme_;
};

}  // namespace nb
