/*
 * Runs a target on seed inputs and then on random mutations of them until a time limit passes or
 * an input fails. fuzz() drives the loop and turns a false result or an exception into one line of
 * text, with the input made readable by printable(). Mutator builds each input from a random seed
 * in a few steps, drawing every choice from one generator, so the order and number of draws decide
 * the whole sequence. Adding or removing a draw changes every input after it.
 */
#include "support/fuzz.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "base/num.h"

namespace test_support {

std::vector<std::string> fuzzCorpus(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(NEMBRASKY_TEST_DATA_DIR) / "fuzz" / name;
    std::vector<std::filesystem::path> files;
    // Throws std::filesystem::filesystem_error when the folder does not exist, so a mistyped name
    // does not pass as an empty corpus.
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (e.is_regular_file()) files.push_back(e.path());
    }
    // Directory order is unspecified, and seeds are picked by index; without the sort the same
    // random seed could give other inputs on another machine.
    std::sort(files.begin(), files.end());
    std::vector<std::string> out;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        out.push_back(bytes.str());
    }
    return out;
}

double fuzzSeconds() {
    const char* v = std::getenv("NEMBRASKY_FUZZ_SECONDS");
    // Unset and empty both mean the default; text that does not parse, zero and negative values
    // end up there too, two lines below.
    if (!v || !*v) return 1.0;
    const auto seconds = nb::num::parseDouble(v);
    return seconds && *seconds > 0 ? *seconds : 1.0;
}

// Escapes quotes, backslashes and all bytes outside 0x20 to 0x7E, so the result is plain ASCII.
// The limit counts input bytes, not output characters, and the length at the end is that of the
// whole input. The two bytes of "a" and a line feed give "a\x0a" (2 bytes).
std::string printable(std::string_view bytes, std::size_t max) {
    std::string out = "\"";
    static const char* hex = "0123456789abcdef";
    for (std::size_t i = 0; i < bytes.size() && i < max; ++i) {
        // Unsigned, because a negative char would fail the range test wrongly and give a bad index
        // into hex after the shift.
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (bytes.size() > max) out += "...";
    return out + "\" (" + std::to_string(bytes.size()) + " bytes)";
}

namespace {

class Mutator {
public:
    // Keeps a reference to the options, which must outlive the mutator.
    Mutator(const FuzzOptions& options) : o_(options), random_(options.randomSeed) {}

    std::string next() {
        std::string s = o_.seeds[pick(o_.seeds.size())];
        const int steps = 1 + static_cast<int>(pick(6));
        for (int k = 0; k < steps; ++k) mutate(s);
        // The cut comes after all one to six steps, so the text may grow past the limit in
        // between. Seeds that fuzz() runs directly are not cut.
        if (s.size() > o_.maxLength) s.resize(o_.maxLength);
        return s;
    }

private:
    // A number from 0 to n - 1, or 0 for n == 0 without drawing from the generator. Callers that
    // index with the result must still rule out an empty container.
    std::size_t pick(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random_() % n); }

    std::string piece() {
        // With a dictionary, two pieces in three come from it; the rest are one to four bytes from
        // the table below.
        if (!o_.dictionary.empty() && pick(3) != 0) return o_.dictionary[pick(o_.dictionary.size())];
        static const char interesting[] = {'\0', '\xff', '\x80', '<', '>', '"', '\'', '&', ';', '{', '}', '[', ']',
                                           ',', ':', '-', '0', '9', 'e', '.', ' ', '\n', '\\', '/', '='};
        std::string out;
        const std::size_t n = 1 + pick(4);
        // The table is a char array without a terminator, so sizeof is its number of entries, the
        // leading zero byte included.
        for (std::size_t i = 0; i < n; ++i) out += interesting[pick(sizeof interesting)];
        return out;
    }

    void mutate(std::string& s) {
        // The range includes s.size(), so a piece can also be put at the very end, and an empty
        // string still has one valid position.
        const std::size_t at = pick(s.size() + 1);
        switch (pick(8)) {
            case 0:  // flip a bit
                if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << pick(8));
                break;
            case 1:  // a byte of its own
                if (!s.empty()) s[pick(s.size())] = static_cast<char>(pick(256));
                break;
            case 2:
            case 3: s.insert(at, piece()); break;
            case 4: {  // remove a piece
                if (s.empty()) break;
                const std::size_t from = pick(s.size());
                // Removes 1 to 64 bytes, never past the end: with 10 bytes left after from, the
                // length is 1 to 10.
                s.erase(from, 1 + pick(std::min<std::size_t>(64, s.size() - from)));
                break;
            }
            case 5: {  // repeat a piece, sometimes many times
                if (s.empty()) break;
                const std::size_t from = pick(s.size());
                const std::string part = s.substr(from, 1 + pick(32));
                // One time in four up to 2000 copies, which builds deep nesting or long runs;
                // otherwise one to three.
                const std::size_t times = pick(4) == 0 ? 1 + pick(2000) : 1 + pick(3);
                std::string block;
                // Checks the size before each copy, so the block passes maxLength by less than one
                // part of at most 32 bytes.
                for (std::size_t i = 0; i < times && block.size() < o_.maxLength; ++i) block += part;
                s.insert(at, block);
                break;
            }
            case 6: {  // splice with another seed
                const std::string& other = o_.seeds[pick(o_.seeds.size())];
                const std::size_t from = pick(other.size() + 1);
                s = s.substr(0, at) + other.substr(from);
                break;
            }
            default: {  // a number of its own in place of a digit run
                static const char* numbers[] = {"-1e18", "1e308", "-1e308", "300000", "9223372036854775807",
                                                "-9223372036854775808", "18446744073709551616", "0.5", "-0",
                                                "1e-320", "4294967296", "2147483648", "-2147483649", "99999999"};
                // Looks from the random position onwards without wrapping round. In "x12.5y" with
                // at 0 the run is "12.5" and "-0" makes it "x-0y"; with at 2 the leading "1"
                // stays. A sign before the run is kept too.
                const std::size_t digit = s.find_first_of("0123456789", at);
                if (digit == std::string::npos) break;
                std::size_t end = digit;
                while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) || s[end] == '.')) ++end;
                s.replace(digit, end - digit, numbers[pick(std::size(numbers))]);
                break;
            }
        }
    }

    const FuzzOptions& o_;
    std::mt19937 random_;
};

}  // namespace

std::string fuzz(const FuzzOptions& options, const std::function<bool(const std::string&)>& target,
                 std::size_t* runs) {
    if (options.seeds.empty()) return "no seeds";
    auto attempt = [&](const std::string& input) -> std::string {
        try {
            if (target(input)) return {};
            return "fails on " + printable(input);
        } catch (const std::exception& e) {
            return std::string("throws ") + e.what() + " on " + printable(input);
        } catch (...) {
            return "throws on " + printable(input);
        }
    };
    std::size_t count = 0;
    // Seeds go first and unchanged, so a fault in a known input is reported as such before any
    // time is spent on mutations.
    for (const auto& seed : options.seeds) {
        ++count;
        if (auto failure = attempt(seed); !failure.empty()) return "seed " + failure;
    }
    Mutator mutator(options);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(fuzzSeconds());
    // The clock is read between inputs, so a target that hangs is not interrupted.
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string input = mutator.next();
        ++count;
        if (auto failure = attempt(input); !failure.empty()) {
            if (runs) *runs = count;
            return "input " + std::to_string(count) + " " + failure;
        }
    }
    if (runs) *runs = count;
    return {};
}

}  // namespace test_support
