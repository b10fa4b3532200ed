/*
 * Shows horoscopes as tiles, in a scrolling row or column or in centred wrapping lines, and keeps
 * them in step with HoroscopeManager. A tap, a middle click or Delete on a tile goes to the
 * manager, whose notices lead back to the strip's refresh(). That takes the list from
 * PreviewStripModel, reuses the tiles it has, builds the others and places them in their
 * containers. Scrolling and focusing wait for the next frame, because a new tile has no position
 * before layout.
 */
#include "ui/widgets/preview_strip.h"

#include <algorithm>
#include <cmath>

#include "controllers/preview_strip_model.h"
#include "session/horoscope_manager.h"
#include "ui/guard.h"
#include "ui/widgets/horoscope_preview.h"

namespace nb {
namespace {

// The box's inner space and the space around a tile.
constexpr int TILE_PADDING = 10;
constexpr int TILE_MARGIN = 5;
constexpr int SCROLL_MILLISECONDS = 500;

// Slow at both ends, with the halves meeting at 0.5: t = 0.25 gives 0.0625, t = 0.75 gives 0.9375.
// t = 1 gives exactly 1, so a finished run ends on its target.
double easeInOutCubic(double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }

}  // namespace

// ---------------------------------------------------------------- tile

PreviewTile::PreviewTile(std::shared_ptr<Horoscope> horoscope, const PreviewStripOptions& options)
    : horoscope_(std::move(horoscope)), onTap_(options.onTap) {
    set_name("preview-tile");
    set_visible_window(false);
    set_can_focus(true);
    add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::KEY_PRESS_MASK | Gdk::ENTER_NOTIFY_MASK |
               Gdk::LEAVE_NOTIFY_MASK | Gdk::FOCUS_CHANGE_MASK);
    set_margin_start(TILE_MARGIN);
    set_margin_end(TILE_MARGIN);
    set_margin_top(TILE_MARGIN);
    set_margin_bottom(TILE_MARGIN);
    box_.get_style_context()->add_class("nb-preview-tile");
    // The box's inner space is its style's padding (TILE_PADDING).
    HoroscopePreview::Options card;
    card.size = options.size;
    card.showDetails = options.showDetails;
    card.onClose = options.onClose;
    card.lightText = options.lightText;
    preview_ = std::make_unique<HoroscopePreview>(horoscope_, card);
    box_.pack_start(*preview_, Gtk::PACK_SHRINK);
    add(box_);
    refresh();
}

// Adding a class twice or removing an absent one changes nothing, so callers need not know the
// earlier state.
void PreviewTile::mark(const char* cssClass, bool on) {
    auto style = box_.get_style_context();
    if (on) {
        style->add_class(cssClass);
    } else {
        style->remove_class(cssClass);
    }
}

void PreviewTile::setCurrent(bool current) {
    current_ = current;
    mark("nb-preview-tile-current", current);
}

void PreviewTile::refresh() {
    set_tooltip_text(PreviewStripModel::tooltip(*horoscope_));
    preview_->refresh();
}

void PreviewTile::tap() {
    // The copy keeps the horoscope alive for the callback even if switchTo() destroys this tile;
    // no member is read after that call.
    const auto h = horoscope_;
    const auto onTap = onTap_;  // the tile may go with the switch's redraw
    HoroscopeManager::switchTo(h, HoroscopeManager::current());
    if (onTap) onTap(h);
}

void PreviewTile::closeHoroscope() { HoroscopeManager::close(horoscope_); }

bool PreviewTile::on_button_press_event(GdkEventButton* e) {
    return guard("preview tile", false, [&] {
        // GDK reports a double click as an extra event after the second plain press. It is
        // swallowed without touching pressed_, so the second release still taps.
        if (e->type != GDK_BUTTON_PRESS) return true;
        if (e->button == 2) {
            closeHoroscope();
            return true;
        }
        // Another button clears a left press still held: left down, right down, left up does not
        // tap.
        pressed_ = e->button == 1;
        return pressed_;
    });
}

bool PreviewTile::on_button_release_event(GdkEventButton* e) {
    return guard("preview tile", false, [&] {
        // Another button's release returns before the exchange and leaves pressed_ alone. The
        // exchange clears it, so one press gives at most one tap.
        if (e->button != 1 || !std::exchange(pressed_, false)) return false;
        // The release may come through a child's window (the miniature): its
        // position is taken into the tile's coordinates.
        double x = e->x, y = e->y;
        gpointer owner = nullptr;
        gdk_window_get_user_data(e->window, &owner);
        if (owner && owner != static_cast<gpointer>(gobj())) {
            int tx = 0, ty = 0;
            if (gtk_widget_translate_coordinates(GTK_WIDGET(owner), GTK_WIDGET(gobj()), static_cast<int>(e->x),
                                                 static_cast<int>(e->y), &tx, &ty)) {
                x = tx;
                y = ty;
            }
        }
        // Releasing outside the tile cancels the tap. The far edges count as outside: with a width
        // of 110, x = 109 is inside and x = 110 is not.
        const bool inside = x >= 0 && y >= 0 && x < get_allocated_width() && y < get_allocated_height();
        if (inside) tap();
        return true;
    });
}

bool PreviewTile::on_key_press_event(GdkEventKey* e) {
    return guard("preview tile", false, [&] {
        switch (e->keyval) {
            case GDK_KEY_Delete:
            case GDK_KEY_KP_Delete: closeHoroscope(); return true;
            case GDK_KEY_Return:
            case GDK_KEY_KP_Enter:
            case GDK_KEY_ISO_Enter:
            case GDK_KEY_space:
            case GDK_KEY_KP_Space: tap(); return true;
            // Other keys go on to the parents, so Tab and the arrows can still move the focus.
            default: return false;
        }
    });
}

bool PreviewTile::on_focus_in_event(GdkEventFocus* e) {
    mark("nb-preview-tile-focused", true);
    return Gtk::EventBox::on_focus_in_event(e);
}

bool PreviewTile::on_focus_out_event(GdkEventFocus* e) {
    mark("nb-preview-tile-focused", false);
    return Gtk::EventBox::on_focus_out_event(e);
}

bool PreviewTile::on_enter_notify_event(GdkEventCrossing* e) {
    mark("nb-preview-tile-hover", true);
    return Gtk::EventBox::on_enter_notify_event(e);
}

bool PreviewTile::on_leave_notify_event(GdkEventCrossing* e) {
    // Leaving into a child (the close button) is still over the tile.
    if (e->detail != GDK_NOTIFY_INFERIOR) mark("nb-preview-tile-hover", false);
    return Gtk::EventBox::on_leave_notify_event(e);
}

// ---------------------------------------------------------------- strip

PreviewStrip::PreviewStrip(PreviewStripOptions options)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0), options_(std::move(options)), line_(options_.direction, 0) {
    set_name(options_.scrollable ? "preview-strip-scrollable" : "preview-strip");
    get_style_context()->add_class("nb-preview-strip");
    if (options_.scrollable && options_.direction == Gtk::ORIENTATION_VERTICAL) {
        get_style_context()->add_class("nb-preview-strip-side");
        // As wide as its tiles: the cards' expanding titles do not widen it.
        set_hexpand(false);
    }
    if (options_.scrollable) {
        const bool horizontal = options_.direction == Gtk::ORIENTATION_HORIZONTAL;
        scroller_.set_name("preview-strip-scroller");
        // Scrolls along the strip's direction only; across it the strip asks for the room its
        // tiles need.
        scroller_.set_policy(horizontal ? Gtk::POLICY_AUTOMATIC : Gtk::POLICY_NEVER,
                             horizontal ? Gtk::POLICY_NEVER : Gtk::POLICY_AUTOMATIC);
        scroller_.set_propagate_natural_width(!horizontal);
        scroller_.set_propagate_natural_height(horizontal);
        scroller_.set_shadow_type(Gtk::SHADOW_NONE);
        scroller_.add(line_);
        pack_start(scroller_, Gtk::PACK_EXPAND_WIDGET);
    } else {
        lines_.set_halign(Gtk::ALIGN_CENTER);
        pack_start(lines_, Gtk::PACK_SHRINK);
    }

    using N = PreviewStripModel::Notice;
    // Refreshes before scrolling, so that a horoscope just opened has its tile when scrollTo()
    // looks for it. A null target means no scrolling.
    auto heard = [this](N notice, const std::shared_ptr<Horoscope>& item) {
        guard("preview strip", [&] {
            refresh();
            if (auto target = PreviewStripModel::scrollTarget(notice, item)) scrollTo(target);
        });
    };
    opened_ = HoroscopeManager::onOpen([heard](const HoroscopePtr& h) { heard(N::opened, h); });
    changed_ = HoroscopeManager::onChange([heard](const HoroscopePtr& h) { heard(N::changed, h); });
    switched_ = HoroscopeManager::onSwitch([heard](const SwitchEvent& e) { heard(N::switched, e.horoscope); });
    closed_ = HoroscopeManager::onClose([heard](const HoroscopePtr& h) { heard(N::closed, h); });
    // A save clears the modified mark without a change notice.
    saved_ = HoroscopeManager::onSave([this](const HoroscopePtr&) { guard("preview strip", [this] { refresh(); }); });
    locale_ = RefreshOn::follow("preview strip", [this] { refresh(); }, RefreshOn::LANGUAGE);
    theme_ = RefreshOn::follow(
        "preview strip miniatures",
        [this] {
            for (auto& t : tiles_) t->preview().miniature().queue_draw();
        },
        RefreshOn::THEME);
    show_all_children();
    refresh();
    if (const auto& current = HoroscopeManager::current()) scrollTo(current);
}

PreviewStrip::~PreviewStrip() {
    // Both callbacks hold a plain this and would run on a destroyed strip if they stayed
    // connected.
    pendingLayout_.disconnect();
    animation_.disconnect();
}

PreviewStripOptions PreviewStrip::workspace() {
    PreviewStripOptions o;
    o.direction = Gtk::ORIENTATION_VERTICAL;
    o.size = 80;
    o.scrollable = true;
    o.showDetails = false;
    return o;
}

// Compares the pointers, not the contents, of horoscopes. The tile lives until a refresh() no
// longer lists its horoscope, so delayed tasks look it up again instead of keeping it.
PreviewTile* PreviewStrip::tileOf(const std::shared_ptr<Horoscope>& horoscope) const {
    for (const auto& t : tiles_)
        if (t->horoscope() == horoscope) return t.get();
    return nullptr;
}

// Rebuilds tiles_ in the model's order. With tiles A, B, C and a model list C, A, D, the tiles C
// and A are moved over, D is built, and B stays behind to be removed from its container and
// destroyed.
void PreviewStrip::refresh() {
    std::vector<std::unique_ptr<PreviewTile>> next;
    std::vector<std::shared_ptr<Horoscope>> fresh;
    for (const auto& tile : PreviewStripModel::tiles()) {
        auto it = std::find_if(tiles_.begin(), tiles_.end(),
                               [&](const auto& t) { return t && t->horoscope() == tile.horoscope; });
        std::unique_ptr<PreviewTile> t;
        if (it != tiles_.end()) {
            t = std::move(*it);
            t->refresh();
        } else {
            t = std::make_unique<PreviewTile>(tile.horoscope, options_);
            t->show_all();
            // Reused tiles are not noted here, so a later refresh does not pull the focus back to
            // the current tile.
            if (tile.current && options_.focusCurrent) fresh.push_back(tile.horoscope);
        }
        t->setCurrent(tile.current);
        next.push_back(std::move(t));
    }
    // Tiles of closed horoscopes go with their containers' removal below.
    for (auto& gone : tiles_)
        if (gone)
            if (auto* parent = gone->get_parent()) parent->remove(*gone);
    tiles_ = std::move(next);
    placeTiles();
    // The tile of the current horoscope asks for the focus when it is first built.
    for (const auto& h : fresh)
        frameTasks_.afterNextFrame([this, h] {
            if (auto* t = tileOf(h); t && t->isCurrent() && t->get_mapped()) t->grab_focus();
        });
}

void PreviewStrip::placeTiles() {
    // A tile moved to another place keeps the focus it had.
    PreviewTile* focused = nullptr;
    for (auto& t : tiles_)
        if (t->is_focus()) focused = t.get();
    // This may take tiles out of their containers, which loses the focus, but it does not destroy
    // them: tiles_ owns them, so the pointer stays good.
    arrangeTiles();
    if (focused && !focused->is_focus() && focused->get_mapped()) focused->grab_focus();
}

void PreviewStrip::arrangeTiles() {
    if (options_.scrollable) {
        std::vector<Gtk::Widget*> want;
        for (auto& t : tiles_) want.push_back(t.get());
        // An unchanged order leaves the widgets where they are, with no new layout.
        if (line_.get_children() == want) return;
        for (auto* child : line_.get_children()) line_.remove(*child);
        for (auto* w : want) line_.pack_start(*w, Gtk::PACK_SHRINK);
        return;
    }
    // The wrapping strip: as many tiles in a line as its width holds, each line centred.
    int width = laidOutWidth_;
    // Before the first layout the window's width serves as an estimate. get_toplevel() gives the
    // topmost parent even outside a window, hence the second test.
    if (width <= 0)
        if (auto* top = get_toplevel(); top && top->get_is_toplevel()) width = top->get_allocated_width();
    // With size 80 a tile takes 80 + 2 * (10 + 5) = 110. The padding in the style must agree with
    // TILE_PADDING.
    const int tileWidth = options_.size + 2 * (TILE_PADDING + TILE_MARGIN);
    // With no width known, the strip counts as one tile wide. perLine_ is the divisor below, so it
    // must be at least 1.
    perLine_ = PreviewStripModel::tilesPerLine(width > 0 ? width : tileWidth, tileWidth);
    std::vector<std::vector<Gtk::Widget*>> want;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        // Five tiles with perLine_ 2 give lines of 2, 2 and 1.
        if (i % perLine_ == 0) want.emplace_back();
        want.back().push_back(tiles_[i].get());
    }
    bool same = want.size() == lineBoxes_.size();
    for (std::size_t i = 0; same && i < want.size(); ++i) same = lineBoxes_[i]->get_children() == want[i];
    if (same) return;
    for (auto& box : lineBoxes_) {
        // The tiles come out before their line goes, because destroying a container destroys the
        // children still in it.
        for (auto* child : box->get_children()) box->remove(*child);
        lines_.remove(*box);
    }
    lineBoxes_.clear();
    for (auto& row : want) {
        auto box = std::make_unique<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 0);
        box->set_halign(Gtk::ALIGN_CENTER);
        for (auto* w : row) box->pack_start(*w, Gtk::PACK_SHRINK);
        lines_.pack_start(*box, Gtk::PACK_SHRINK);
        box->show();
        lineBoxes_.push_back(std::move(box));
    }
}

void PreviewStrip::on_size_allocate(Gtk::Allocation& allocation) {
    Gtk::Box::on_size_allocate(allocation);
    // The height does not affect the wrapping. While a layout is pending, further allocations add
    // none; it reads the width when it runs.
    if (options_.scrollable || allocation.get_width() == laidOutWidth_ || pendingLayout_.connected()) return;
    // Never a new layout inside an allocation.
    pendingLayout_ = Glib::signal_idle().connect([this] {
        guard("preview strip layout", [this] {
            // Recorded first, so that the allocation caused by placing the tiles does not ask for
            // the same layout again.
            laidOutWidth_ = get_allocated_width();
            placeTiles();
        });
        return false;
    });
}

Glib::RefPtr<Gtk::Adjustment> PreviewStrip::adjustment() const {
    auto& s = const_cast<Gtk::ScrolledWindow&>(scroller_);
    return options_.direction == Gtk::ORIENTATION_HORIZONTAL ? s.get_hadjustment() : s.get_vadjustment();
}

void PreviewStrip::scrollTo(const std::shared_ptr<Horoscope>& horoscope) {
    if (!options_.scrollable) return;
    frameTasks_.afterNextFrame([this, horoscope] {
        if (!get_mapped()) return;
        PreviewTile* tile = tileOf(horoscope);
        if (!tile) return;
        int x = 0, y = 0;
        // Positions within line_ do not depend on how far the strip is scrolled, so they compare
        // directly with the adjustment's values.
        if (!tile->translate_coordinates(line_, 0, 0, x, y)) return;
        const bool horizontal = options_.direction == Gtk::ORIENTATION_HORIZONTAL;
        // Takes in the margins: a tile at 115, 100 long, gives start 110 and extent 110.
        const double start = (horizontal ? x : y) - TILE_MARGIN;
        const double extent = (horizontal ? tile->get_allocated_width() : tile->get_allocated_height()) + 2 * TILE_MARGIN;
        const auto adj = adjustment();
        animateTo(PreviewStripModel::scrollOffset(start, extent, adj->get_page_size(), adj->get_upper()));
    });
}

void PreviewStrip::animateTo(double target) {
    // Stops a run in progress, so that two timers do not pull at one value; the new run starts
    // wherever the old one had come.
    animation_.disconnect();
    const auto adj = adjustment();
    const double from = adj->get_value();
    if (std::abs(target - from) < 0.5) return;
    const gint64 started = g_get_monotonic_time();
    animation_ = Glib::signal_timeout().connect(
        [this, from, target, started] {
            return guard("preview strip scroll", false, [&] {
                // Progress follows the clock, in microseconds, not the number of ticks, so late
                // ticks skip ahead. From 0 to 200, after 125 ms t is 0.25 and the value 12.5; at t
                // = 1 the target is set and the timer ends.
                const double t = std::min(1.0, (g_get_monotonic_time() - started) / (SCROLL_MILLISECONDS * 1000.0));
                adjustment()->set_value(from + (target - from) * easeInOutCubic(t));
                return t < 1.0;
            });
        },
        16);
}

bool PreviewStrip::isInView(const std::shared_ptr<Horoscope>& horoscope) const {
    PreviewTile* tile = tileOf(horoscope);
    // Without scrolling, a tile counts as in view as soon as it exists.
    if (!tile || !options_.scrollable) return tile != nullptr;
    int x = 0, y = 0;
    if (!tile->translate_coordinates(const_cast<Gtk::Box&>(line_), 0, 0, x, y)) return false;
    const bool horizontal = options_.direction == Gtk::ORIENTATION_HORIZONTAL;
    const double start = horizontal ? x : y;
    const double end = start + (horizontal ? tile->get_allocated_width() : tile->get_allocated_height());
    const auto adj = adjustment();
    // The whole tile without its margins must show, within half a pixel: with value 100 and page
    // size 300, a tile from 100 to 400 is in view, one from 99 to 399 is not.
    return start >= adj->get_value() - 0.5 && end <= adj->get_value() + adj->get_page_size() + 0.5;
}

}  // namespace nb
