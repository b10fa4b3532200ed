#pragma once
// Archives that unpack into far more than they weigh, for the tests of the
// sync reader's limits: the entries given (stored as they are), then
// `largeCount` entries "<n>.hor" of `largeBytes` blanks each, deflated once
// and repeated (a few kilobytes per entry whatever its size). Written by
// hand, so no entry is ever held unpacked.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

std::string zipBomb(const std::vector<std::pair<std::string, std::string>>& entries, int largeCount,
                    std::size_t largeBytes);

// The most memory this process has held since the mark (kilobytes of
// VmHWM in /proc/self/status); markPeakMemory lowers the mark to the memory
// held now where the system allows it.
void markPeakMemory();
long peakMemoryKb();

}  // namespace test_support
