/*
 * Builds the message and question cards and turns their closing value into a plain bool. alert and
 * confirm create an AlertDialog and hand it to showAlert, which shows it through AbstractDialog
 * and unpacks the answer. The dialog adapts its scroller to the window size it is told about, so
 * that long content scrolls while title and buttons stay visible.
 */
#include "ui/dialogs/alert.h"

#include <algorithm>

#include "base/texts.h"
#include "ui/dialogs/dialog_title.h"
#include "ui/guard.h"

namespace nb {

AlertDialog::AlertDialog(Gtk::Widget* content, std::optional<std::string> title, std::optional<int> maxWidth,
                         bool withCancel)
    : maxWidth_(maxWidth.value_or(DEFAULT_MAX_WIDTH)), withCancel_(withCancel) {
    set_name(withCancel ? "confirm-dialog" : "alert-dialog");
    set_spacing(16);
    set_margin_start(40);
    set_margin_end(40);
    get_style_context()->add_class("nb-alert");
    if (title) {
        DialogTitle::setUp(title_, *title);
        pack_start(title_, Gtk::PACK_SHRINK);
    }
    scroller_.set_name("dialog-content");
    // The content never scrolls sideways, so it has to wrap or fit the width; the natural sizes
    // passed on below let a short message make a small card.
    scroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroller_.set_propagate_natural_height(true);
    scroller_.set_propagate_natural_width(true);
    scroller_.set_max_content_width(maxWidth_);
    scroller_.set_margin_start(24);
    scroller_.set_margin_end(24);
    // With a title the space above comes from the title; without one the content needs its own 24
    // pixels.
    scroller_.set_margin_top(title ? 0 : 24);
    if (content) scroller_.add(*content);
    pack_start(scroller_, Gtk::PACK_EXPAND_WIDGET);

    cancel_.set_name("dialog-cancel");
    ok_.set_name("dialog-ok");
    if (withCancel) packActions(actions_, {&cancel_, &ok_});
    else packActions(actions_, {&ok_});
    cancel_.signal_clicked().connect(guarded("dialog cancel", [this] { close(false); }));
    ok_.signal_clicked().connect(guarded("dialog ok", [this] { close(true); }));
    refresh();
}

void AlertDialog::refresh() {
    // The fixed English labels let a message appear before any texts are loaded.
    const bool loaded = Texts::isLoaded();
    ok_.set_label(loaded ? Texts::get().btnOk() : "OK");
    cancel_.set_label(loaded ? Texts::get().btnCancel() : "Cancel");
}

void AlertDialog::availableSizeChanged(int width, int height) {
    // Title, buttons and margins take about 150 pixels of the card's height.
    const int chrome = 150 + (title_.get_parent() ? 50 : 0);
    // The 48 are the card's margins of 24 above and below. A height of 600 with a title gives 600
    // - 48 - 200 = 352; very low windows still get 60.
    scroller_.set_max_content_height(std::max(60, height - 48 - chrome));
    // Takes off the side margins, 80 for the card and 48 for the scroller: a width of 700 leaves
    // 572, and a wide window stops at maxWidth_.
    scroller_.set_max_content_width(std::max(120, std::min(maxWidth_, width - 80 - 48)));
}

Gtk::Label* messageLabel(const std::string& text) {
    // A managed widget is deleted by its container, so the caller must put the label into one.
    auto* label = Gtk::manage(new Gtk::Label(text));
    label->set_name("dialog-message");
    label->set_line_wrap(true);
    // Breaks inside a word when it is too long for a line, which matters because the scroller
    // cannot move sideways.
    label->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
    label->set_xalign(0);
    label->set_yalign(0);
    label->set_selectable(false);
    label->set_max_width_chars(60);
    label->get_style_context()->add_class("nb-body");
    return label;
}

namespace {
void showAlert(std::shared_ptr<AlertDialog> dialog, std::function<void(bool)> onClosed) {
    AbstractDialog::show(dialog, [onClosed = std::move(onClosed)](const std::any& v) {
        // An absent value (Escape, a press outside) counts as false.
        const bool* yes = std::any_cast<bool>(&v);
        if (onClosed) onClosed(yes && *yes);
    });
}
}  // namespace

void alert(Gtk::Widget* content, std::function<void(bool)> onClosed, std::optional<int> maxWidth,
           std::optional<std::string> title) {
    showAlert(std::make_shared<AlertDialog>(content, std::move(title), maxWidth, false), std::move(onClosed));
}

void alert(const std::string& text, std::function<void(bool)> onClosed, std::optional<int> maxWidth,
           std::optional<std::string> title) {
    alert(messageLabel(text), std::move(onClosed), maxWidth, std::move(title));
}

void confirm(const std::string& question, std::function<void(bool)> onAnswer) {
    showAlert(std::make_shared<AlertDialog>(messageLabel(question), std::nullopt, std::nullopt, true),
              std::move(onAnswer));
}

}  // namespace nb
