/*
 * Lets a settings dialog work on copies and brings them into force in one commit. Number setters
 * write straight into the copied settings, while star ticks live in rows built by setCatalogue
 * from the selection and the catalogue. rowsByKey_ ties rows of one key together, keyOfSelected_
 * links selection entries to catalogue keys, and initial_ remembers the first ticks. commit
 * derives a new star table from these only if a tick differs. setCatalogue or setCatalogueError
 * has to run before canConfirm can be true.
 */
#include "controllers/settings_editor_model.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "calc/ephemeris.h"
#include "models/app.h"
#include "base/error.h"
#include "base/files.h"
#include "base/paths.h"
#include "l10n/app_localizations.h"
#include "extensions/string.h"

namespace nb {

SettingsEditorModel::SettingsEditorModel(const Settings& live, FixedStarTable selection)
    : copy_(live.copyWith()), selection_(std::move(selection)), services_(ServiceSettingsModel::fromLive(live)) {}

// ------------------------------------------------------------ fixed stars

namespace {

std::string_view trimmed(std::string_view s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The first catalogue star of a line "name,designation".
std::optional<std::size_t> starOfLine(std::string_view line, const std::vector<CatalogueStar>& stars) {
    // The split is at the first comma, so later commas belong to the designation. Without a comma
    // the whole line is the name and the designation is empty.
    const auto comma = line.find(',');
    const std::string_view name = trimmed(line.substr(0, comma));
    const std::string_view designation = comma == std::string_view::npos ? std::string_view{} : trimmed(line.substr(comma + 1));
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i].star.name == name && stars[i].star.designation == designation) return i;
    return std::nullopt;
}

}  // namespace

void SettingsEditorModel::setCatalogue(std::vector<CatalogueStar> stars) {
    setCatalogue(std::move(stars), &Ephemeris::catalogueLineOf);
}

// Works in three passes: resolve the selection to catalogue keys, add rows for entries that
// matched no line, then add the catalogue's rows. The first pass must be finished before the last,
// which moves keys and stars out of `stars`. A repeated call rebuilds the rows from selection_, so
// ticks made in between are lost.
void SettingsEditorModel::setCatalogue(std::vector<CatalogueStar> stars, const StarLineOf& lineOf) {
    // Each star of the selection stands for the catalogue line the
    // calculation computes for its key.
    std::unordered_map<std::string, std::string> displayByKey;
    std::unordered_set<std::string> selected;
    keyOfSelected_.clear();
    for (const auto& e : selection_) {
        const auto computed = lineOf(e.lookupName);
        const auto line = computed ? starOfLine(*computed, stars) : std::nullopt;
        if (!line) continue;
        const std::string& key = stars[*line].key;
        keyOfSelected_[e.lookupName] = key;
        selected.insert(key);
        const std::string display = e.names.empty() ? e.lookupName : e.names.front();
        // If several entries stand for one key, try_emplace keeps the first differing display
        // name.
        if (display != stars[*line].star.name) displayByKey.try_emplace(key, display);
    }

    rows_.clear();
    rowsByKey_.clear();
    for (const auto& e : selection_) {
        // Matched entries get their row from the catalogue below; the second test gives a name
        // that occurs twice in the selection a single row.
        if (keyOfSelected_.contains(e.lookupName) || rowsByKey_.contains(e.lookupName)) continue;
        rowsByKey_[e.lookupName].push_back(rows_.size());
        rows_.push_back({e.lookupName, std::nullopt, e.names.empty() ? e.lookupName : e.names.front(), true});
    }
    // Only catalogue rows can clear this, so an empty catalogue leaves the header ticked.
    allSelected_ = true;
    for (auto& s : stars) {
        const bool on = selected.contains(s.key);
        if (!on) allSelected_ = false;
        auto display = displayByKey.find(s.key);
        // The size before push_back is the index of the row about to be added. The key must also
        // be read here, before the next statement moves it away.
        rowsByKey_[s.key].push_back(rows_.size());
        rows_.push_back(
            {std::move(s.key), std::move(s.star), display == displayByKey.end() ? std::string() : display->second, on});
    }
    // These ticks are the baseline of starsChanged, index for index with rows_, so both must be
    // rebuilt together.
    initial_.clear();
    for (const auto& r : rows_) initial_.push_back(r.selected);
    catalogueError_.reset();
    loading_ = false;
}

// With no rows left starsChanged is false and newSelection returns none, which is how the
// selection survives. Clearing loading_ lets the other tabs still be confirmed.
void SettingsEditorModel::setCatalogueError(std::string message) {
    rows_.clear();
    keyOfSelected_.clear();
    rowsByKey_.clear();
    initial_.clear();
    allSelected_ = false;
    catalogueError_ = std::move(message);
    loading_ = false;
}

void SettingsEditorModel::setStarSelected(std::size_t row, bool selected) {
    if (row >= rows_.size()) return;
    // at() finds an entry for each row because setCatalogue registers the index whenever it adds
    // one.
    for (std::size_t i : rowsByKey_.at(rows_[row].key)) rows_[i].selected = selected;
}

void SettingsEditorModel::setAllSelected(bool selected) {
    allSelected_ = selected;
    for (auto& r : rows_) r.selected = selected;
}

bool SettingsEditorModel::starsChanged() const {
    // Comparing with the baseline means that ticking a star and unticking it again counts as no
    // change.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].selected != initial_[i]) return true;
    return false;
}

std::optional<FixedStarTable> SettingsEditorModel::newSelection() const {
    if (!starsChanged()) return std::nullopt;
    auto isSelected = [&](const std::string& key) {
        auto it = rowsByKey_.find(key);
        // The first row answers for its key, as setStarSelected gives all rows of a key the same
        // tick.
        return it != rowsByKey_.end() && rows_[it->second.front()].selected;
    };
    FixedStarTable table;
    std::unordered_set<std::string> taken;
    for (const auto& e : selection_) {
        const auto matched = keyOfSelected_.find(e.lookupName);
        const std::string& key = matched == keyOfSelected_.end() ? e.lookupName : matched->second;
        // `taken` holds resolved keys, so of two entries that stand for the same catalogue star
        // only the first is kept.
        if (isSelected(key) && taken.insert(key).second) table.push_back(e);
    }
    // Rows without a star are skipped: if still ticked, they were already added from the selection
    // above.
    for (const auto& r : rows_)
        if (r.selected && r.star && taken.insert(r.key).second) table.push_back({r.key, {r.key}});
    return table;
}

std::filesystem::path SettingsEditorModel::catalogueFile() {
    const std::string name(Ephemeris::FIXED_STAR_CATALOGUE);
    const auto dir = Ephemeris::path();
    std::error_code ec;
    // The error_code overload makes an unreachable path count as absent instead of throwing. The
    // fallback path is not checked, so a missing file shows up only on reading.
    if (!dir.empty() && std::filesystem::is_regular_file(dir / name, ec)) return dir / name;
    return Paths::assetsDir() / "sweph" / name;
}

std::vector<CatalogueStar> SettingsEditorModel::readCatalogue(const std::filesystem::path& file) {
    std::string text = Files::readAll(file);
    // The names are shown in labels, which take UTF-8 only.
    if (!StringExtension::isValidUtf8(text)) text = StringExtension::repairUtf8(text);
    return FixedStarCatalogue::parse(text);
}

// ------------------------------------------------------------ number fields

std::string SettingsEditorModel::digitsOnly(std::string_view text) {
    std::string out;
    // Signs and decimal points vanish as well: "-3.5" becomes "35", so the number fields cannot
    // yield a negative value.
    for (char c : text)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

long long SettingsEditorModel::wholeNumber(std::string_view digits) {
    const std::string d = digitsOnly(digits);
    if (d.empty()) return 0;
    long long v = 0;
    const auto res = std::from_chars(d.data(), d.data() + d.size(), v);
    // 9223372036854775808, one above the largest value, is reported as out of range and gives 0.
    if (res.ec != std::errc() || res.ptr != d.data() + d.size()) return 0;
    return v;
}

std::string SettingsEditorModel::wholeText(double value) {
    // llround has no usable result for infinity or NaN. Halves round away from zero, so 2.5 shows
    // as "3".
    if (!std::isfinite(value)) return "0";
    return std::to_string(std::llround(value));
}

std::string SettingsEditorModel::orbText(const std::string& glyph, Aspect aspect) const {
    const AspectOrbs* orbs = copy_.orbises.planetOrbs(glyph);
    if (!orbs) return "0";
    auto it = orbs->find(aspect);
    return wholeText(it == orbs->end() ? 0.0 : it->second);
}

void SettingsEditorModel::setOrb(const std::string& glyph, Aspect aspect, std::string_view text) {
    AspectOrbs* orbs = copy_.orbises.planetOrbs(glyph);
    // A body without orbs gets an empty table first; its other aspects stay absent and show "0".
    // The pointer is used at once, before another insertion could move the entries.
    if (!orbs) orbs = &copy_.orbises.planets.emplace_back(glyph, AspectOrbs{}).second;
    (*orbs)[aspect] = static_cast<double>(wholeNumber(text));
}

std::string SettingsEditorModel::cuspOrbText(Cusp cusp) const {
    auto it = copy_.orbises.cusps.find(cusp);
    return wholeText(it == copy_.orbises.cusps.end() ? 0.0 : it->second);
}

void SettingsEditorModel::setCuspOrb(Cusp cusp, std::string_view text) {
    copy_.orbises.cusps[cusp] = static_cast<double>(wholeNumber(text));
}

std::string SettingsEditorModel::fixedStarOrbText() const { return wholeText(copy_.orbises.fixedStars); }

void SettingsEditorModel::setFixedStarOrb(std::string_view text) {
    copy_.orbises.fixedStars = static_cast<double>(wholeNumber(text));
}

std::string SettingsEditorModel::scoreText(const ScoreKey& key, int column) const {
    auto it = copy_.scores.find(key);
    if (it == copy_.scores.end() || column < 0 || column > 1) return "0";
    return std::to_string(it->second[static_cast<std::size_t>(column)]);
}

void SettingsEditorModel::setScore(const ScoreKey& key, int column, std::string_view text) {
    // Returning before the lookup matters, because operator[] would add an empty score entry for
    // the key.
    if (column < 0 || column > 1) return;
    const long long v = wholeNumber(text);
    auto& pair = copy_.scores[key];
    // Digits alone never give a negative number, so only the upper limit needs a test: 2147483648
    // stores 0.
    pair[static_cast<std::size_t>(column)] = v > std::numeric_limits<int>::max() ? 0 : static_cast<int>(v);
}

// ------------------------------------------------------------ general

std::optional<std::string> SettingsEditorModel::languageChoice() const {
    const std::string code = copy_.languageCode.value_or(App::language);
    return normalizedLanguageCode(code) == "hu" ? "hu" : "en";
}

// ------------------------------------------------------------ OK

void SettingsEditorModel::commit(std::function<void(std::optional<std::string>)> keyStored) {
    const auto stars = newSelection();
    std::optional<std::string> failure;
    // The account address must be in the copy before applySettings runs, or the old one would be
    // put in force.
    services_.applyTo(copy_);
    try {
        App::applySettings(copy_);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (stars) {
        try {
            App::applyFixedStars(*stars);
        } catch (const std::exception& e) {
            // Each step has its own try block, so a failure does not stop the next one, and an
            // earlier message is not overwritten.
            if (!failure) failure = e.what();
        }
    }
    try {
        services_.storePreferences();
    } catch (const std::exception& e) {
        if (!failure) failure = e.what();
    }
    // Runs before the throw below, so a failed earlier step does not keep a changed key from being
    // handed over.
    services_.storeKey(std::move(keyStored));
    if (failure) throw AppError(*failure);
}

}  // namespace nb
