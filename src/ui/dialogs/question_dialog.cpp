/*
 * Builds a question card from a list of choices, where each button closes it with true, false or
 * no answer. The exit question turns a missing answer into false, while the unsaved-changes
 * question passes it on, so its caller can tell Cancel from No. Both set relabel, which refresh()
 * runs to write the texts in the language then current. Labels are matched to buttons by position,
 * so relabel has to list them in the order in which the choices were given.
 */
#include "ui/dialogs/question_dialog.h"

#include "base/texts.h"
#include "ui/dialogs/dialog_title.h"
#include "ui/guard.h"

namespace nb {

QuestionDialog::QuestionDialog(std::optional<std::string> title, std::string question, std::vector<Choice> choices) {
    set_spacing(16);
    set_margin_start(40);
    set_margin_end(40);
    get_style_context()->add_class("nb-alert");
    if (title) {
        DialogTitle::setUp(title_, *title);
        pack_start(title_, Gtk::PACK_SHRINK);
    }
    question_.set_text(question);
    question_.set_name("dialog-message");
    question_.set_line_wrap(true);
    question_.set_max_width_chars(60);
    question_.set_xalign(0);
    question_.set_margin_start(24);
    question_.set_margin_end(24);
    // Below a title the card's spacing of 16 is enough; without one the question comes first and
    // needs its own distance from the edge.
    question_.set_margin_top(title ? 0 : 24);
    question_.get_style_context()->add_class("nb-body");
    pack_start(question_, Gtk::PACK_SHRINK);

    actions_.set_halign(Gtk::ALIGN_END);
    actions_.set_margin_start(8);
    actions_.set_margin_end(8);
    actions_.set_margin_bottom(8);
    actions_.get_style_context()->add_class("nb-dialog-actions");
    for (auto& c : choices) {
        auto b = std::make_unique<Gtk::Button>(c.label);
        b->set_name(c.name);
        b->get_style_context()->add_class("nb-text-button");
        // The answer is copied into the handler, because the list of choices is gone once the
        // constructor has returned.
        b->signal_clicked().connect(guarded("question answer", [this, answer = c.answer] {
            if (answer) {
                close(*answer);
            } else {
                close();
            }
        }));
        actions_.pack_start(*b, Gtk::PACK_SHRINK);
        // buttons_ owns the buttons, which are not managed by the box. Its order is that of the
        // row, and setTexts() depends on this.
        buttons_.push_back(std::move(b));
    }
    pack_start(actions_, Gtk::PACK_SHRINK);
    show_all_children();
}

// Finds a button by its widget name; the first one wins if two share a name, and an unknown name
// gives null.
Gtk::Button* QuestionDialog::button(const std::string& name) {
    for (auto& b : buttons_)
        if (b->get_name() == name) return b.get();
    return nullptr;
}

void QuestionDialog::setTexts(const std::optional<std::string>& title, const std::string& question,
                              const std::vector<std::string>& labels) {
    if (title) title_.set_text(*title);
    question_.set_text(question);
    // The shorter side ends the loop: surplus labels are ignored, and buttons without a new label
    // keep the old one.
    for (std::size_t i = 0; i < labels.size() && i < buttons_.size(); ++i) buttons_[i]->set_label(labels[i]);
}

void confirmExit(std::function<void(bool)> onAnswer) {
    const auto& t = Texts::get();
    auto dialog = std::make_shared<QuestionDialog>(
        t.lblExitTitle(), t.msgExitQuestion(),
        std::vector<QuestionDialog::Choice>{{"exit-cancel", t.btnCancel(), false}, {"exit-yes", t.btnYes(), true}});
    dialog->set_name("exit-dialog");
    // The card comes in as an argument. Capturing the shared pointer here would make the card own
    // itself, and it would never be freed.
    dialog->relabel = [](QuestionDialog& d) {
        const auto& now = Texts::get();
        d.setTexts(now.lblExitTitle(), now.msgExitQuestion(), {now.btnCancel(), now.btnYes()});
    };
    DialogOptions options;
    options.blurSigma = 0;
    AbstractDialog::showFor<bool>(
        dialog, [onAnswer = std::move(onAnswer)](std::optional<bool> yes) {
            if (onAnswer) onAnswer(yes.value_or(false));
        },
        options);
}

UnsavedHoroscopeDialog::UnsavedHoroscopeDialog(std::optional<std::string> title)
    : QuestionDialog(std::move(title), Texts::get().msgUnsavedHoroscope(),
                     {{"unsaved-cancel", Texts::get().btnCancel(), std::nullopt},
                      {"unsaved-no", Texts::get().btnNo(), false},
                      {"unsaved-yes", Texts::get().btnYes(), true}}) {
    set_name("unsaved-dialog");
    relabel = [](QuestionDialog& d) {
        const auto& now = Texts::get();
        // The title was given by the caller and has no translation here, so nullopt leaves it as
        // it stands.
        d.setTexts(std::nullopt, now.msgUnsavedHoroscope(), {now.btnCancel(), now.btnNo(), now.btnYes()});
    };
}

void UnsavedHoroscopeDialog::ask(std::function<void(std::optional<bool>)> onAnswer,
                                 std::optional<std::string> title) {
    AbstractDialog::showFor<bool>(std::make_shared<UnsavedHoroscopeDialog>(std::move(title)), std::move(onAnswer));
}

}  // namespace nb
