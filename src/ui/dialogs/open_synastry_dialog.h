#pragma once
// The synastry dialog: two lists of the open radix charts, "First horoscope"
// and "Second horoscope", for a new synastry (Open) or for the synastry on
// show (Modify). A chart chosen in one list is not offered in the other, and
// the confirming button waits until both are chosen. Nothing changes before
// it is pressed. The rules are SynastryDialogModel's.
#include <gtkmm.h>

#include <memory>

#include "controllers/synastry_model.h"
#include "ui/dialogs/abstract_dialog.h"

namespace nb {

class OpenSynastryDialog : public AbstractDialog {
public:
    OpenSynastryDialog(std::shared_ptr<SynastryHoroscope> synastry, std::shared_ptr<RadixHoroscope> first);
    ~OpenSynastryDialog() override;

    // Shows it, dismissible; Open or Modify act after it has closed.
    static void open(std::shared_ptr<SynastryHoroscope> synastry, std::shared_ptr<RadixHoroscope> first);

    // Writes the model into the lists and buttons (after every choice).
    void refresh() override;
    // A choice in a list, by the entry's position in that list.
    void chooseFirst(int row);
    void chooseSecond(int row);
    void confirm();

    SynastryDialogModel& model() { return model_; }
    Gtk::ComboBoxText& firstList() { return first_; }
    Gtk::ComboBoxText& secondList() { return second_; }
    Gtk::Button& confirmButton() { return confirm_; }
    Gtk::Button& cancelButton() { return cancel_; }

private:
    void refreshLater();
    void fill(Gtk::ComboBoxText& list, const std::vector<int>& options, std::optional<int> shown);

    SynastryDialogModel model_;
    std::vector<int> firstOptions_, secondOptions_;
    bool filling_ = false;
    sigc::connection pending_;
    Gtk::Label title_, firstLabel_, secondLabel_;
    Gtk::ComboBoxText first_, second_;
    Gtk::Box fields_{Gtk::ORIENTATION_VERTICAL, 0};
    Gtk::Box actions_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Button cancel_, confirm_;
};

}  // namespace nb
