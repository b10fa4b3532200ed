#pragma once
// The chart's drawing surface: a thin canvas interface (with a cairo
// implementation in the user interface and a recording one for tests), the
// text and dash operations the chart layers share, and the wheel geometry.
#include <memory>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "extensions/color.h"

namespace nb {

struct Point {
    double x = 0;
    double y = 0;
    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, double s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Point, Point) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(Size, Size) = default;
};

// A rectangle that holds the points with left <= x < right and top <= y < bottom.
struct Rect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    static Rect fromCenter(Point c, double width, double height) {
        return {c.x - width / 2, c.y - height / 2, c.x + width / 2, c.y + height / 2};
    }
    bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    Point center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    friend bool operator==(Rect, Rect) = default;
};

enum class PaintStyle { fill, stroke };
enum class StrokeCap { butt, round };

// How a shape is painted. A stroke width of 0 is the thinnest line the
// device can show (one device pixel at any zoom).
struct Paint {
    Argb color = 0xFF000000;
    PaintStyle style = PaintStyle::fill;
    double strokeWidth = 0;
    StrokeCap cap = StrokeCap::butt;
    bool antiAlias = true;

    static Paint fill(Argb c) { return Paint{c, PaintStyle::fill, 0, StrokeCap::butt, true}; }
    static Paint stroke(Argb c, double width, StrokeCap cap = StrokeCap::butt) {
        return Paint{c, PaintStyle::stroke, width, cap, true};
    }
    friend bool operator==(const Paint&, const Paint&) = default;
};

// A path of straight segments and circular arcs between two points.
struct PathCommand {
    enum class Kind { moveTo, lineTo, arcTo, close };
    Kind kind = Kind::moveTo;
    Point to{};
    double radius = 0;       // arcTo
    bool largeArc = false;   // arcTo: the longer of the two arcs
    bool clockwise = false;  // arcTo: clockwise on the screen (y down)
    friend bool operator==(const PathCommand&, const PathCommand&) = default;
};

class Path {
public:
    Path& moveTo(Point p) { return add({PathCommand::Kind::moveTo, p}); }
    Path& lineTo(Point p) { return add({PathCommand::Kind::lineTo, p}); }
    Path& arcTo(Point p, double radius, bool clockwise, bool largeArc = false) {
        return add({PathCommand::Kind::arcTo, p, radius, largeArc, clockwise});
    }
    Path& close() { return add({PathCommand::Kind::close, {}}); }
    // Adds the other path's commands (its shapes become sub-paths of this one).
    Path& append(const Path& other) {
        commands_.insert(commands_.end(), other.commands_.begin(), other.commands_.end());
        return *this;
    }
    const std::vector<PathCommand>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }

private:
    Path& add(PathCommand c) {
        commands_.push_back(c);
        return *this;
    }
    std::vector<PathCommand> commands_;
};

struct Shadow {
    Argb color = 0x1F000000;
    Point offset{0.5, 0.5};
    double blurRadius = 0.5;
    friend bool operator==(const Shadow&, const Shadow&) = default;
};

// The chart's one text shadow: black at 12 per cent, half a pixel right and
// down, half a pixel of blur.
inline const std::vector<Shadow>& chartTextShadows() {
    static const std::vector<Shadow> s{Shadow{0x1F000000, {0.5, 0.5}, 0.5}};
    return s;
}

inline constexpr const char* kTextFont = "Poppins";
inline constexpr const char* kGlyphFont = "Nembra";

// Style of a one-line text: sizes are pixels; weight 100 to 900.
struct TextStyle {
    Argb color = 0xFF000000;
    std::string fontFamily = kTextFont;
    double fontSize = 25;
    int fontWeight = 400;
    std::vector<Shadow> shadows;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A text laid out on one line without a width limit.
struct TextLayout {
    std::string text;
    TextStyle style;
    double width = 0;
    double height = 0;
};

// The drawing surface. Implementations never clip to their size: labels
// reach past the edge of the chart by design.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void translate(double dx, double dy) = 0;
    // Turns the coordinate system; a positive angle (radians) turns clockwise
    // on the screen.
    virtual void rotate(double radians) = 0;

    virtual void drawLine(Point from, Point to, const Paint& paint) = 0;
    // A circle is always a path of its own (it never joins a previous one).
    virtual void drawCircle(Point center, double radius, const Paint& paint) = 0;
    // points[0]-points[1], points[2]-points[3], ... in one call; an odd last
    // point is ignored.
    virtual void drawSegments(const std::vector<Point>& points, const Paint& paint) = 0;
    virtual void drawPath(const Path& path, const Paint& paint) = 0;

    // Lays out one line of text and gives its size.
    virtual TextLayout layoutText(const std::string& text, const TextStyle& style) = 0;
    // Paints a laid-out text with its top-left corner at `topLeft`.
    virtual void drawTextLayout(const TextLayout& layout, Point topLeft) = 0;

    // How many of a view's pixels one unit of this canvas covers where a
    // chart view draws onto it; 0 where that is not known (measuring,
    // exporting, printing), and everything is drawn as asked.
    double viewScale = 0;
};

// A chart drawn small: where one canvas unit covers kScale pixels or less
// (an 800-unit wheel in 400 pixels or fewer), a chart shows only what can be
// read at that size. Texts under kSmallestPixels high on the screen are left
// out (degree labels, house numbers, aspect glyphs), the sign and planet
// glyphs (kGlyphSize units and more) grow to kLeastGlyphPixels high, by
// kMostGrowth at most (as far as the planet ring's spacing holds them), and
// the labels past the wheel's rim (the fixed stars) are left out, so that
// the view fits the wheel alone.
namespace CompactChart {
inline constexpr double kScale = 0.5;
inline constexpr double kSmallestPixels = 7;
inline constexpr double kLeastGlyphPixels = 12;
inline constexpr double kGlyphSize = 25;
inline constexpr double kMostGrowth = 1.45;
// Below this scale the glyphs have grown all they may.
inline constexpr double kFullyGrownScale = kLeastGlyphPixels / (kGlyphSize * kMostGrowth);
inline bool applies(double viewScale) { return viewScale > 0 && viewScale <= kScale; }
inline bool applies(const Canvas& canvas) { return applies(canvas.viewScale); }
// The size a text of `fontSize` units is drawn at on the canvas; 0: left out.
inline double fontSize(const Canvas& canvas, double fontSize) {
    if (!applies(canvas)) return fontSize;
    const double pixels = fontSize * canvas.viewScale;
    if (fontSize >= kGlyphSize)
        return pixels < kLeastGlyphPixels ? std::min(kLeastGlyphPixels / canvas.viewScale, fontSize * kMostGrowth)
                                          : fontSize;
    return pixels < kSmallestPixels ? 0 : fontSize;
}
}  // namespace CompactChart

// The alignment of a text box on its anchor: -1 left/top, 0 middle, 1 right/bottom.
struct Alignment {
    double x = 0;
    double y = 0;
    static constexpr Alignment center() { return {0, 0}; }
    static constexpr Alignment centerLeft() { return {-1, 0}; }
    static constexpr Alignment centerRight() { return {1, 0}; }
    static constexpr Alignment topLeft() { return {-1, -1}; }
    static constexpr Alignment topCenter() { return {0, -1}; }
    friend bool operator==(Alignment, Alignment) = default;
};

struct DrawTextOptions {
    Alignment alignment = Alignment::center();
    std::optional<double> angle;  // degrees, clockwise on the screen
    std::string fontFamily = kTextFont;
    double fontSize = 25;
    int fontWeight = 400;
    std::vector<Shadow> shadows;
};

namespace CanvasExtension {

// Lays out `text` and paints it so that the point of its box named by the
// alignment lies on the anchor; with an angle it is turned about the anchor
// (see drawRotatedText). Returns the laid-out text.
TextLayout drawText(Canvas& canvas, const std::string& text, Point anchor, Argb color,
                    const DrawTextOptions& options = {});

// Turns a laid-out text by `angle` degrees about the anchor. The horizontal
// alignment is mirrored with respect to drawText: centre-left puts the right
// end of the text on the anchor.
void drawRotatedText(Canvas& canvas, Alignment alignment, Point anchor, const TextLayout& layout,
                     double angle);

// Breaks the line into dashes by a pattern of lengths read in pairs (dash,
// gap) and repeated. A pattern without a positive total length draws the
// line solid.
void drawDashedLine(Canvas& canvas, Point from, Point to, const std::vector<double>& pattern,
                    const Paint& paint);

// Whole degrees within the sign, centred on (x, y), with the minutes as a
// small raised number at its top-right corner.
void drawPosition(Canvas& canvas, int degrees, int minutes, Argb color,
                  const std::vector<Shadow>& shadows, double x, double y);

}  // namespace CanvasExtension

// The geometry of the chart wheel: a longitude L at radius r lies at the
// angle (startLongitude - L - 90) degrees clockwise from straight up around
// the centre.
namespace ChartGeometry {

inline constexpr double kPi = 3.141592653589793;

inline double radians(double degrees) { return degrees * kPi / 180.0; }

// The point at `radius` and screen angle `angle` (degrees clockwise from up).
Point pointAtAngle(Point center, double radius, double angle);

// The point of longitude `longitude` at `radius`; a negative radius gives
// the point at |radius| on the opposite longitude.
Point pointAt(Point center, double startLongitude, double longitude, double radius);

// The wheel centre of a canvas, shifted by the centre offset.
inline Point center(double width, double height, Point offset = {}) {
    return {width / 2 + offset.x, height / 2 + offset.y};
}

// A ring sector between two radii from longitude `from` up to longitude `to`
// (counter-clockwise on the screen), closed.
Path sector(Point center, double startLongitude, double innerRadius, double outerRadius,
            double from, double to);

// The circle an arc of `radius` from `from` to `to` runs on (clockwise on
// the screen, y down; the large or the small one of the two arcs). A radius
// too short for the chord grows to half the chord. None when the two points
// are one or the radius is 0.
struct ArcCircle {
    Point center;
    double radius = 0;
};
std::optional<ArcCircle> arcCircle(Point from, Point to, double radius, bool largeArc, bool clockwise);

}  // namespace ChartGeometry

}  // namespace nb
