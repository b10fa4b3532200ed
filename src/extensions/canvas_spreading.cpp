#include "extensions/canvas_spreading.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nb::LabelSpreading {

namespace {

constexpr double kEps = 1e-6;

double distance(double u, double v, bool circular) {
    double d = std::fabs(u - v);
    if (circular && d > 180) d = 360 - d;
    return d;
}

void spreadPasses(std::vector<double>& p, double m, bool circular) {
    spreadOnce(p, m, circular);
    if (p.size() < 2 || !(smallestGap(p, circular) < 0.75 * m)) return;
    // Converges geometrically; stop once every pair is (within rounding) m apart.
    for (int pass = 1; pass < kMaxPasses; ++pass) {
        if (!(smallestGap(p, circular) < m - 1e-9)) break;
        spreadOnce(p, m, circular);
    }
}

// A run of items in contact, placed as base + offset. `truth` holds each
// item's true position in the group's own frame (on the circle it may
// differ from the input by whole turns), `low` and `high` its bounds
// relative to its true position.
struct Group {
    std::vector<std::size_t> items;
    std::vector<double> offset;
    std::vector<double> truth;
    std::vector<double> low;
    std::vector<double> high;
    double base = 0;

    double first() const { return base + offset.front(); }
    double last() const { return base + offset.back(); }
    double span() const { return offset.back() - offset.front(); }

    void place(bool bounded) {
        double sum = 0;
        for (std::size_t k = 0; k < items.size(); ++k) sum += truth[k] - offset[k];
        base = sum / static_cast<double>(items.size());
        if (!bounded) return;
        double from = -std::numeric_limits<double>::infinity();
        double to = std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k < items.size(); ++k) {
            from = std::max(from, truth[k] + low[k] - offset[k]);
            to = std::min(to, truth[k] + high[k] - offset[k]);
        }
        if (from <= to) base = std::clamp(base, from, to);
    }

    // Appends `next` so that its first item stands `minimum` after this
    // group's last one; `turns` moves next's frame onto this one's.
    void join(const Group& next, double minimum, double turns) {
        const double start = offset.back() + minimum - next.offset.front();
        for (std::size_t k = 0; k < next.items.size(); ++k) {
            items.push_back(next.items[k]);
            offset.push_back(start + next.offset[k]);
            truth.push_back(next.truth[k] + turns);
            low.push_back(next.low[k]);
            high.push_back(next.high[k]);
        }
    }
};

void spreadAndCentre(std::vector<double>& p, double m, bool circular, const std::vector<Bounds>* bounds) {
    const std::vector<double> truth = p;
    spreadPasses(p, m, circular);
    centreGroups(truth, p, m, circular, bounds);
}

}  // namespace

void spreadOnce(std::vector<double>& p, double m, bool circular) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = i + 1 < n ? i + 1 : 0;
        const double d = distance(p[i], p[j], circular);
        if (d < m) {
            const double s = (m - d) / 2;
            p[i] -= s;
            p[j] += s;
        }
        for (std::size_t k = i; k >= 1; --k) {
            const double dk = distance(p[k - 1], p[k], circular);
            if (dk < m) {
                p[k] += (m - dk) / 2;
                p[k - 1] = p[k] - m;
            }
        }
    }
}

void centreGroups(const std::vector<double>& truth, std::vector<double>& display, double m, bool circular,
                  const std::vector<Bounds>* bounds) {
    const std::size_t n = truth.size();
    if (n < 2 || display.size() != n || (bounds && bounds->size() != n)) return;
    if (!std::is_sorted(truth.begin(), truth.end())) return;

    // Display positions stay within half a turn of their true positions, so
    // along the sorted items they increase; only the step from the last item
    // to the first goes once around the circle.
    auto step = [&](std::size_t a, std::size_t b) {
        return display[b] - display[a] + (circular && b < a ? 360 : 0);
    };
    auto inContact = [&](std::size_t a, std::size_t b) { return step(a, b) < m + kEps; };

    // Unroll the circle after its first break (none: the items close the
    // whole ring and stay as they are); the items then lie on a line.
    std::size_t start = 0;
    if (circular) {
        std::size_t b = 0;
        while (b < n && inContact(b, (b + 1) % n)) ++b;
        if (b == n) return;
        start = (b + 1) % n;
    }
    std::vector<Group> groups;
    for (std::size_t c = 0; c < n; ++c) {
        const std::size_t i = (start + c) % n;
        const double turn = circular && i < start ? 360 : 0;
        const double at = display[i] + turn;
        if (c == 0 || !inContact((i + n - 1) % n, i)) {
            groups.emplace_back();
            groups.back().base = at;
        }
        Group& g = groups.back();
        g.items.push_back(i);
        g.offset.push_back(at - g.base);
        g.truth.push_back(truth[i] + turn);
        g.low.push_back(bounds ? (*bounds)[i].low - truth[i] : 0);
        g.high.push_back(bounds ? (*bounds)[i].high - truth[i] : 0);
    }
    const bool bounded = bounds != nullptr;
    for (Group& g : groups) g.place(bounded);

    // Join neighbours that came too close, until none do; on the circle the
    // last group also neighbours the first, one turn on.
    for (bool joined = true; joined && groups.size() > 1;) {
        joined = false;
        for (std::size_t a = 0; a + 1 < groups.size(); ++a) {
            if (!(groups[a + 1].first() - groups[a].last() < m - kEps)) continue;
            groups[a].join(groups[a + 1], m, 0);
            groups[a].place(bounded);
            groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(a + 1));
            joined = true;
            break;
        }
        if (joined || !circular || groups.size() < 2) continue;
        Group& last = groups.back();
        const Group& first = groups.front();
        if (!(first.first() + 360 - last.last() < m - kEps)) continue;
        if (last.span() + first.span() + 2 * m > 360) break;  // the ring cannot hold them
        last.join(first, m, 360);
        last.place(bounded);
        groups.erase(groups.begin());
        joined = true;
    }

    // Back into the frame of each true position: truth plus displacement.
    for (const Group& g : groups)
        for (std::size_t k = 0; k < g.items.size(); ++k)
            display[g.items[k]] = truth[g.items[k]] + (g.base + g.offset[k] - g.truth[k]);
}

std::vector<Bounds> signSectors(const std::vector<double>& longitudes, double margin) {
    std::vector<Bounds> out;
    out.reserve(longitudes.size());
    for (double L : longitudes) {
        const double from = 30 * std::floor(L / 30);
        const double to = from + 30;
        out.push_back({from + std::min(margin, L - from), to - std::min(margin, to - L)});
    }
    return out;
}

double smallestGap(const std::vector<double>& p, bool circular) {
    double best = std::numeric_limits<double>::max();
    const std::size_t n = p.size();
    if (n < 2) return best;
    for (std::size_t i = 0; i + 1 < n; ++i) best = std::min(best, distance(p[i], p[i + 1], circular));
    if (circular) best = std::min(best, distance(p[n - 1], p[0], true));
    return best;
}

void spreadOnCircle(std::vector<double>& positions, double minimum) {
    spreadAndCentre(positions, minimum, true, nullptr);
}

void spreadOnCircle(std::vector<double>& positions, double minimum, const std::vector<Bounds>& bounds) {
    spreadAndCentre(positions, minimum, true, &bounds);
}

void spreadOnLine(std::vector<double>& positions, double minimum) {
    spreadAndCentre(positions, minimum, false, nullptr);
}

void spreadOnLine(std::vector<double>& positions, double minimum, const std::vector<Bounds>& bounds) {
    spreadAndCentre(positions, minimum, false, &bounds);
}

}  // namespace nb::LabelSpreading
