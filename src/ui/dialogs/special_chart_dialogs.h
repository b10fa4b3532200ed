#pragma once
// The dialogs of the "New special horoscope" menu: the quarter charts of a
// year and the transit chart of a date, each for a chosen place. Both are
// dismissible, with a title row whose icon button closes them; choosing a
// quarter, or "Open", opens the chart as a new unsaved horoscope.
//
//   QuartalsDialog::open();   TransitDialog::open();
//   SpecialChartDialogs::install();   // fills the home screen's entries
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/grid.h>
#include <gtkmm/label.h>
#include <gtkmm/spinbutton.h>

#include <array>
#include <memory>

#include "controllers/special_charts.h"
#include "ui/dialogs/date_time_pickers.h"
#include "ui/dialogs/abstract_dialog.h"
#include "ui/widgets/places_autocomplete.h"

namespace nb {

namespace SpecialChartDialogs {
void install();
}

// The title text, cut with an ellipsis, and the close button.
class DialogTitleRow : public Gtk::Box {
public:
    DialogTitleRow(const std::string& closeName, std::function<void()> onClose);
    void setTitle(const std::string& title) { title_.set_text(title); }
    Gtk::Button& closeButton() { return close_; }

private:
    Gtk::Label title_;
    Gtk::Button close_;
};

class QuartalsDialog : public AbstractDialog {
public:
    static constexpr int MAX_SIZE = 400;

    explicit QuartalsDialog(QuartalsModel model = QuartalsModel());
    static void open();

    QuartalsModel& model() { return model_; }
    Gtk::SpinButton& year() { return year_; }
    PlacesAutocomplete& place() { return place_; }
    Gtk::Button& entry(int index) { return entries_[static_cast<std::size_t>(index)].button; }
    std::string entryText(int index) const;
    // Whether the two fields stand side by side.
    bool sideBySide() const { return sideBySide_; }

    // Opens the chart of a quarter and closes.
    void choose(int index);
    void refresh() override;
    void availableSizeChanged(int width, int height) override;

private:
    void yearChanged();
    void layoutFields(bool sideBySide);

    QuartalsModel model_;
    DialogTitleRow title_;
    Gtk::Box body_{Gtk::ORIENTATION_VERTICAL, 10};
    Gtk::Grid fields_;
    Gtk::Box yearField_{Gtk::ORIENTATION_VERTICAL, 2};
    Gtk::Label yearLabel_;
    Gtk::SpinButton year_;
    PlacesAutocomplete place_;
    struct Entry {
        Gtk::Button button;
        Gtk::Box box{Gtk::ORIENTATION_VERTICAL, 2};
        Gtk::Label title, moment;
    };
    std::array<Entry, 4> entries_;
    bool sideBySide_ = true;
    bool settingYear_ = false;
};

class TransitDialog : public AbstractDialog {
public:
    static constexpr int MAX_SIZE = 400;

    explicit TransitDialog(TransitChartModel model = TransitChartModel());
    static void open();

    TransitChartModel& model() { return model_; }
    Gtk::Entry& dateField() { return date_; }
    PlacesAutocomplete& place() { return place_; }
    // The date and time pick (the date field's tap).
    void pickDate();
    // "Open": the chart, and the dialog closes.
    void openChart();
    void refresh() override;

private:
    void applyPick(const DatePick& day, const std::optional<TimePick>& time);

    TransitChartModel model_;
    DialogTitleRow title_;
    Gtk::Box body_{Gtk::ORIENTATION_VERTICAL, 10};
    Gtk::Box dateBox_{Gtk::ORIENTATION_VERTICAL, 2};
    Gtk::Label dateLabel_;
    Gtk::Entry date_;
    PlacesAutocomplete place_;
    Gtk::Box actions_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Button cancel_, open_;
};

}  // namespace nb
