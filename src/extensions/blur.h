#pragma once
// A Gaussian blur approximated by three box blurs, over 32-bit pixels in
// memory (cairo's ARGB32 layout, premultiplied; every byte is blurred alike,
// so the channel order does not matter). Used for the blurred backdrop of
// in-window dialogs; no toolkit types.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nb::Blur {

// The widths (odd, at least 1) of `passes` box blurs whose succession
// approximates a Gaussian of standard deviation `sigma` pixels.
std::vector<int> boxSizes(double sigma, int passes = 3);

// Blurs the pixels in place: `stride` bytes per row, 4 bytes per pixel.
// Edges repeat the border pixel. A sigma of 0 or less changes nothing.
void gaussian(std::uint8_t* data, int width, int height, int stride, double sigma);

// How many blurs have run in this process (for tests and benchmarks that
// check that a backdrop is blurred once, not at every redraw).
std::size_t runs();

}  // namespace nb::Blur
