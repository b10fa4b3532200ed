#include "extensions/canvas_spreading.h"

#include <cmath>
#include <limits>

namespace nb::LabelSpreading {

namespace {

double distance(double u, double v, bool circular) {
    double d = std::fabs(u - v);
    if (circular && d > 180) d = 360 - d;
    return d;
}

void spread(std::vector<double>& p, double m, bool circular) {
    spreadOnce(p, m, circular);
    if (p.size() < 2 || !(smallestGap(p, circular) < 0.75 * m)) return;
    // Converges geometrically; stop once every pair is (within rounding) m apart.
    for (int pass = 1; pass < kMaxPasses; ++pass) {
        if (!(smallestGap(p, circular) < m - 1e-9)) break;
        spreadOnce(p, m, circular);
    }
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

double smallestGap(const std::vector<double>& p, bool circular) {
    double best = std::numeric_limits<double>::max();
    const std::size_t n = p.size();
    if (n < 2) return best;
    for (std::size_t i = 0; i + 1 < n; ++i) best = std::min(best, distance(p[i], p[i + 1], circular));
    if (circular) best = std::min(best, distance(p[n - 1], p[0], true));
    return best;
}

void spreadOnCircle(std::vector<double>& positions, double minimum) { spread(positions, minimum, true); }

void spreadOnLine(std::vector<double>& positions, double minimum) { spread(positions, minimum, false); }

}  // namespace nb::LabelSpreading
