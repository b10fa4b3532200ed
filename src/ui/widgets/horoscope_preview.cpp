/*
 * Draws a horoscope's chart into a cached square picture and sets it in a card with title, close
 * button and detail lines. The card's refresh() hands the horoscope to the miniature, which
 * compares a key of what it would show with the key of its picture and asks for a redraw only if
 * they differ. The painting itself waits for on_draw(), so several refreshes before a draw cost
 * one picture at most.
 */
#include "ui/widgets/horoscope_preview.h"

#include <algorithm>

#include "controllers/preview_strip_model.h"
#include "session/horoscope_manager.h"
#include "models/calculation_result.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"
#include "ui/guard.h"
#include "ui/painters/cairo_canvas.h"
#include "ui/painters/radix_painter.h"
#include "ui/painters/synastry_painter.h"
#include "ui/themes/theme_mode_service.h"

namespace nb {

ChartMiniature::ChartMiniature(int size) : size_(size) {
    set_name("preview-chart");
    set_size_request(size, size);
    // Presses land on the drawing's own window; taking them lets them reach
    // the tile around it (a tap on the miniature switches like one on the title).
    add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK);
}

void ChartMiniature::setHoroscope(std::shared_ptr<Horoscope> horoscope) {
    horoscope_ = std::move(horoscope);
    // The stored key stays as it is here; on_draw() finds the same difference and repaints.
    if (!(keyNow() == pictureKey_)) queue_draw();
}

// Results are compared by address, so a chart counts as changed once it holds another result
// object. A horoscope of neither kind, or none, leaves both pointers null and the mode at -1.
ChartMiniature::Key ChartMiniature::keyNow() const {
    Key k;
    k.dark = ThemeModeService::isDark();
    // At least 1, so no key made here equals the initial one with its scale of 0.
    k.scale = std::max(1, get_scale_factor());
    if (const auto* radix = dynamic_cast<const RadixHoroscope*>(horoscope_.get())) {
        k.inner = radix->result.get();
    } else if (const auto* synastry = dynamic_cast<const SynastryHoroscope*>(horoscope_.get())) {
        k.inner = synastry->first ? synastry->first->result.get() : nullptr;
        k.outer = synastry->second ? synastry->second->result.get() : nullptr;
        k.mode = static_cast<int>(synastry->paintMode);
    }
    return k;
}

void ChartMiniature::paintPicture(const Key& key) {
    // The key is stored and the old picture dropped before anything can fail; an early return then
    // leaves an empty miniature that is not tried again for the same key.
    pictureKey_ = key;
    picture_.clear();
    std::shared_ptr<AstrogramPainter> painter;
    const ThemeColors colors = ThemeModeService::colors();
    if (const auto* radix = dynamic_cast<const RadixHoroscope*>(horoscope_.get())) {
        if (radix->result) painter = std::make_shared<AstrogramRadixPainter>(colors, radix->result);
    } else if (const auto* synastry = dynamic_cast<const SynastryHoroscope*>(horoscope_.get())) {
        // A synastry chart needs both results; with one missing no painter is made.
        if (synastry->first && synastry->second && synastry->first->result && synastry->second->result) {
            SynastryPainterOptions options;
            options.mode = synastry->paintMode;
            painter = std::make_shared<AstrogramSynastryPainter>(colors, synastry->first->result,
                                                                 synastry->second->result,
                                                                 synastry->second->result->planets, options);
        }
    }
    // A chart that cannot be drawn whole shows nothing (the painter says why in the log).
    if (!painter || painter->reportProblem()) return;
    // Device pixels: a size of 150 at scale 2 gives a picture of 300 by 300.
    const int pixels = size_ * key.scale;
    picture_ = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, pixels, pixels);
    auto cr = Cairo::Context::create(picture_);
    const double w = painter->width(), h = painter->height();
    // The longer side fills the square. A painter of 600 by 500 in 300 pixels gets the factor 0.5,
    // measures 300 by 250 and starts 25 pixels down.
    const double factor = pixels / std::max(w, h);
    // Moved before scaling, as the offset is in picture pixels and not in the painter's units.
    cr->translate((pixels - w * factor) / 2, (pixels - h * factor) / 2);
    cr->scale(factor, factor);
    {
        CairoCanvas canvas(cr->cobj());
        painter->paint(canvas, {w, h});
    }
    ++paints_;
}

bool ChartMiniature::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
    return guard("preview chart", true, [&] {
        // Painted again only when something it shows changed (a chart that
        // could not be drawn is not tried again until then).
        const Key key = keyNow();
        if (!(key == pictureKey_)) paintPicture(key);
        if (!picture_) return true;
        cr->save();
        // Undoes the device scale, so the 300 pixels cover 150 units of the widget and stay sharp.
        cr->scale(1.0 / key.scale, 1.0 / key.scale);
        cr->set_source(picture_, 0, 0);
        cr->paint();
        cr->restore();
        return true;
    });
}

HoroscopePreview::HoroscopePreview(std::shared_ptr<Horoscope> horoscope, Options options)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0),
      horoscope_(std::move(horoscope)),
      options_(std::move(options)),
      chart_(options_.size) {
    set_name("horoscope-preview");
    get_style_context()->add_class("nb-preview");
    if (options_.lightText) get_style_context()->add_class("nb-preview-light");
    set_size_request(options_.size, -1);

    title_.set_name("preview-title");
    title_.set_xalign(0);
    title_.set_ellipsize(Pango::ELLIPSIZE_END);
    title_.set_single_line_mode(true);
    // Keeps the label's natural width tiny, so a long name is cut with an ellipsis instead of
    // widening the card; the expansion gives it the rest of the row.
    title_.set_max_width_chars(1);
    title_.set_hexpand(true);
    title_.get_style_context()->add_class("nb-preview-title");
    close_.set_name("preview-close");
    close_.set_relief(Gtk::RELIEF_NONE);
    close_.set_can_focus(false);
    close_.set_focus_on_click(false);
    auto* icon = Gtk::manage(new Gtk::Image());
    icon->set_from_icon_name("window-close-symbolic", Gtk::ICON_SIZE_BUTTON);
    icon->set_pixel_size(18);
    close_.add(*icon);
    close_.get_style_context()->add_class("nb-preview-close");
    close_.signal_clicked().connect(guarded("preview close", [this] {
        // A copy of the shared pointer keeps the horoscope alive for onClose, even if the card
        // lets go of it during the close.
        const auto h = horoscope_;
        const auto onClose = options_.onClose;  // the card may be gone after the close
        HoroscopeManager::close(h);
        if (onClose) onClose(h);
    }));
    titleRow_.pack_start(title_, Gtk::PACK_EXPAND_WIDGET);
    titleRow_.pack_start(close_, Gtk::PACK_SHRINK);
    pack_start(titleRow_, Gtk::PACK_SHRINK);
    pack_start(chart_, Gtk::PACK_SHRINK);

    first_.set_name("preview-first-detail");
    second_.set_name("preview-second-detail");
    for (auto* l : {&first_, &second_}) {
        l->set_xalign(0);
        l->set_ellipsize(Pango::ELLIPSIZE_END);
        l->set_max_width_chars(1);
        // Without details the labels stay hidden even when the host calls show_all(), and
        // refresh() leaves them empty.
        l->set_no_show_all(!options_.showDetails);
        pack_start(*l, Gtk::PACK_SHRINK);
    }
    first_.get_style_context()->add_class("nb-preview-detail");
    second_.get_style_context()->add_class("nb-preview-detail-second");
    refresh();
}

// The horoscope must not be null, as it is dereferenced at once; the constructor already calls
// this.
void HoroscopePreview::refresh() {
    const Horoscope& h = *horoscope_;
    title_.set_text(PreviewStripModel::displayName(h));
    auto style = title_.get_style_context();
    // The class is also taken away, because a card outlives the unsaved state it once showed.
    if (h.isModified) {
        style->add_class("nb-modified");
    } else {
        style->remove_class("nb-modified");
    }
    chart_.setHoroscope(horoscope_);
    if (options_.showDetails) {
        first_.set_text(PreviewStripModel::firstDetail(h));
        second_.set_text(PreviewStripModel::secondDetail(h));
    }
}

}  // namespace nb
