// Three box blurs in a row approach a Gaussian; each pass is separable into a
// horizontal and a vertical running sum, so the cost does not grow with sigma.
#include "extensions/blur.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace nb::Blur {

namespace {
std::atomic<std::size_t> blurRuns{0};

// One horizontal box pass of radius r from src rows into dst rows: a running
// sum per channel, the border pixel repeated past the edges. Each row is
// padded into a scratch line first, so the inner loop has no edge tests.
void horizontal(const std::uint8_t* src, std::uint8_t* dst, int width, int height, int stride, int r,
                std::vector<std::uint8_t>& line) {
    const int size = 2 * r + 1;
    const std::uint32_t inverse = ((1u << 24) + size - 1) / size;
    line.resize(static_cast<std::size_t>(width + 2 * r + 1) * 4);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = src + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint8_t* out = dst + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint8_t* l = line.data();
        for (int x = 0; x < r; ++x) std::memcpy(l + x * 4, in, 4);
        std::memcpy(l + r * 4, in, static_cast<std::size_t>(width) * 4);
        for (int x = r + width; x < width + 2 * r + 1; ++x) std::memcpy(l + x * 4, in + (width - 1) * 4, 4);
        std::uint32_t s0 = size / 2, s1 = size / 2, s2 = size / 2, s3 = size / 2;
        for (int x = 0; x < size; ++x) s0 += l[x * 4], s1 += l[x * 4 + 1], s2 += l[x * 4 + 2], s3 += l[x * 4 + 3];
        // s holds size / 2 extra for rounding; (v * inverse) >> 24 is v / size.
        for (int x = 0; x < width; ++x) {
            std::uint8_t* o = out + x * 4;
            o[0] = static_cast<std::uint8_t>((std::uint64_t(s0) * inverse) >> 24);
            o[1] = static_cast<std::uint8_t>((std::uint64_t(s1) * inverse) >> 24);
            o[2] = static_cast<std::uint8_t>((std::uint64_t(s2) * inverse) >> 24);
            o[3] = static_cast<std::uint8_t>((std::uint64_t(s3) * inverse) >> 24);
            const std::uint8_t* add = l + (x + size) * 4;
            const std::uint8_t* sub = l + x * 4;
            s0 += add[0] - sub[0], s1 += add[1] - sub[1], s2 += add[2] - sub[2], s3 += add[3] - sub[3];
        }
    }
}

// One vertical box pass of radius r, row by row with a running sum per byte.
void vertical(const std::uint8_t* src, std::uint8_t* dst, int width, int height, int stride, int r,
              std::vector<std::int32_t>& sums) {
    const int size = 2 * r + 1;
    const int bytes = width * 4;
    // (v * inverse) >> 24 is v / size for every sum a pass can reach.
    const std::uint32_t inverse = ((1u << 24) + size - 1) / size;
    sums.assign(bytes, 0);
    auto row = [&](int y) { return src + static_cast<std::ptrdiff_t>(std::clamp(y, 0, height - 1)) * stride; };
    for (int y = -r; y <= r; ++y) {
        const std::uint8_t* in = row(y);
        for (int i = 0; i < bytes; ++i) sums[i] += in[i];
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = dst + static_cast<std::ptrdiff_t>(y) * stride;
        for (int i = 0; i < bytes; ++i)
            out[i] = static_cast<std::uint8_t>((std::uint64_t(sums[i] + size / 2) * inverse) >> 24);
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
    std::vector<std::int32_t> sums;
    std::vector<std::uint8_t> line;
    for (int size : boxSizes(sigma)) {
        const int r = (size - 1) / 2;
        if (r == 0) continue;
        horizontal(data, scratch.data(), width, height, stride, r, line);
        vertical(scratch.data(), data, width, height, stride, r, sums);
    }
}

std::size_t runs() { return blurRuns.load(); }

}  // namespace nb::Blur
