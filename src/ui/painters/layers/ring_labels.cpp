/*
 * Works out where labels stand on the rings inside the wheel, without drawing them. The two
 * placing functions measure their texts, merge the text boxes into one covering box and take the
 * widest angular extent as the spacing, then hand the labels to spreadRing together with the axis
 * lines. spreadRing changes the places and may change the order of the labels, so callers read the
 * results back by key. houseLabelAreas turns the degree placement into boxes around the wheel's
 * centre. The placing functions read the live chart settings at each call, and returned longitudes
 * may lie beyond 360.
 */
#include "ui/painters/layers/ring_labels.h"

#include <algorithm>
#include <cmath>

#include "extensions/canvas_spreading.h"
#include "extensions/number.h"
#include "models/calculation_result.h"
#include "ui/painters/chart_settings.h"

namespace nb {

using ChartGeometry::pointAt;

namespace {

constexpr double kLabelGap = 2;         // pixels kept free between neighbouring labels
constexpr double kLineClearance = 3.5;  // pixels from the middle of a 3-pixel axis line

// Keys of the degree ring: the axes; a house number is a cusp.
constexpr int kAscendantKey = -1;
// Both axis keys are negative so that they cannot collide with a house number.
constexpr int kMidheavenKey = -10;

// Lifts x into the turn that starts at `from`, so that places across 0 degrees compare as plain
// numbers: seen from 350, longitude 10 becomes 370.
double unwrapFrom(double from, double x) { return from + NumExtension::normalize(x - from); }

Rect unite(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace

std::vector<AxisLine> axisLines(const CalculationResult& r, const Settings& s) {
    std::vector<AxisLine> lines;
    if (s.showAscDesc && r.ASC) {
        lines.push_back({NumExtension::normalize(r.ASC->longitude), true});
        lines.push_back({NumExtension::normalize(r.ASC->longitude + 180), true});
    }
    if (s.showMcIc && r.MC) {
        lines.push_back({NumExtension::normalize(r.MC->longitude), false});
        lines.push_back({NumExtension::normalize(r.MC->longitude + 180), false});
    }
    std::sort(lines.begin(), lines.end(), [](const AxisLine& a, const AxisLine& b) { return a.longitude < b.longitude; });
    // Lines at one longitude must be merged: spreadRing would otherwise read the zero step between
    // them as a full turn and put labels into two sectors.
    lines.erase(std::unique(lines.begin(), lines.end(),
                            [](const AxisLine& a, const AxisLine& b) { return std::fabs(a.longitude - b.longitude) < 1e-9; }),
                lines.end());
    return lines;
}

double offsetClearOfLine(const Rect& box, double line, double radius, double start, int side, double clearance) {
    const Point origin{};
    const Point u = pointAt(origin, start, line, 1);
    const Point n{-u.y, u.x};
    double off = 0;
    for (; off < 60; off += 0.25) {
        const Point at = pointAt(origin, start, line + side * off, radius);
        double lo = 1e9, hi = -1e9;
        for (Point q : {Point{box.left, box.top}, Point{box.right, box.top}, Point{box.left, box.bottom},
                        Point{box.right, box.bottom}}) {
            // Signed distance of this corner from the line, as n is the unit normal of a line
            // through the centre.
            const double d = (at.x + q.x) * n.x + (at.y + q.y) * n.y;
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        if (lo >= clearance || hi <= -clearance) break;
    }
    return off;
}

// Projects the box on the ring's tangent, so the result depends on where the label stands. A box
// of 20 by 12 at radius 90 takes (20 + 2) / 90 radians, about 14 degrees, where its width lies
// along the ring, but about 8.9 where its height does.
double angularExtent(const Rect& box, double start, double longitude, double radius) {
    const double a = ChartGeometry::radians(start - longitude - 90);
    const double along = box.width() * std::fabs(std::cos(a)) + box.height() * std::fabs(std::sin(a));
    return (along + kLabelGap) / radius * 180 / ChartGeometry::kPi;
}

// Reorders `labels` when there are no lines or the whole ring is crowded; otherwise it moves them
// in place through pointers, so the vector must not grow or be sorted while sectors exist.
void spreadRing(std::vector<RingLabel>& labels, double minimum, const std::vector<AxisLine>& lines, const Rect& box,
                double radius, double start) {
    if (labels.empty()) return;
    auto byPlace = [](const RingLabel& x, const RingLabel& y) {
        return x.at < y.at || (x.at == y.at && x.rank < y.rank);
    };
    if (lines.empty()) {
        for (auto& l : labels) l.at = NumExtension::normalize(l.at);
        std::stable_sort(labels.begin(), labels.end(), byPlace);
        std::vector<double> p;
        for (const auto& l : labels) p.push_back(l.at);
        LabelSpreading::spreadOnCircle(p, minimum);
        for (std::size_t i = 0; i < labels.size(); ++i) labels[i].at = p[i];
        return;
    }
    // Each sector between two neighbouring lines is a straight scale of its
    // own. A sector too small for its labels is joined to its neighbour
    // across its end that is not firm (its labels may then cross that line),
    // until every sector holds its labels.
    struct Sector {
        std::size_t first, last;  // its lines: lines[first] .. lines[last]
        double lo, hi;            // where labels may stand, clear of the lines
        std::vector<RingLabel*> members;
    };
    const std::size_t n = lines.size();
    auto lineAt = [&](std::size_t k, double from) { return unwrapFrom(from, lines[k % n].longitude); };
    std::vector<Sector> sectors;
    for (std::size_t k = 0; k < n; ++k) {
        const double from = lines[k].longitude;
        // The tiny step past `from` makes the search find the next line and not this one. The last
        // sector runs on past 360: lines at 280 and 20 bound the sector 280 to 380.
        const double to = n == 1 ? from + 360 : lineAt(k + 1, from + 1e-9);
        Sector sec{k, (k + 1) % n, from + offsetClearOfLine(box, from, radius, start, +1, kLineClearance),
                   to - offsetClearOfLine(box, lines[(k + 1) % n].longitude, radius, start, -1, kLineClearance), {}};
        if (sec.hi < sec.lo) sec.lo = sec.hi = (from + to) / 2;  // too narrow to stand clear: the middle
        // The range includes its start and excludes its end, so a label exactly on a line belongs
        // to the sector that begins there.
        for (auto& l : labels)
            if (unwrapFrom(from, l.at) < to) sec.members.push_back(&l);
        sectors.push_back(std::move(sec));
    }
    // Labels need one gap fewer than their number: three labels 14 degrees apart need 28. The
    // empty test comes first because size() - 1 would wrap around at zero. A sector shrunk to its
    // middle can still hold a single label.
    auto tooFull = [&](const Sector& sec) {
        return !sec.members.empty() && static_cast<double>(sec.members.size() - 1) * minimum > sec.hi - sec.lo;
    };
    // Each join removes one sector and shifts the indexes, so the scan starts again; it ends when
    // no sector is too full or one is left.
    for (bool joined = true; joined && sectors.size() > 1;) {
        joined = false;
        for (std::size_t i = 0; i < sectors.size(); ++i) {
            if (!tooFull(sectors[i])) continue;
            // Across the end that is not firm; forward when both ends are alike.
            const bool back = lines[sectors[i].last].firm && !lines[sectors[i].first].firm;
            // With firm lines at 20 and 200 and others at 100 and 280, a crowded sector 100 to 200
            // joins the one before it, and a crowded sector 20 to 100 the one after it; both give
            // 20 to 200.
            const std::size_t j = back ? (i + sectors.size() - 1) % sectors.size() : (i + 1) % sectors.size();
            Sector& a = sectors[back ? j : i];
            Sector& b = sectors[back ? i : j];
            // Sector a always precedes b on the ring, so the joined scale keeps a's start and
            // takes b's end, lifted above it: a start of 285 with an end of 15 gives 375.
            a.hi = unwrapFrom(a.lo, b.hi);
            a.last = b.last;
            a.members.insert(a.members.end(), b.members.begin(), b.members.end());
            sectors.erase(sectors.begin() + static_cast<std::ptrdiff_t>(back ? i : j));
            joined = true;
            break;
        }
    }
    // With a single sector left there is nothing to join, so the lines are ignored; the call with
    // no lines takes the early branch and does not recurse again.
    if (sectors.size() == 1 && tooFull(sectors[0])) {  // the whole ring is crowded
        spreadRing(labels, minimum, {}, box, radius, start);
        return;
    }
    for (Sector& sec : sectors) {
        if (sec.members.empty()) continue;
        const double from = lines[sec.first].longitude;
        // Labels are first lifted onto the sector's own scale, then pulled inside its bounds;
        // clamping before lifting would send a label at 10 in the sector 280 to 380 to the wrong
        // end.
        for (RingLabel* l : sec.members) l->at = std::clamp(unwrapFrom(from, l->at), sec.lo, sec.hi);
        // Sorting has to follow the clamping: labels pushed to the same bound are then ordered by
        // rank, which keeps an axis label nearest to its line.
        std::stable_sort(sec.members.begin(), sec.members.end(),
                         [&](const RingLabel* x, const RingLabel* y) { return byPlace(*x, *y); });
        std::vector<double> p;
        std::vector<LabelSpreading::Bounds> b;
        for (const RingLabel* l : sec.members) {
            p.push_back(l->at);
            b.push_back({sec.lo, sec.hi});
        }
        LabelSpreading::spreadOnLine(p, minimum, b);
        for (std::size_t i = 0; i < sec.members.size(); ++i) sec.members[i]->at = p[i];
    }
}

std::vector<int> cuspLabelHouses(const Settings& s) {
    std::vector<int> v;
    for (int house : {10, 11, 12, 1, 2, 3}) {
        if (house == 1 && s.showAscDesc) continue;
        if (house == 10 && s.showMcIc) continue;
        v.push_back(house);
    }
    return v;
}

// The box is lopsided, because the anchor is the middle of the degrees alone: degrees 16 wide and
// minutes 11 wide give -8 to 19. Minutes below 10 are padded so that the measured text has two
// digits.
Rect degreeLabelBox(Canvas& measure, double longitude) {
    const ZodiacAngle z = NumExtension::toZodiacAngle(longitude);
    const TextLayout deg = measure.layoutText(std::to_string(z.degrees), TextStyle{0, kTextFont, 15, 500, {}});
    const std::string mm = (z.minutes < 10 ? "0" : "") + std::to_string(z.minutes);
    const TextLayout min = measure.layoutText(mm, TextStyle{0, kTextFont, 10, 300, {}});
    // Digits fill about the middle 0.8 of the size around the centre line;
    // the raised minutes reach a little higher.
    return Rect{-deg.width / 2, -0.5 * 15, deg.width / 2 + min.width, 0.4 * 15};
}

DegreeLabelRing placeDegreeLabels(Canvas& measure, const CalculationResult& r, double start, bool axisLabels,
                                  bool cuspLabels) {
    DegreeLabelRing ring;
    const ChartSettings s = ChartSettings::live();
    std::vector<RingLabel> labels;
    std::optional<Rect> box;
    double minimum = 0;
    auto add = [&](RingLabel l, double longitude) {
        const Rect b = degreeLabelBox(measure, longitude);
        // One box and one spacing serve the whole ring, so both must cover the largest label.
        box = box ? unite(*box, b) : b;
        minimum = std::max(minimum, angularExtent(b, start, l.at, kDegreeLabelRadius));
        labels.push_back(l);
    };
    auto axis = [&](int key, double A) {
        // The side away from the nearest shown planet; without one, counter-clockwise.
        double nearest = 1e9, towards = -1;
        for (const auto& p : r.planets) {
            if (!s.planetShown(p->glyph) || !std::isfinite(p->longitude)) continue;
            // Signed distance from the axis, from -180 up to 180: for an axis at 350 and a planet
            // at 5 it is 15, and the label goes to the lower side.
            const double d = NumExtension::normalize(p->longitude - A + 180) - 180;
            if (std::fabs(d) < nearest) {
                nearest = std::fabs(d);
                towards = d;
            }
        }
        const int side = towards > 0 ? -1 : 1;
        // Just inside its sector: spreading puts it clear of the line, and
        // before (or after) every cusp label of that sector.
        add(RingLabel{key, A + side * 1e-6, side > 0 ? -1 : 1}, A);
    };
    if (axisLabels && s.record.showAscDesc && r.ASC) axis(kAscendantKey, r.ASC->longitude);
    if (axisLabels && s.record.showMcIc && r.MC) axis(kMidheavenKey, r.MC->longitude);
    if (cuspLabels && r.houses.size() == 12) {
        for (int house : cuspLabelHouses(s.record)) {
            const double L = r.houses[static_cast<std::size_t>(house - 1)].longitude;
            add(RingLabel{house, L, 0}, L);
        }
    }
    // No label was added, so there is no box to spread with and the ring stays empty.
    if (!box) return ring;
    // The lines come from the settings and not from `axisLabels`, so cusp labels keep clear of an
    // axis line even when its own label is not asked for.
    spreadRing(labels, minimum, axisLines(r, s.record), *box, kDegreeLabelRadius, start);
    for (const RingLabel& l : labels) {
        if (l.key == kAscendantKey)
            ring.ascendant = l.at;
        else if (l.key == kMidheavenKey)
            ring.midheaven = l.at;
        else
            ring.cusps[l.key] = l.at;
    }
    return ring;
}

std::map<int, double> placeHouseLabels(Canvas& measure, const CalculationResult& r, double start, double radius,
                                       const std::map<int, std::string>& texts) {
    std::map<int, double> out;
    const auto& houses = r.houses;
    if (houses.size() != 12) return out;
    std::vector<RingLabel> labels;
    std::optional<Rect> box;
    double minimum = 0;
    const TextStyle style{0, kTextFont, 11, 500, {}};
    for (std::size_t i = 0; i < 12; ++i) {
        const double L = houses[i].longitude;
        double N = houses[(i + 1) % 12].longitude;
        // A house across 0 degrees has its end lifted by a turn: from 350 to 20 it ends at 380,
        // with its middle at 365.
        if (N < L) N += 360;
        const double middle = L + (N - L) / 2;
        const int house = houses[i].house;
        auto t = texts.find(house);
        const std::string text = t != texts.end() ? t->second : NumExtension::toHouseString(house);
        // Letters and digits fill about 0.8 of the size.
        const Rect b = Rect::fromCenter({}, measure.layoutText(text, style).width, 0.8 * 11);
        box = box ? unite(*box, b) : b;
        minimum = std::max(minimum, angularExtent(b, start, middle, radius));
        labels.push_back({house, middle, 0});
        out[house] = middle;
    }
    // Only a crowded ring moves: where every house holds its label, the numbers stay in the middle.
    std::vector<double> p;
    for (const auto& l : labels) p.push_back(NumExtension::normalize(l.at));
    std::sort(p.begin(), p.end());
    // `out` already holds the middles, so returning here leaves them untouched; the gaps are taken
    // from normalized, sorted places.
    if (!(LabelSpreading::smallestGap(p, true) < minimum)) return out;
    spreadRing(labels, minimum, axisLines(r, ChartSettings::live().record), *box, radius, start);
    for (const auto& l : labels) out[l.key] = l.at;
    return out;
}

// The disc reaches 12 pixels beyond the outermost ring of house numbers. Cusp labels count only
// when `houses` is set, while axis labels need `housePositions` alone.
LabelAreas houseLabelAreas(Canvas& measure, const CalculationResult& r, Point centre, double start, bool houses,
                           bool ruledHouses, bool housePositions) {
    LabelAreas areas;
    if (houses) areas.discRadius = ruledHouses ? 82 : 62;
    if (!housePositions) return areas;
    const DegreeLabelRing ring = placeDegreeLabels(measure, r, start, true, houses);
    auto add = [&](double longitude, double at) {
        // The text is measured from the true longitude, but the box stands at the spread place.
        const Rect b = degreeLabelBox(measure, longitude);
        const Point a = pointAt(centre, start, at, kDegreeLabelRadius);
        areas.boxes.push_back({a.x + b.left, a.y + b.top, a.x + b.right, a.y + b.bottom});
    };
    if (ring.ascendant && r.ASC) add(r.ASC->longitude, *ring.ascendant);
    if (ring.midheaven && r.MC) add(r.MC->longitude, *ring.midheaven);
    for (const auto& [house, at] : ring.cusps) add(r.houses[static_cast<std::size_t>(house - 1)].longitude, at);
    return areas;
}

}  // namespace nb
