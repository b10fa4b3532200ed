#pragma once
// The system's save-file dialog (Gtk::FileChooserNative: the desktop's own
// chooser through its portal where there is one), asked without a nested
// main loop: the answer comes to a callback in a later turn, the chosen
// path, or none when the user cancels.
//
//   SaveFileChooser::ask(*this, texts.lblChooseOutputFile(), "export.xlsx",
//                        [](std::optional<std::filesystem::path> path) { ... });
//
// Tests stand an answer of their own in (setAnswerForTests); the dialog is
// then not shown and the answer is delivered the same way, later.
#include <gtkmm/widget.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace nb {

class SaveFileChooser {
public:
    SaveFileChooser() = delete;

    using Answer = std::function<void(std::optional<std::filesystem::path>)>;
    // What the test's chooser is asked: the title and the proposed name.
    using TestAnswer = std::function<std::optional<std::filesystem::path>(const std::string& title,
                                                                          const std::string& proposedName)>;

    // Shows the chooser over the window of `near`, with the title and the
    // proposed file name; an existing file asks before it is replaced.
    static void ask(Gtk::Widget& near, const std::string& title, const std::string& proposedName, Answer answer);

    static void setAnswerForTests(TestAnswer answer);
    // How many choosers are open now.
    static int openCount();
};

}  // namespace nb
