/*
 * Builds the card's fixed widget tree once and fills it from the current controller on refresh().
 * The constructor and setController() both end in refresh(), which sets the title, lets showPage()
 * swap the page widget and then asks that page for its toolbar. page_ shares ownership of the
 * page, while pageWidget_ is a plain pointer to the same object seen as a widget, so the two
 * change together.
 */
#include "ui/frames/frame_container.h"

#include "base/texts.h"
#include "extensions/string.h"
#include "ui/frames/frame_mixin.h"
#include "ui/guard.h"

namespace nb {

FrameContainer::FrameContainer(FrameController& controller, std::function<void()> onClose)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0), controller_(&controller), onClose_(std::move(onClose)) {
    set_name("frame-container");
    card_.get_style_context()->add_class("nb-frame-card");
    card_.set_margin_start(0);
    card_.set_margin_top(10);
    card_.set_margin_end(10);
    card_.set_margin_bottom(10);
    header_.get_style_context()->add_class("nb-frame-header");
    header_.set_name("frame-header");
    toolbar_.set_name("frame-toolbar");
    title_.set_name("frame-title");
    title_.get_style_context()->add_class("nb-frame-title");
    // A title wider than the header goes onto a second line, whole.
    title_.set_line_wrap(true);
    title_.set_line_wrap_mode(Pango::WRAP_WORD);
    title_.set_justify(Gtk::JUSTIFY_CENTER);
    title_.set_max_width_chars(1);  // wraps within the header's width, never widens it
    title_.set_hexpand(true);
    title_.set_xalign(0.5f);
    close_.set_name("frame-close");
    close_.set_image_from_icon_name("window-close-symbolic", Gtk::ICON_SIZE_BUTTON);
    close_.set_relief(Gtk::RELIEF_NONE);
    close_.get_style_context()->add_class("nb-frame-close");
    close_.signal_clicked().connect(guarded("frame close", [this] {
        if (onClose_) onClose_();
    }));
    header_.pack_start(toolbar_, Gtk::PACK_SHRINK);
    header_.pack_start(title_, Gtk::PACK_EXPAND_WIDGET);
    header_.pack_end(close_, Gtk::PACK_SHRINK);
    body_.set_vexpand(true);
    card_.pack_start(header_, Gtk::PACK_SHRINK);
    card_.pack_start(body_, Gtk::PACK_EXPAND_WIDGET);
    pack_start(card_, Gtk::PACK_EXPAND_WIDGET);
    // Has to come before refresh(), which hides an empty toolbar; a later show_all() would make it
    // visible again.
    show_all();
    refresh();
}

FrameContainer::~FrameContainer() {
    // The page belongs to its controller: hand it back unparented.
    if (pageWidget_ && pageWidget_->get_parent() == &body_) body_.remove(*pageWidget_);
}

// Keeps a pointer, so the controller has to live until it is replaced here or the container goes.
void FrameContainer::setController(FrameController& controller) {
    controller_ = &controller;
    refresh();
}

void FrameContainer::refresh() {
    close_.set_tooltip_text(Texts::get().btnClose());
    title_.set_text(StringExtension::toUpperCase(controller_->title().value_or("")));
    showPage(controller_->frame());
    // The controls are made anew each time; the old ones go (managed widgets
    // are not deleted by their removal).
    for (auto* item : toolbar_.get_children()) delete item;
    // Asks page_, so showPage() must have run first. A null page, or one that is no FrameMixin,
    // gives null here and leaves the toolbar empty.
    if (FrameMixin* mixin = frameMixin(page_)) {
        for (Gtk::Widget* item : mixin->buildToolbar()) {
            if (!item) continue;
            toolbar_.pack_start(*item, Gtk::PACK_SHRINK);
            item->show();
        }
    }
    toolbar_.set_visible(!toolbar_.get_children().empty());
}

// The old widget leaves body_ before page_ is overwritten, because that assignment may drop the
// last reference and destroy the page. Passing the same page again changes nothing, so a plain
// refresh does not re-parent it.
void FrameContainer::showPage(const FramePagePtr& page) {
    if (page == page_) return;
    if (pageWidget_ && pageWidget_->get_parent() == &body_) body_.remove(*pageWidget_);
    page_ = page;
    pageWidget_ = frameWidget(page_);
    if (pageWidget_) {
        body_.pack_start(*pageWidget_, Gtk::PACK_EXPAND_WIDGET);
        pageWidget_->show();
    }
}

}  // namespace nb
