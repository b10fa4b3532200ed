#pragma once
// The mundane correction: whether a chart's houses agree with the natural
// order of the zodiac, house by house and for the four axes.
#include <vector>

#include "models/mundane_correction_result.h"
#include "models/aspect_info.h"
#include "models/house_cusp_info.h"
#include "models/planet_info.h"

namespace nb {

// Works on the chart's aspects (inherited conjunctions included), its twelve
// cusps and its planets; reads no settings. AppError when a sign's ruler is
// missing from the planets.
MundaneCorrectionResult calcMundaneCorrection(const std::vector<AspectInfo>& aspects,
                                              const std::vector<HouseCuspInfo>& houses,
                                              const std::vector<PlanetInfoPtr>& planets);

namespace MundaneCorrection {

// A number 0..35 for each sign, house number 1..12 and planet; -1 for other
// house numbers.
int analogyCode(const Analogy& value);

// The identity group (signs, house numbers and planets standing for one
// another) that holds the value; empty for the nodes and for house numbers
// outside 1..12.
const std::vector<Analogy>& identityConverter(const Analogy& value);
// The groups of all values, concatenated in order, repeats kept.
std::vector<Analogy> identityConverterAll(const std::vector<Analogy>& values);
// Whether the sign's analogy row (sign, house number, ruler, co-ruler) holds
// the value.
bool hasMatchingAnalogies(const Analogy& value, Zodiac sign);
// The sign's analogy row as analogies: the sign, its house number, its rulers.
std::vector<Analogy> analogyRow(Zodiac sign);
// The planets a planet in a square or opposition brings in (none for the nodes).
const std::vector<Planet>& aspectPairs(Planet planet);

}  // namespace MundaneCorrection

}  // namespace nb
