/*
 * Shows a colour as a clickable swatch and runs the dialog that picks another. The dialog gets the
 * button's colour as a copy and the Shared state by pointer; its picker writes each change into
 * Shared, and OK passes that colour to onPicked. A pick does not change the button's own color_:
 * the owner calls setColor if the swatch is to follow.
 */
#include "ui/widgets/colorpicker_button.h"

#include <algorithm>

#include "base/texts.h"
#include "ui/guard.h"

namespace nb {

namespace {
// Uses the colour's own alpha, so a translucent colour lets the background through, while the
// picker's own drawing is opaque.
bool fill(const Cairo::RefPtr<Cairo::Context>& cr, Gtk::Widget& w, Argb c) {
    using namespace ColorExtension;
    cr->set_source_rgba(red(c) / 255.0, green(c) / 255.0, blue(c) / 255.0, alpha(c) / 255.0);
    cr->rectangle(0, 0, w.get_allocated_width(), w.get_allocated_height());
    cr->fill();
    return true;
}
}  // namespace

ColorpickerButton::ColorpickerButton(Argb color, OnPicked onPicked)
    : color_(color), shared_(std::make_shared<Shared>(Shared{color, std::move(onPicked)})) {
    set_name("color-button");
    get_style_context()->add_class("nb-color-button");
    set_size_request(35, 35);
    set_halign(Gtk::ALIGN_START);
    set_valign(Gtk::ALIGN_CENTER);
    swatch_.set_size_request(33, 33);
    swatch_.signal_draw().connect([this](const Cairo::RefPtr<Cairo::Context>& cr) {
        return guard("colour swatch draw", false, [&] { return fill(cr, swatch_, color_); });
    });
    add(swatch_);
    swatch_.show();
    signal_clicked().connect(guarded("colour button", [this] { openColorPickerDialog(); }));
}

ColorpickerButton::~ColorpickerButton() {
    // An open dialog keeps the shared state but no longer reaches the owner.
    shared_->onPicked = nullptr;
}

void ColorpickerButton::setColor(Argb color) {
    color_ = color;
    swatch_.queue_draw();
}

Argb ColorpickerButton::selectedColor() const { return shared_->selected; }

void ColorpickerButton::openColorPickerDialog() {
    AbstractDialog::show(std::make_shared<ColorPickerDialog>(color_, shared_));
}

// shared_ is declared before picker_ and so is ready when picker_ reads its starting colour from
// it; the parameter is already moved from.
ColorPickerDialog::ColorPickerDialog(Argb buttonColor, std::shared_ptr<ColorpickerButton::Shared> shared)
    : buttonColor_(buttonColor), shared_(std::move(shared)), picker_(shared_->selected) {
    set_name("color-picker-dialog");
    before_.set_name("color-strip-button");
    after_.set_name("color-strip-selected");
    for (auto* strip : {&before_, &after_}) {
        strip->set_size_request(-1, 30);
        strip->get_style_context()->add_class("nb-color-strip");
        strips_.pack_start(*strip, Gtk::PACK_EXPAND_WIDGET);
    }
    strips_.set_homogeneous(true);
    before_.signal_draw().connect([this](const Cairo::RefPtr<Cairo::Context>& cr) {
        return guard("colour strip draw", false, [&] { return fill(cr, before_, buttonColor_); });
    });
    after_.signal_draw().connect([this](const Cairo::RefPtr<Cairo::Context>& cr) {
        return guard("colour strip draw", false, [&] { return fill(cr, after_, shared_->selected); });
    });
    // The pick is stored at each change and not at OK, which is why it outlasts a Cancel.
    picker_.onChanged = [this](Argb c) {
        shared_->selected = c;
        after_.queue_draw();
    };

    content_.set_margin_start(24);
    content_.set_margin_end(24);
    content_.set_margin_top(24);
    content_.pack_start(strips_, Gtk::PACK_SHRINK);
    content_.pack_start(picker_, Gtk::PACK_SHRINK);
    // The scroller grows with its content up to the height set in availableSizeChanged and scrolls
    // beyond it; the buttons are packed outside it and stay in view.
    scroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroller_.set_propagate_natural_height(true);
    scroller_.set_propagate_natural_width(true);
    scroller_.add(content_);
    pack_start(scroller_, Gtk::PACK_EXPAND_WIDGET);

    actions_.get_style_context()->add_class("nb-dialog-actions");
    actions_.set_halign(Gtk::ALIGN_END);
    actions_.set_margin_start(8);
    actions_.set_margin_end(16);
    actions_.set_margin_top(8);
    actions_.set_margin_bottom(12);
    cancel_.set_name("color-cancel");
    cancel_.get_style_context()->add_class("nb-text-button");
    ok_.set_name("color-ok");
    ok_.get_style_context()->add_class("nb-raised");
    actions_.pack_start(cancel_, Gtk::PACK_SHRINK);
    actions_.pack_start(ok_, Gtk::PACK_SHRINK);
    pack_start(actions_, Gtk::PACK_SHRINK);
    cancel_.signal_clicked().connect(guarded("colour cancel", [this] { close(); }));
    ok_.signal_clicked().connect(guarded("colour ok", [this] {
        // onPicked is empty once the button is destroyed; OK then only closes the dialog.
        if (shared_->onPicked) shared_->onPicked(shared_->selected);
        close();
    }));
    refresh();
    show_all_children();
}

void ColorPickerDialog::refresh() {
    const auto& t = Texts::get();
    cancel_.set_label(t.btnCancel());
    ok_.set_label(t.btnOk());
}

void ColorPickerDialog::availableSizeChanged(int, int height) {
    // An offered height of 600 leaves 600 - 128 = 472 for the scrolled content; below 248 the
    // floor of 120 holds.
    scroller_.set_max_content_height(std::max(120, height - 48 - 80));
}

}  // namespace nb
