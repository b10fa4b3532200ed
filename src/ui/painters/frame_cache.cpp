/*
 * Compares each recorded frame with earlier ones and repaints onto cairo only what lies between an
 * unchanged beginning and an unchanged end. paint() records the frame, measures the target, tries
 * the pictures it holds, and only if they do not fit compares with the last frame to make new
 * ones. A first frame therefore just leaves its operations behind, a second can build pictures,
 * and from the third on they can be reused as they are. Pictures are bound to one exact target:
 * matrix, clip box, device scale and font generation.
 */
#include "ui/painters/frame_cache.h"

#include <algorithm>
#include <cmath>

#include "ui/painters/cairo_canvas.h"

namespace nb {

namespace {

// Compared without tolerance, since a picture holds finished pixels and a slightly different
// transform would give others. A NaN makes the two unequal, which costs a repaint.
bool sameAffine(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.e == b.e && a.f == b.f;
}

bool sameMatrix(const cairo_matrix_t& a, const cairo_matrix_t& b) {
    return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy && a.x0 == b.x0 && a.y0 == b.y0;
}

}  // namespace

FrameCache::~FrameCache() { clear(); }

// The two targets may keep old values: pictureTarget_ is read only while a surface exists, and
// lastTarget_ only while hasLast_ is set.
void FrameCache::clear() {
    below_.reset();
    above_.reset();
    last_.clear();
    hasLast_ = false;
    reused_ = 0;
}

// Picture has no destructor, so this is where its surface is released. An emptied picture fits any
// frame and composites nothing.
void FrameCache::Picture::reset() {
    if (surface) cairo_surface_destroy(surface);
    surface = nullptr;
    ops.clear();
}

void FrameCache::Picture::make(const Target& target, const std::vector<RecordedOp>& all, std::size_t from,
                               std::size_t to) {
    reset();
    if (from >= to) return;
    // The box is in device units and the surface in pixels: a width of 401 at scale 1.5 is 601.5
    // and rounds up to 602.
    const int pw = static_cast<int>(std::ceil(target.width * target.scaleX));
    const int ph = static_cast<int>(std::ceil(target.height * target.scaleY));
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_surface_set_device_scale(surface, target.scaleX, target.scaleY);
    // The replay uses the target's own matrix, so the offset moves the box's corner to pixel 0.
    // With x = 100 and scale 2, device position 100 lands on 100 * 2 - 200 = 0.
    cairo_surface_set_device_offset(surface, -target.x * target.scaleX, -target.y * target.scaleY);
    cairo_t* cr = cairo_create(surface);
    replay(cr, target.matrix, all, from, to);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // cairo honours the offset of a source surface too. Left set, it would add to the position
    // composite() gives and shift the picture twice.
    cairo_surface_set_device_offset(surface, 0, 0);
    ops.assign(all.begin() + static_cast<std::ptrdiff_t>(from), all.begin() + static_cast<std::ptrdiff_t>(to));
}

void FrameCache::Picture::composite(cairo_t* cr, const Target& target) const {
    if (!surface) return;
    // target.x and target.y are device units and the pixels already contain the chart's transform,
    // so the picture is placed under the identity matrix.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, surface, target.x, target.y);
    cairo_paint(cr);
    cairo_set_matrix(cr, &target.matrix);
}

bool FrameCache::Target::operator==(const Target& o) const {
    return sameMatrix(matrix, o.matrix) && x == o.x && y == o.y && width == o.width && height == o.height &&
           scaleX == o.scaleX && scaleY == o.scaleY && fonts == o.fonts;
}

FrameCache::Target FrameCache::targetOf(cairo_t* cr) {
    Target t;
    cairo_get_matrix(cr, &t.matrix);
    // The clip's box in device space, whole device units.
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    // cairo gives the clip in user space, and under a rotation any corner can be the outermost, so
    // all four are mapped. A box from 10.3 to 50.2 becomes x = 10 and width 51 - 10 = 41.
    double xs[4] = {x1, x2, x1, x2}, ys[4] = {y1, y1, y2, y2};
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        left = std::min(left, xs[i]);
        right = std::max(right, xs[i]);
        top = std::min(top, ys[i]);
        bottom = std::max(bottom, ys[i]);
    }
    t.x = static_cast<int>(std::floor(left));
    t.y = static_cast<int>(std::floor(top));
    t.width = std::max(0, static_cast<int>(std::ceil(right)) - t.x);
    t.height = std::max(0, static_cast<int>(std::ceil(bottom)) - t.y);
    cairo_surface_get_device_scale(cairo_get_target(cr), &t.scaleX, &t.scaleY);
    t.fonts = CairoCanvas::textGeneration();
    return t;
}

bool FrameCache::same(const RecordedOp& a, const RecordedOp& b) {
    if (a.kind != b.kind || !sameAffine(a.transform, b.transform)) return false;
    switch (a.kind) {
        case RecordedOp::Kind::text:
            // The measured layout is not compared; a change of fonts shows in Target::fonts
            // instead.
            return a.text.text == b.text.text && a.text.style == b.text.style && a.topLeft == b.topLeft;
        case RecordedOp::Kind::circle:
            return a.paint == b.paint && a.points == b.points && a.radius == b.radius;
        case RecordedOp::Kind::path:
            return a.paint == b.paint && a.path.commands() == b.path.commands();
        case RecordedOp::Kind::line:
        case RecordedOp::Kind::segments:
            return a.paint == b.paint && a.points == b.points;
    }
    return false;
}

void FrameCache::replay(cairo_t* cr, const cairo_matrix_t& base, const std::vector<RecordedOp>& ops,
                        std::size_t from, std::size_t to) {
    CairoCanvas canvas(cr);
    for (std::size_t i = from; i < to && i < ops.size(); ++i) {
        const RecordedOp& op = ops[i];
        cairo_matrix_t own;
        cairo_matrix_init(&own, op.transform.a, op.transform.b, op.transform.c, op.transform.d, op.transform.e,
                          op.transform.f);
        // Each operation starts again from base, otherwise the transforms would accumulate. A
        // point passes through the operation's own transform first, then through base.
        cairo_set_matrix(cr, &base);
        cairo_transform(cr, &own);
        switch (op.kind) {
            case RecordedOp::Kind::line: canvas.drawLine(op.points.at(0), op.points.at(1), op.paint); break;
            case RecordedOp::Kind::circle: canvas.drawCircle(op.points.at(0), op.radius, op.paint); break;
            case RecordedOp::Kind::segments: canvas.drawSegments(op.points, op.paint); break;
            case RecordedOp::Kind::path: canvas.drawPath(op.path, op.paint); break;
            case RecordedOp::Kind::text: canvas.drawTextLayout(op.text, op.topLeft); break;
        }
    }
    cairo_set_matrix(cr, &base);
}

void FrameCache::paint(cairo_t* cr, const std::function<void(Canvas&)>& draw) {
    RecordingCanvas recording(&CairoCanvas::measureText);
    draw(recording);
    std::vector<RecordedOp> ops = recording.ops();
    const Target target = targetOf(cr);
    const std::size_t n = ops.size();
    reused_ = 0;

    // Whether the frame begins (ends) with the picture's operations.
    auto begins = [&](const Picture& p) {
        if (p.ops.size() > n) return false;
        for (std::size_t i = 0; i < p.ops.size(); ++i)
            if (!same(p.ops[i], ops[i])) return false;
        return true;
    };
    // Compared backwards from the last operation, so the middle of the frame may grow or shrink
    // and the upper picture still fits.
    auto ends = [&](const Picture& p) {
        if (p.ops.size() > n) return false;
        for (std::size_t i = 0; i < p.ops.size(); ++i)
            if (!same(p.ops[p.ops.size() - 1 - i], ops[n - 1 - i])) return false;
        return true;
    };
    // The sizes must also fit together: pictures of 6 and 5 operations may each match a frame of
    // 10, yet would paint one operation twice.
    bool use = (below_.surface || above_.surface) && pictureTarget_ == target &&
               below_.ops.size() + above_.ops.size() <= n && begins(below_) && ends(above_);
    // Requires the same target as the last frame, so no pictures are built while the transform
    // changes from frame to frame.
    if (!use && hasLast_ && lastTarget_ == target && target.width > 0 && target.height > 0) {
        // What began and ended the last frame and begins and ends this one
        // become the pictures. (Pictures of another transform or box stay
        // until then, for when it comes back.)
        const std::size_t most = std::min(n, last_.size());
        std::size_t head = 0;
        while (head < most && same(ops[head], last_[head])) ++head;
        // The limit keeps an operation from being counted in both runs. For A B C D followed by A
        // B X D, head is 2 and tail 1, so X alone is replayed; an identical frame goes wholly into
        // head.
        std::size_t tail = 0;
        while (tail < most - head && same(ops[n - 1 - tail], last_[last_.size() - 1 - tail])) ++tail;
        below_.make(target, ops, 0, head);
        above_.make(target, ops, n - tail, n);
        pictureTarget_ = target;
        use = below_.surface || above_.surface;
    }
    cairo_save(cr);
    if (use) {
        below_.composite(cr, target);
        replay(cr, target.matrix, ops, below_.ops.size(), n - above_.ops.size());
        above_.composite(cr, target);
        reused_ = below_.ops.size() + above_.ops.size();
    } else {
        replay(cr, target.matrix, ops, 0, n);
    }
    cairo_restore(cr);

    // Moved only now, because the comparisons, the pictures and the replay all read ops.
    last_ = std::move(ops);
    lastTarget_ = target;
    hasLast_ = true;
}

}  // namespace nb
