/*
 * Asks for a path to save to and hands the answer to a callback through MainQueue, so that it does
 * not run inside ask(). A real dialog is held in open() from ask() until the turn after its
 * response; a test answer takes the same queue but opens nothing.
 */
#include "ui/widgets/save_file_chooser.h"

#include <gtkmm/filechoosernative.h>
#include <gtkmm/window.h>

#include <set>

#include "base/main_queue.h"
#include "base/texts.h"
#include "ui/guard.h"

namespace nb {
namespace {

SaveFileChooser::TestAnswer& testAnswer() {
    static SaveFileChooser::TestAnswer instance;
    return instance;
}

// The open choosers, kept until they answer.
std::set<Glib::RefPtr<Gtk::FileChooserNative>>& open() {
    // A native chooser is not owned by GTK once shown: without this reference it would vanish when
    // ask() returns.
    static std::set<Glib::RefPtr<Gtk::FileChooserNative>> instance;
    return instance;
}

}  // namespace

void SaveFileChooser::ask(Gtk::Widget& near, const std::string& title, const std::string& proposedName,
                          Answer answer) {
    if (testAnswer()) {
        auto path = testAnswer()(title, proposedName);
        MainQueue::post([answer = std::move(answer), path] {
            guard("save file", [&] {
                if (answer) answer(path);
            });
        });
        return;
    }
    Gtk::Window* window = dynamic_cast<Gtk::Window*>(near.get_toplevel());
    const auto& t = Texts::get();
    auto chooser = window ? Gtk::FileChooserNative::create(title, *window, Gtk::FILE_CHOOSER_ACTION_SAVE,
                                                           t.btnSave(), t.btnCancel())
                          : Gtk::FileChooserNative::create(title, Gtk::FILE_CHOOSER_ACTION_SAVE, t.btnSave(),
                                                           t.btnCancel());
    chooser->set_modal(true);
    chooser->set_do_overwrite_confirmation(true);
    chooser->set_current_name(proposedName);
    auto filter = Gtk::FileFilter::create();
    filter->set_name(t.lblSpreadsheetFiles());
    filter->add_pattern("*.xlsx");
    chooser->add_filter(filter);
    auto all = Gtk::FileFilter::create();
    all->set_name("*");
    all->add_pattern("*");
    chooser->add_filter(all);
    open().insert(chooser);
    // The handler holds a bare pointer, since a RefPtr stored in the chooser's own signal would
    // keep it alive for good.
    Gtk::FileChooserNative* raw = chooser.get();
    chooser->signal_response().connect([raw, answer = std::move(answer)](int response) {
        std::optional<std::filesystem::path> path;
        // Any other response, or an accepted one without a local file name, leaves the path empty.
        if (response == GTK_RESPONSE_ACCEPT) {
            const std::string file = raw->get_filename();
            if (!file.empty()) path = file;
        }
        // Released after this handler has returned, then answered.
        MainQueue::post([raw, answer, path] {
            // Found by address, as the handler has no RefPtr. It is erased before the answer runs,
            // so openCount() no longer counts it there and the callback may open another chooser.
            for (auto it = open().begin(); it != open().end(); ++it)
                if (it->get() == raw) {
                    open().erase(it);
                    break;
                }
            guard("save file", [&] {
                if (answer) answer(path);
            });
        });
    });
    chooser->show();
}

// An empty function brings the real dialog back, because ask() tests whether one is set.
void SaveFileChooser::setAnswerForTests(TestAnswer answer) { testAnswer() = std::move(answer); }

int SaveFileChooser::openCount() { return static_cast<int>(open().size()); }

}  // namespace nb
