#pragma once
// The base of every modal dialog: a card the dialog builds itself, shown in
// the root view's modal layer by AbstractDialog::show. The answer comes to a
// callback in a later turn of the main loop, after the card is gone; never a
// nested main loop.
//
//   auto dialog = std::make_shared<MyDialog>(...);
//   AbstractDialog::show(dialog, [](const std::any& value) { ... });
//   // inside the dialog: close(true) from a button; Escape and a press
//   // outside close it without a value when it is dismissible.
#include <gtkmm/box.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/layers/modal_layer.h"

namespace nb {

class AbstractDialog : public Gtk::Box {
public:
    using OnClosed = ModalLayer::OnClosed;

    // A vertical box with the class "nb-dialog", centred in the window with
    // 40 pixels at the sides and 24 above and below.
    AbstractDialog();
    ~AbstractDialog() override;

    // Called each time the dialog is shown, before it appears.
    std::function<void(AbstractDialog&)> onShow;

    // Shows the dialog as the top card of the current root view. Without a
    // root view the dialog cannot be shown: onClosed gets no value (later)
    // and the failure goes to standard error.
    static void show(std::shared_ptr<AbstractDialog> dialog, OnClosed onClosed = {}, DialogOptions options = {});
    // The same with a typed answer: none when closed without a value or with
    // a value of another type.
    template <class T>
    static void showFor(std::shared_ptr<AbstractDialog> dialog, std::function<void(std::optional<T>)> onClosed,
                        DialogOptions options = {}) {
        show(std::move(dialog),
             [onClosed = std::move(onClosed)](const std::any& v) {
                 if (!onClosed) return;
                 if (const T* p = std::any_cast<T>(&v)) onClosed(*p);
                 else onClosed(std::nullopt);
             },
             options);
    }

    // Closes the dialog with the value (empty: no value). Nothing when it is
    // not shown.
    void close(std::any value = {});
    bool isShown() const;

    // Writes the current texts into the widgets; the modal layer calls it on
    // a language change.
    virtual void refresh() {}
    // The space the window offers the card, in pixels; called (in an idle
    // turn) when the dialog is shown and when the window's size changes.
    // Dialogs with scrolling content limit their height here.
    virtual void availableSizeChanged(int width, int height) { (void)width, (void)height; }

    // The layer this dialog is shown in (set by the modal layer).
    ModalLayer* layer = nullptr;
    // The row of buttons at the foot of the card; null without one.
    Gtk::Widget* buttonRow() const { return buttonRow_; }

protected:
    // Packs the row of buttons at the foot of the dialog: class
    // "nb-dialog-actions", at the end of the line, 8 pixels above the bottom
    // edge and 8 from the end (`start` from the start, `top` below what is
    // above it), the buttons in order.
    void packActions(Gtk::Box& row, const std::vector<Gtk::Widget*>& buttons, int top = 0, int start = 8);

private:
    Gtk::Widget* buttonRow_ = nullptr;
};

}  // namespace nb
