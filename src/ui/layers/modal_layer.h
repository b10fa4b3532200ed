#pragma once
// The modal layer of the root view: every dialog is a card here, over a
// blurred snapshot of what lies behind it, inside the one window. The
// snapshot is taken and blurred once when the card opens and again only
// when the window's size changes. Escape goes to the top card only; a press
// on the backdrop outside the card is "tap outside"; a card that is not
// dismissible ignores both. Answers go to the opener's callback in a later
// turn of the main loop (MainQueue), after the card is gone.
#include <gtkmm/box.h>
#include <gtkmm/overlay.h>

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "extensions/color.h"

namespace nb {

class AbstractDialog;

struct DialogOptions {
    // Escape and a press on the backdrop close the card without a value.
    bool dismissible = true;
    // Sigma of the backdrop's Gaussian blur in both directions; 0 shows what
    // is behind unblurred (under the barrier).
    double blurSigma = 8;
    // The dimming drawn over the backdrop.
    Argb barrier = 0x8A000000;
};

class ModalLayer : public Gtk::Overlay {
public:
    using OnClosed = std::function<void(const std::any& value)>;

    // `below`: the widget under the layer whose picture the first card blurs
    // (the root view's home layer).
    explicit ModalLayer(Gtk::Widget& below);
    ~ModalLayer() override;

    // Shows the dialog as the top card. The layer holds it until it closes;
    // onClosed then gets the value in a later loop turn.
    void open(std::shared_ptr<AbstractDialog> dialog, DialogOptions options, OnClosed onClosed);
    // Closes that card with the value (empty: no value). False when the
    // dialog is not open here.
    bool close(const AbstractDialog& dialog, std::any value = {});
    // Escape for the top card: closes it when it is dismissible. True when a
    // card was open (the key is consumed either way).
    bool escape();
    // A press on the backdrop of the top card: as escape().
    bool backdropPress();

    bool isOpen() const { return !entries_.empty(); }
    std::size_t count() const { return entries_.size(); }
    AbstractDialog* top() const;
    bool contains(const AbstractDialog& dialog) const;
    // Moves the keyboard focus within the top card (Tab, arrows); false at
    // its end, so that the window wraps around into it again.
    bool focusTop(Gtk::DirectionType direction);
    // Each open dialog's refresh() (a language change).
    void refreshDialogs();
    // Snapshots taken so far (each one is blurred once).
    std::size_t snapshotCount() const { return snapshots_; }

    class Entry;

protected:
    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    void snapshotAll();
    void snapshot(Entry& entry);
    void closeEntry(Entry* entry, std::any value);

    Gtk::Widget& below_;
    Gtk::Box base_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::size_t snapshots_ = 0;
    int snappedWidth_ = 0, snappedHeight_ = 0;
    bool snapping_ = false;
    sigc::connection resnap_;
};

}  // namespace nb
