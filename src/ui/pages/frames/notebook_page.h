#pragma once
// The notebook page ("notebook"): the chosen day as a heading and its
// entries in order of time (a tap makes an entry's moment the chosen one;
// its menu deletes it), and the chart of the chosen moment as a transit
// ring around the radix. The header's buttons add an entry and go back to
// today. Its texts are Hungarian in both languages.
#include <gtkmm.h>

#include "controllers/notebook_page_model.h"
#include "ui/pages/frames/result_page.h"

namespace nb {

class NotebookPage : public ResultPage {
public:
    NotebookPage();

    std::vector<Gtk::Widget*> buildToolbar() override;
    void shownInPane() override;
    void refresh() override;

    NotebookPageModel& model() { return model_; }
    // "Új bejegyzés": the entry dialog for the chosen day at the present
    // time of day.
    void newEntry();
    // The entries listed now, as "14:05 details".
    std::vector<std::string> listedEntries() const;
    Gtk::Label& heading() { return heading_; }

private:
    Gtk::Widget* entryRow(const NotebookStore::Event& e);

    NotebookPageModel model_;
    Gtk::ScrolledWindow scroller_;
    Gtk::Box body_{Gtk::ORIENTATION_VERTICAL, 0};
    Gtk::Label heading_;
    Gtk::Box list_{Gtk::ORIENTATION_VERTICAL, 0};
};

}  // namespace nb
