/*
 * Loads a JSON object once in the constructor, then serves reads from memory and rewrites the
 * whole file after a change. Entries are split in two: values_ holds the kinds the getters can
 * return, foreign_ the rest, which is merged back on writing. Mutators change both maps and bump
 * generation_ under dataMutex_, release it, then call persist(), which takes writeMutex_ first and
 * dataMutex_ inside it. Taking them in the opposite order elsewhere could deadlock.
 */
#include "base/preferences.h"

#include <chrono>
#include <iostream>
#include <system_error>

#include "base/error.h"
#include "base/files.h"
#include "base/paths.h"

namespace nb {

namespace {
// A real number is refused even when it is whole: 3 is stored, 3.0 is not.
bool isStorable(const Json& v) {
    return v.is_string() || v.is_boolean() || v.is_number_integer();
}

const char* kindName(const Json& v) {
    if (v.is_string()) return "a text";
    if (v.is_boolean()) return "a boolean";
    if (v.is_number_integer()) return "an integer";
    return "another kind of value";
}
}  // namespace

Preferences::Preferences(std::filesystem::path file, std::string prefix)
    : file_(std::move(file)), prefix_(std::move(prefix)) {
    load();
}

std::filesystem::path Preferences::defaultFile() { return Paths::configDir() / "preferences.json"; }

void Preferences::load() {
    std::error_code ec;
    // A file that is absent, or whose existence cannot be determined, leaves the store empty
    // without a warning.
    if (!std::filesystem::exists(file_, ec)) return;
    std::string text = Files::readAll(file_);
    std::string problem;
    try {
        Json doc = Json::parse(text);
        if (!doc.is_object()) {
            problem = "it is not a JSON object";
        } else {
            // Keys are taken whole, prefix included, so entries under other prefixes are loaded
            // and written back too.
            for (auto& [k, v] : doc.items()) {
                if (isStorable(v)) {
                    values_[k] = std::move(v);
                    continue;
                }
                std::cerr << "Warning: the preference \"" << k << "\" in " << file_.string() << " holds "
                          << v.dump() << ", which is not a text, an integer or a boolean; it is ignored and "
                          << "its default is used." << std::endl;
                foreign_[k] = std::move(v);
            }
        }
    } catch (const Json::exception& e) {
        problem = e.what();
        values_ = Json::object();
        foreign_ = Json::object();
    }
    if (problem.empty()) return;

    // Keep the unreadable file for the user instead of overwriting it.
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    auto kept = file_;
    kept += ".unreadable-" + std::to_string(seconds);
    std::filesystem::rename(file_, kept, ec);
    std::cerr << "Warning: the preference file " << file_.string() << " cannot be read (" << problem
              << "); it was kept as " << (ec ? file_.string() : kept.string())
              << " and the preferences start empty." << std::endl;
}

bool Preferences::containsKey(std::string_view key) const {
    std::lock_guard lock(dataMutex_);
    return values_.contains(fullKey(key));
}

std::optional<std::string> Preferences::getString(std::string_view key) const {
    std::lock_guard lock(dataMutex_);
    auto it = values_.find(fullKey(key));
    if (it == values_.end()) return std::nullopt;
    if (!it->is_string())
        throw AppError("The preference \"" + std::string(key) + "\" holds " + kindName(*it) + ", not a text");
    // The text is returned as a copy, so the caller can use it after the lock is released.
    return it->get<std::string>();
}

std::optional<std::int64_t> Preferences::getInt(std::string_view key) const {
    std::lock_guard lock(dataMutex_);
    auto it = values_.find(fullKey(key));
    if (it == values_.end()) return std::nullopt;
    if (!it->is_number_integer())
        throw AppError("The preference \"" + std::string(key) + "\" holds " + kindName(*it) + ", not an integer");
    return it->get<std::int64_t>();
}

std::optional<bool> Preferences::getBool(std::string_view key) const {
    std::lock_guard lock(dataMutex_);
    auto it = values_.find(fullKey(key));
    if (it == values_.end()) return std::nullopt;
    if (!it->is_boolean())
        throw AppError("The preference \"" + std::string(key) + "\" holds " + kindName(*it) + ", not a boolean");
    return it->get<bool>();
}

std::vector<std::string> Preferences::keys() const {
    std::lock_guard lock(dataMutex_);
    std::vector<std::string> out;
    for (const auto& [k, v] : values_.items()) {
        (void)v;
        // With the prefix "a." the stored key "a.x" is listed as "x" and "b.x" is skipped; an
        // empty prefix matches every key.
        if (k.compare(0, prefix_.size(), prefix_) == 0) out.push_back(k.substr(prefix_.size()));
    }
    return out;
}

void Preferences::set(std::string_view key, Json value) {
    {
        // The inner block ends the lock before persist() runs, because persist() locks dataMutex_
        // itself and the mutex is not recursive.
        std::lock_guard lock(dataMutex_);
        values_[fullKey(key)] = std::move(value);
        // An ignored value under the same key must go, since persist() merges foreign_ last and
        // the old value would overwrite the new one.
        foreign_.erase(fullKey(key));
        ++generation_;
    }
    persist();
}

void Preferences::setString(std::string_view key, std::string_view value) {
    // A text that dump() refuses would make every later persist() throw as long as it stayed in
    // values_, so it is tried out on its own first.
    Json v(std::string{value});
    // Refuse what the file could not hold before anything changes.
    try {
        (void)v.dump();
    } catch (const Json::exception&) {
        throw AppError("The preference \"" + std::string(key) + "\" cannot hold text that is not UTF-8");
    }
    set(key, std::move(v));
}
void Preferences::setInt(std::string_view key, std::int64_t value) { set(key, Json(value)); }
void Preferences::setBool(std::string_view key, bool value) { set(key, Json(value)); }

bool Preferences::remove(std::string_view key) {
    bool had = false;
    bool changed = false;
    {
        std::lock_guard lock(dataMutex_);
        had = values_.erase(fullKey(key)) > 0;
        // An ignored value counts as a change but not as a present key: removing one rewrites the
        // file yet returns false, in line with containsKey().
        changed = foreign_.erase(fullKey(key)) > 0 || had;
        if (changed) ++generation_;
    }
    if (changed) persist();
    return had;
}

void Preferences::clear() {
    {
        // Empties the store for every prefix and drops the ignored values as well.
        std::lock_guard lock(dataMutex_);
        values_ = Json::object();
        foreign_ = Json::object();
        ++generation_;
    }
    persist();
}

void Preferences::persist() {
    // Writers take turns; each writes a snapshot taken after its own change,
    // so the last file written holds every change made before it. A writer
    // whose change a later snapshot already holds has nothing to do.
    std::lock_guard writeLock(writeMutex_);
    std::string text;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(dataMutex_);
        // Say two threads raise generation_ to 1 and then 2 before either writes. The first
        // writer's snapshot holds both changes and sets written_ to 2; the second finds 2 == 2 and
        // returns.
        if (written_ == generation_) return;
        Json file = values_;
        for (const auto& [k, v] : foreign_.items()) file[k] = v;
        text = file.dump(2);
        generation = generation_;
    }
    // Runs without dataMutex_, so readers do not wait for the disk. If it throws, written_ keeps
    // its old value and the next change writes everything again.
    Files::writeAtomically(file_, text + "\n");
    written_ = generation;
}

}  // namespace nb
