// Three box blurs in a row approach a Gaussian; each pass is separable into a
// horizontal and a vertical running sum, so the cost does not grow with sigma.
#include "extensions/blur.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace nb::Blur {

namespace {
std::atomic<std::size_t> blurRuns{0};

// One horizontal box pass of radius r from src rows into dst rows.
void horizontal(const std::uint8_t* src, std::uint8_t* dst, int width, int height, int stride, int r) {
    const int size = 2 * r + 1;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = src + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint8_t* out = dst + static_cast<std::ptrdiff_t>(y) * stride;
        for (int c = 0; c < 4; ++c) {
            auto at = [&](int x) { return static_cast<int>(in[std::clamp(x, 0, width - 1) * 4 + c]); };
            int sum = 0;
            for (int x = -r; x <= r; ++x) sum += at(x);
            for (int x = 0; x < width; ++x) {
                out[x * 4 + c] = static_cast<std::uint8_t>((sum + size / 2) / size);
                sum += at(x + r + 1) - at(x - r);
            }
        }
    }
}

// One vertical box pass of radius r, row by row with a running sum per byte.
void vertical(const std::uint8_t* src, std::uint8_t* dst, int width, int height, int stride, int r,
              std::vector<int>& sums) {
    const int size = 2 * r + 1;
    const int bytes = width * 4;
    sums.assign(bytes, 0);
    auto row = [&](int y) { return src + static_cast<std::ptrdiff_t>(std::clamp(y, 0, height - 1)) * stride; };
    for (int y = -r; y <= r; ++y) {
        const std::uint8_t* in = row(y);
        for (int i = 0; i < bytes; ++i) sums[i] += in[i];
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = dst + static_cast<std::ptrdiff_t>(y) * stride;
        for (int i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>((sums[i] + size / 2) / size);
        const std::uint8_t* add = row(y + r + 1);
        const std::uint8_t* sub = row(y - r);
        for (int i = 0; i < bytes; ++i) sums[i] += add[i] - sub[i];
    }
}
}  // namespace

std::vector<int> boxSizes(double sigma, int passes) {
    // The ideal width of n equal boxes, then a mix of the odd widths below
    // and above it whose variance matches the Gaussian's.
    const double ideal = std::sqrt(12.0 * sigma * sigma / passes + 1.0);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    lower = std::max(lower, 1);
    const int upper = lower + 2;
    const double m = (12.0 * sigma * sigma - passes * lower * lower - 4.0 * passes * lower - 3.0 * passes) /
                     (-4.0 * lower - 4.0);
    const int lowerCount = std::clamp(static_cast<int>(std::lround(m)), 0, passes);
    std::vector<int> sizes;
    for (int i = 0; i < passes; ++i) sizes.push_back(i < lowerCount ? lower : upper);
    return sizes;
}

void gaussian(std::uint8_t* data, int width, int height, int stride, double sigma) {
    if (sigma <= 0 || width <= 0 || height <= 0 || !data) return;
    ++blurRuns;
    std::vector<std::uint8_t> scratch(static_cast<std::size_t>(stride) * height);
    std::vector<int> sums;
    for (int size : boxSizes(sigma)) {
        const int r = (size - 1) / 2;
        if (r == 0) continue;
        horizontal(data, scratch.data(), width, height, stride, r);
        vertical(scratch.data(), data, width, height, stride, r, sums);
    }
}

std::size_t runs() { return blurRuns.load(); }

}  // namespace nb::Blur
