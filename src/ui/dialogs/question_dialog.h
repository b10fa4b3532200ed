#pragma once
// A question with buttons of its own: an optional title, the question and a
// row of buttons, each closing the card with its answer (or with none). The
// home screen's exit confirmation and the unsaved-changes question are two.
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialogs/abstract_dialog.h"

namespace nb {

class RadixHoroscope;

class QuestionDialog : public AbstractDialog {
public:
    struct Choice {
        std::string name;   // widget name
        std::string label;
        std::optional<bool> answer;  // none: closes with no answer
    };

    QuestionDialog(std::optional<std::string> title, std::string question, std::vector<Choice> choices);

    Gtk::Button* button(const std::string& name);
    // Writes new texts (a language switch): the title where the card has
    // one, the question, and the buttons' labels in their order.
    void setTexts(const std::optional<std::string>& title, const std::string& question,
                  const std::vector<std::string>& labels);
    // Called by refresh() (the open dialogs on a language change).
    std::function<void(QuestionDialog&)> relabel;
    void refresh() override {
        if (relabel) relabel(*this);
    }

private:
    Gtk::Label title_, question_;
    Gtk::Box actions_{Gtk::ORIENTATION_HORIZONTAL, 8};
    std::vector<std::unique_ptr<Gtk::Button>> buttons_;
};

// "Kilépés megerősítése": Cancel answers false, Yes true; a tap outside
// closes it with no answer (false). Over no blur.
void confirmExit(std::function<void(bool)> onAnswer);

// The unsaved-changes question of a horoscope: Yes true, No false, Cancel or
// a tap outside none. `title` names the horoscope where several may be asked
// about in turn (Close all); none shows the question alone.
class UnsavedHoroscopeDialog : public QuestionDialog {
public:
    explicit UnsavedHoroscopeDialog(std::optional<std::string> title = std::nullopt);
    static void ask(std::function<void(std::optional<bool>)> onAnswer,
                    std::optional<std::string> title = std::nullopt);
};

}  // namespace nb
