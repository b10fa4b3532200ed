#pragma once
// The key-value preference store: texts, integers and booleans under text
// keys, kept in one JSON file (by default $XDG_CONFIG_HOME/nembrasky/
// preferences.json).
//
// Every change updates the in-memory copy at once and then rewrites the file
// atomically (temporary file, fsync, rename), so the file always holds either
// the previous or the new content. The store may be used from any thread.
//
// Keys are stored as the key prefix followed by the key; the program opens
// its store with an empty prefix, so every key is stored exactly as named.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace nb {

class Preferences {
public:
    // Reads the file when it exists. A file that is not a JSON object is not
    // thrown away: it is renamed to "<name>.unreadable-<unix seconds>" beside
    // it, the store starts empty and one warning is printed on standard
    // error. A value that is not a text, an integer or a boolean (a real
    // number, a list, null) is ignored alone, as if the key were absent, so
    // its reader takes its default; a warning names it, and the file keeps it
    // until the key is written.
    explicit Preferences(std::filesystem::path file, std::string prefix = "");
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The store's file under the configuration directory.
    static std::filesystem::path defaultFile();

    const std::filesystem::path& file() const { return file_; }
    const std::string& prefix() const { return prefix_; }

    bool containsKey(std::string_view key) const;
    // The stored value, or none when the key is absent. A value of another
    // kind raises AppError naming the key.
    std::optional<std::string> getString(std::string_view key) const;
    std::optional<std::int64_t> getInt(std::string_view key) const;
    std::optional<bool> getBool(std::string_view key) const;
    // The keys of the store without the prefix, in the order of first
    // writing.
    std::vector<std::string> keys() const;

    // Each change is in memory at once; then the file is rewritten. A failed
    // file write raises AppError (the value stays in memory and goes to disk
    // with the next successful write).
    void setString(std::string_view key, std::string_view value);
    void setInt(std::string_view key, std::int64_t value);
    void setBool(std::string_view key, bool value);
    // Returns whether the key was there.
    bool remove(std::string_view key);
    void clear();

private:
    std::string fullKey(std::string_view key) const { return prefix_ + std::string(key); }
    void set(std::string_view key, Json value);
    void persist();
    void load();

    std::filesystem::path file_;
    std::string prefix_;
    mutable std::mutex dataMutex_;
    std::mutex writeMutex_;  // orders file writes; taken before dataMutex_
    Json values_ = Json::object();
    Json foreign_ = Json::object();  // the ignored values, written back as they were
    std::uint64_t generation_ = 0;  // bumped by every change
    std::uint64_t written_ = 0;     // generation held by the file
};

}  // namespace nb
