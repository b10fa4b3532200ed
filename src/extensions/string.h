#pragma once
// Text utilities: Hungarian alphabetical order, accent folding, worksheet
// names. Texts are UTF-8.
#include <string>
#include <string_view>

namespace nb::StringExtension {

// Folds the Hungarian vowels to their base letters (Győr -> Gyor). With
// `extended`, each vowel (accented or not) is followed by an order letter
// that sorts its family in Hungarian order (a á -> aa ab; o ó ö ő -> oa ob
// oc od; capitals with capital order letters), so Győr -> Gyodr.
std::string removeAccents(std::string_view text, bool extended = false);

// Hungarian order: the code-unit order of both texts' extended folding;
// case-sensitive (capitals first). Negative, zero or positive.
int compareToLocalized(std::string_view a, std::string_view b);

// The database collation: compareToLocalized of the lower-case forms.
int compareLocalizedIgnoringCase(std::string_view a, std::string_view b);
// A key whose byte order is the database collation's order: two texts'
// keys compare (as bytes, a shorter prefix first) as
// compareLocalizedIgnoringCase compares the texts, equal exactly when it
// answers zero.
std::string localizedSortKey(std::string_view text);

// Unicode lower and upper case.
std::string toLowerCase(std::string_view text);
std::string toUpperCase(std::string_view text);

// Blanks (space, tab, line breaks) removed from both ends.
std::string trim(std::string_view text);

// A worksheet name the spreadsheet accepts: "History" (reserved) becomes
// "History 1", an empty name "Sheet"; / \ : * ? " [ ] become "-"; blanks at
// the ends are trimmed; at most 31 characters.
std::string sanitizeXls(std::string_view text);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF). A NUL byte is a character like any other.
bool isValidUtf8(std::string_view text);
// The text with every ill-formed part replaced by U+FFFD, one for each
// maximal ill-formed subsequence (the usual rule of text decoders); valid
// text comes back unchanged.
std::string repairUtf8(std::string_view text);

}  // namespace nb::StringExtension
