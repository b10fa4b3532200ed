#pragma once
// The one JSON type of the program. Ordered, so the key order of every map we
// write is the order in which the record writes its fields.
#include <nlohmann/json.hpp>

namespace nb {
using Json = nlohmann::ordered_json;
}
