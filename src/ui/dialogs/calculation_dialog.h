#pragma once
// The calculation menu of narrow windows: a simple dialog over the blurred
// screen listing the same entries as the pop-up menu, in the same order with
// the same dividers. "Synastry" closes it and opens the synastry dialog;
// every other entry closes it with its frame id and title, which the
// workspace is then asked to show. A tap outside closes it with no answer.
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/scrolledwindow.h>

#include <memory>
#include <vector>

#include "controllers/right_menu_model.h"
#include "ui/dialogs/abstract_dialog.h"

namespace nb {

class MainController;

class CalculationDialog : public AbstractDialog {
public:
    CalculationDialog();

    // Shows the dialog and acts on its answer through `main`.
    static void open(MainController& main);

    void refresh() override;
    void availableSizeChanged(int width, int height) override;
    // The option of a frame id ("synastry" included), for tests.
    Gtk::Button* option(const std::string& id);

private:
    void build();

    std::vector<CalculationMenuItem> items_;
    Gtk::ScrolledWindow scroller_;
    Gtk::Box list_{Gtk::ORIENTATION_VERTICAL, 0};
    std::vector<std::unique_ptr<Gtk::Widget>> rows_;
};

}  // namespace nb
