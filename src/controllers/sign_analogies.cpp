/*
 * Writes signs as house labels and joins them after sorting a copy by value, so the numbers 10, 1,
 * 4 give the labels of 1, 4 and 10.
 */
#include "controllers/sign_analogies.h"

#include <algorithm>

#include "extensions/number.h"

namespace nb {

std::string SignAnalogies::houseText(int sign, SignBase base) {
    return NumExtension::toHouseString(base == SignBase::index ? sign + 1 : sign);
}

std::string SignAnalogies::joined(std::vector<int> signs, SignBase base) {
    std::sort(signs.begin(), signs.end());
    std::string text;
    for (std::size_t i = 0; i < signs.size(); ++i) {
        if (i > 0) text += ", ";
        text += houseText(signs[i], base);
    }
    return text;
}

}  // namespace nb
