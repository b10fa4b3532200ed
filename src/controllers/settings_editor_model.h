#pragma once
// The settings editor without its widgets: a working copy of the live
// settings that the six tabs change in place, the fixed-star selection as
// ticks over the catalogue's stars, and the rules of the number fields. The
// live settings, the stored document and FIXED_STARS are untouched until
// commit() (the dialog's OK); dropping the model is Cancel.
//
//   SettingsEditorModel editor(App::settings, FIXED_STARS);
//   editor.setCatalogue(FixedStarCatalogue::parse(text));   // once read
//   editor.setOrb("A", Aspect::CONJUNCTION, "12");
//   editor.services().edit(ServiceField::places, "https://places.example.org");
//   editor.commit();   // App::applySettings, the stars when changed, the services
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "controllers/service_settings_model.h"
#include "base/constants.h"
#include "models/fixed_star.h"
#include "models/settings.h"

namespace nb {

class SettingsEditorModel {
public:
    // One row of the fixed-star list. The catalogue's stars come in file
    // order; a star of the selection is the line the calculation computes
    // for its key (Ephemeris::catalogueLineOf: "Praesepe" is the line
    // "Praesepe Cluster", "Ras Alhague" the line "Rasalhague").
    // Before them stand the stars of the selection that no line matches, so
    // that they stay selected and can be unticked.
    struct StarRow {
        std::string key;
        std::optional<FixedStar> star;  // none: not listed by the catalogue
        // Not listed: the selection's display name. Listed: the selection's
        // display name where it differs from the catalogue's, else empty.
        std::string displayName;
        bool selected = false;
    };

    // The working copy is a copy of `live` that shares nothing with it;
    // `selection` is the fixed-star table in force.
    SettingsEditorModel(const Settings& live, FixedStarTable selection);

    Settings& settings() { return copy_; }
    const Settings& settings() const { return copy_; }

    // ---- fixed stars

    // Until the catalogue has been read (or its reading failed) the list is
    // incomplete and OK waits.
    bool isLoading() const { return loading_; }
    // OK also waits while a field of the Services group shows an error.
    bool canConfirm() const { return !loading_ && !services_.hasErrors(); }
    // The catalogue has been read: a row for each of its stars, ticked when
    // the selection holds its key, and the header ticked unless some star of
    // the catalogue is not selected.
    void setCatalogue(std::vector<CatalogueStar> stars);
    // The same with the calculation's answer to which line ("name,
    // designation") a key means given (tests).
    using StarLineOf = std::function<std::optional<std::string>(const std::string& key)>;
    void setCatalogue(std::vector<CatalogueStar> stars, const StarLineOf& lineOf);
    // The catalogue could not be read: the list shows the message, and OK
    // keeps the selection as it is.
    void setCatalogueError(std::string message);
    const std::optional<std::string>& catalogueError() const { return catalogueError_; }

    const std::vector<StarRow>& starRows() const { return rows_; }
    // The header's tick.
    bool allSelected() const { return allSelected_; }
    // Ticks or unticks a row, and every other row of the same key (a star the
    // catalogue lists twice). The header keeps its tick.
    void setStarSelected(std::size_t row, bool selected);
    // The header: its tick and every row's.
    void setAllSelected(bool selected);
    // Whether some row's tick differs from what it showed at first.
    bool starsChanged() const;
    // The table OK installs; none while no tick changed, so the selection in
    // force stays exactly as it is. Stars that stay selected keep their
    // place and their names; newly ticked ones follow in catalogue order,
    // shown under their key.
    std::optional<FixedStarTable> newSelection() const;

    // The catalogue of the installed ephemeris data: the library's data
    // folder, else the assets.
    static std::filesystem::path catalogueFile();
    // The stars of a catalogue file; AppError naming the file when it cannot
    // be read.
    static std::vector<CatalogueStar> readCatalogue(const std::filesystem::path& file);

    // ---- number fields: digits only, the value a whole number

    // The text with everything but the digits 0 to 9 dropped.
    static std::string digitsOnly(std::string_view text);
    // The digits read as a whole number; 0 when empty or too long for 64 bits.
    static long long wholeNumber(std::string_view digits);
    // A value as its field first shows it: the nearest whole number.
    static std::string wholeText(double value);

    // An orb of a body ("n", "o", "A" ... "L") for an aspect; "0" when the
    // table has none.
    std::string orbText(const std::string& glyph, Aspect aspect) const;
    void setOrb(const std::string& glyph, Aspect aspect, std::string_view text);
    std::string cuspOrbText(Cusp cusp) const;
    void setCuspOrb(Cusp cusp, std::string_view text);
    std::string fixedStarOrbText() const;
    void setFixedStarOrb(std::string_view text);
    // A score (column 0 or 1) of a body; a value too large for the table's
    // whole numbers stores 0.
    std::string scoreText(const ScoreKey& key, int column) const;
    void setScore(const ScoreKey& key, int column, std::string_view text);

    // ---- general

    // The language the choice shows: the copy's code, else the language in
    // use, read as the catalogues read it (any other code runs the English
    // interface, so the choice shows English rather than nothing).
    std::optional<std::string> languageChoice() const;

    // The Services group: the addresses and the places API key.
    ServiceSettingsModel& services() { return services_; }
    const ServiceSettingsModel& services() const { return services_; }

    // ---- OK

    // Makes the working copy (with the account service's address) the live
    // settings and stores them (App::applySettings), installs and stores the
    // new fixed-star selection when a tick changed (App::applyFixedStars),
    // stores the changed service addresses, and hands a changed places API
    // key to the keyring, whose answer comes to `keyStored` later. Every
    // step is taken even when one fails; the first failure is raised
    // afterwards.
    void commit(std::function<void(std::optional<std::string>)> keyStored = {});

private:
    Settings copy_;
    FixedStarTable selection_;
    bool loading_ = true;
    std::optional<std::string> catalogueError_;
    ServiceSettingsModel services_;
    std::vector<StarRow> rows_;
    std::vector<bool> initial_;
    std::unordered_map<std::string, std::vector<std::size_t>> rowsByKey_;
    // The catalogue key each listed star of the selection stands for.
    std::unordered_map<std::string, std::string> keyOfSelected_;
    bool allSelected_ = false;
};

}  // namespace nb
