#pragma once
// Registers the result pages built so far with FramePages, each for its
// frame id (the calculation menu opens them by id).
namespace nb {

void installResultPages();

}  // namespace nb
