#pragma once
// Painting a chart frame after frame without repainting what stayed the
// same. Each frame the painter draws onto a recording canvas (with the
// screen's text metrics, so its layers place everything as on screen and
// keep their touchable areas current); the recorded operations are then
// painted onto cairo. The operations that begin the frame as they began the
// frame before (the static rings below a ring that moved, or a whole chart
// drawn again), and those that end it as they ended it, are painted once
// into two pictures of the target's pixels, kept, and composited in later
// frames while the frame still begins and ends with them under the same
// transform; only the operations between them are painted again (every
// operation composites over what is below it, so painting a run into a
// picture of its own and compositing that gives the same pixels). What is
// drawn is decided by the operations alone, so the cache stays right
// whatever a painter draws.
#include <cairo.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "extensions/canvas_recording.h"

namespace nb {

class FrameCache {
public:
    FrameCache() = default;
    ~FrameCache();
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;

    // Paints what `draw` draws onto `cr` under its current transform.
    void paint(cairo_t* cr, const std::function<void(Canvas&)>& draw);
    // Forgets the kept picture and the last frame.
    void clear();

    // The operations of the last frame taken from the kept picture.
    std::size_t reusedOperations() const { return reused_; }
    // What the last frame drew.
    const std::vector<RecordedOp>& lastOperations() const { return last_; }

    // Whether two recorded operations draw the same.
    static bool same(const RecordedOp& a, const RecordedOp& b);
    // Paints recorded operations onto `cr`, each under `base` times its own
    // transform.
    static void replay(cairo_t* cr, const cairo_matrix_t& base, const std::vector<RecordedOp>& ops,
                       std::size_t from, std::size_t to);

private:
    struct Target {
        cairo_matrix_t matrix{};
        int x = 0, y = 0, width = 0, height = 0;  // device space, the clip's box
        double scaleX = 1, scaleY = 1;
        unsigned fonts = 0;  // CairoCanvas::textGeneration
        bool operator==(const Target& o) const;
    };
    static Target targetOf(cairo_t* cr);

    // A run of operations painted into a picture of the target's box.
    struct Picture {
        cairo_surface_t* surface = nullptr;
        std::vector<RecordedOp> ops;
        void reset();
        void make(const Target& target, const std::vector<RecordedOp>& all, std::size_t from, std::size_t to);
        void composite(cairo_t* cr, const Target& target) const;
    };

    std::vector<RecordedOp> last_;
    Target lastTarget_{};
    bool hasLast_ = false;
    Picture below_, above_;
    Target pictureTarget_{};
    std::size_t reused_ = 0;
};

}  // namespace nb
