#pragma once
// A bounded mutation loop for the readers of outside input (sync answers,
// notes, place answers): inputs made from a small seed corpus by flipping,
// inserting, removing, repeating and splicing pieces (and words of the
// format's own), handed to a target for a bounded time. The sequence of
// inputs is the same on every run; a failing one is printed.
//
// NEMBRASKY_FUZZ_SECONDS sets the time of each loop (default 1; the checked
// run of the test command gives more).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

struct FuzzOptions {
    std::vector<std::string> seeds;        // the corpus, at least one
    std::vector<std::string> dictionary;   // pieces worth inserting
    std::size_t maxLength = 64 * 1024;     // inputs are cut to this
    unsigned randomSeed = 1;
};

// The files of tests/data/fuzz/<name>/, sorted by name.
std::vector<std::string> fuzzCorpus(const std::string& name);

// The seconds each loop runs (NEMBRASKY_FUZZ_SECONDS, default 1).
double fuzzSeconds();

// Runs `target` on the seeds, then on mutations of them until the time is
// up. `target` checks what must hold and returns false (or throws) on a
// fault; the loop then stops and gives a text naming the input. Empty when
// every input passed. `runs` (when given) counts the inputs tried.
std::string fuzz(const FuzzOptions& options, const std::function<bool(const std::string&)>& target,
                 std::size_t* runs = nullptr);

// The bytes as a C string literal, for a failure message.
std::string printable(std::string_view bytes, std::size_t max = 600);

}  // namespace test_support
