#pragma once
// Registers the solar-ingress, tertiary-directions, aspect-patterns,
// primary-directions and mundane-correction pages with FramePages, each for
// its frame id.
namespace nb {

void installDirectionPages();

}  // namespace nb
