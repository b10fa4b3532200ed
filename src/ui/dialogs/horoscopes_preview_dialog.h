#pragma once
// The overview of the open horoscopes (Ctrl+Tab, or a tap on the caption's
// badge): a full-window dialog over the blurred screen with a command bar
// (new horoscope, open, close all) above a large wrapping strip of cards.
// A tap on a tile switches to its horoscope and closes the overview; a
// card's close button closes its horoscope and the overview; a middle
// click or Delete closes a horoscope and leaves the overview open. A tap
// elsewhere, or Escape, closes it. At 600 pixels or less the commands are
// "Close all" and a menu with the other two.
#include <gtkmm.h>

#include <functional>
#include <memory>

#include "ui/dialogs/abstract_dialog.h"

namespace nb {

class PreviewStrip;

class HoroscopesPreviewDialog : public AbstractDialog {
public:
    HoroscopesPreviewDialog(std::function<void()> onNew, std::function<void()> onOpen);
    ~HoroscopesPreviewDialog() override;

    // Shows the overview with the home screen's commands: the editor for a
    // new horoscope (not dismissible) and the library's open dialog.
    static void open();

    void refresh() override;
    void availableSizeChanged(int width, int height) override;

    // The commands (their buttons call these).
    void newHoroscope();
    void openHoroscope();
    void closeAll();

    PreviewStrip& strip() { return *strip_; }
    bool isNarrow() const { return narrow_; }

private:
    void layoutCommands();

    std::function<void()> onNew_, onOpen_;
    Gtk::EventBox background_;
    Gtk::Box column_{Gtk::ORIENTATION_VERTICAL, 0};
    Gtk::Box commands_{Gtk::ORIENTATION_HORIZONTAL, 20};
    Gtk::Button new_, open_, closeAll_, more_;
    Gtk::ScrolledWindow scroller_;
    std::unique_ptr<PreviewStrip> strip_;
    bool narrow_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nb
