#pragma once
// The "Analogies" column of the solar-ingress and tertiary lists: the signs
// of a pair written as the house labels of their numbers counted from
// Aries = 1 ("I" for Aries, "IV" for Cancer, "12" for Pisces).
//
// Lists hold their signs either as indexes (Aries 0 to Pisces 11) or as
// numbers (Aries 1 to Pisces 12); the caller names which, so that no label
// is ever off by one.
#include <string>
#include <vector>

namespace nb {

enum class SignBase {
    index,   // Aries 0 .. Pisces 11
    number,  // Aries 1 .. Pisces 12
};

class SignAnalogies {
public:
    SignAnalogies() = delete;

    // The house label of one sign; a value outside the base's range is
    // written as the decimal text of its number.
    static std::string houseText(int sign, SignBase base);
    // The signs in ascending order, each as its house label, joined by ", ".
    static std::string joined(std::vector<int> signs, SignBase base);
};

}  // namespace nb
