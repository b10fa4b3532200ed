// Mutated answers of the places service through its readers: each is read
// or refused with AppError, nothing else.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "api/place_api_provider.h"
#include "controllers/controller_fixture.h"
#include "base/error.h"
#include "support/fuzz.h"

namespace {

TEST(PlaceAnswerFuzz, MutatedAnswersAreReadOrRefused) {
    test_support::TextsState texts;  // the readers' messages come from the catalogue
    test_support::useLanguage("en");
    test_support::FuzzOptions o;
    o.seeds = test_support::fuzzCorpus("places");
    o.dictionary = {"\"status\":", "\"OK\"", "\"ZERO_RESULTS\"", "\"predictions\":", "\"result\":",
                    "\"geometry\":", "\"location\":", "\"lat\":", "\"lng\":", "\"types\":", "\"locality\"",
                    "\"country\"", "\"long_name\":", "\"place_id\":", "\"structured_formatting\":", "null", "[]",
                    "{}", "1e999", "\"\\ud800\"", "[[[["};
    std::size_t runs = 0;
    const std::string failure = test_support::fuzz(
        o,
        [](const std::string& input) {
            try {
                nb::PlaceApiProvider::readSuggestions(200, input);
            } catch (const nb::AppError&) {
            }
            try {
                nb::PlaceApiProvider::readPlace(200, input);
            } catch (const nb::AppError&) {
            }
            return true;
        },
        &runs);
    EXPECT_EQ(failure, "");
    std::cout << "place answers fuzzed: " << runs << " inputs" << std::endl;
}

}  // namespace
