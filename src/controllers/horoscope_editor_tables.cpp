#include "controllers/horoscope_editor_tables.h"

#include <algorithm>

#include "core/db.h"
#include "core/sqlite.h"
#include "core/texts.h"
#include "extensions/string.h"

namespace nb {

namespace {

// The country names, one text each language, in the same order (that of
// the English names), separated by "|".
constexpr const char* kCountriesEnglish =
    "Afghanistan|Albania|Algeria|Andorra|Angola|Antigua and Barbuda|Argentina|Armenia|Australia|Austria|Azerbaijan|Bahamas|Bahrain|Bangladesh|Barbados|Belarus|Belgium|Belize|Benin|Bhutan|Bolivia|Bosnia and Herzegovina|Botswana|Brazil|Brunei|Bulgaria|Burkina Faso|Burundi|Cambodia|Cameroon|Canada|Cape Verde|Central African Republic|Chad|Chile|China|Colombia|Comoros|Costa Rica|Croatia|Cuba|Cyprus|Czech Republic|Denmark|Djibouti|Dominica|Dominican Republic|East Timor|Ecuador|Egypt|El Salvador|England|Equatorial Guinea|Eritrea|Estonia|Eswatini|Ethiopia|Fiji|Finland|France|Gabon|Gambia|Georgia|Germany|Ghana|Greece|Grenada|Guatemala|Guinea|Guinea-Bissau|Guyana|Haiti|Honduras|Hong Kong|Hungary|Iceland|India|Indonesia|Iran|Iraq|Ireland|Israel|Italy|Ivory Coast|Jamaica|Japan|Jordan|Kazakhstan|Kenya|Kosovo|Kuwait|Kyrgyzstan|Laos|Latvia|Lebanon|Lesotho|Liberia|Libya|Liechtenstein|Lithuania|Luxembourg|Macau|Madagascar|Malawi|Malaysia|Maldives|Mali|Malta|Marshall Islands|Mauritania|Mauritius|Mexico|Moldova|Monaco|Mongolia|Montenegro|Morocco|Mozambique|Myanmar|Namibia|Nauru|Nepal|Netherlands|New Zealand|Nicaragua|Niger|Nigeria|North Korea|North Macedonia|Northern Ireland|Norway|Oman|Pakistan|Palau|Panama|Papua New Guinea|Paraguay|Peru|Philippines|Poland|Portugal|Qatar|Romania|Russia|Rwanda|Saint Kitts and Nevis|Saint Lucia|Saint Vincent and the Grenadines|Samoa|San Marino|Saudi Arabia|Scotland|Senegal|Serbia|Seychelles|Sierra Leone|Singapore|Slovakia|Slovenia|Solomon Islands|Somalia|South Africa|South Korea|South Sudan|Spain|Sri Lanka|Sudan|Suriname|Sweden|Switzerland|Syria|Taiwan|Tajikistan|Tanzania|Thailand|Togo|Tonga|Trinidad and Tobago|Tunisia|Turkey|Turkmenistan|Uganda|Ukraine|United Arab Emirates|United Kingdom|United States|Uruguay|Uzbekistan|Vanuatu|Vatican City|Venezuela|Vietnam|Wales|Yemen|Zambia|Zimbabwe";
constexpr const char* kCountriesHungarian =
    "Afganisztán|Albánia|Algéria|Andorra|Angola|Antigua és Barbuda|Argentína|Örményország|Ausztrália|Ausztria|Azerbajdzsán|Bahama-szigetek|Bahrein|Banglades|Barbados|Fehéroroszország|Belgium|Belize|Benin|Bhután|Bolívia|Bosznia-Hercegovina|Botswana|Brazília|Brunei|Bulgária|Burkina Faso|Burundi|Kambodzsa|Kamerun|Kanada|Zöld-foki Köztársaság|Közép-afrikai Köztársaság|Csád|Chile|Kína|Kolumbia|Comore-szigetek|Costa Rica|Horvátország|Kuba|Ciprus|Csehország|Dánia|Dzsibuti|Dominika|Dominikai Köztársaság|Kelet-Timor|Ecuador|Egyiptom|Salvador|Anglia|Egyenlítői-Guinea|Eritrea|Észtország|Eswatini|Etiópia|Fidzsi|Finnország|Franciaország|Gabon|Gambia|Grúzia|Németország|Ghána|Görögország|Grenada|Guatemala|Guinea|Guinea-Bissau|Guyana|Haiti|Honduras|Hongkong|Magyarország|Izland|India|Indonézia|Irán|Irak|Írország|Izrael|Olaszország|Elefántcsontpart|Jamaica|Japán|Jordánia|Kazahsztán|Kenya|Koszovó|Kuvait|Kirgizisztán|Laosz|Lettország|Libanon|Lesotho|Libéria|Líbia|Liechtenstein|Litvánia|Luxemburg|Makaó|Madagaszkár|Malawi|Malajzia|Maldív-szigetek|Mali|Málta|Marshall-szigetek|Mauritánia|Mauritius|Mexikó|Moldova|Monaco|Mongólia|Montenegró|Marokkó|Mozambik|Mianmar|Namíbia|Nauru|Nepál|Hollandia|Új-Zéland|Nicaragua|Niger|Nigéria|Észak-Korea|Észak-Macedónia|Észak-Írország|Norvégia|Omán|Pakisztán|Palau|Panama|Pápua Új-Guinea|Paraguay|Peru|Fülöp-szigetek|Lengyelország|Portugália|Katar|Románia|Oroszország|Ruanda|Saint Kitts és Nevis|Saint Lucia|Saint Vincent és a Grenadine-szigetek|Szamoa|San Marino|Szaúd-Arábia|Skócia|Szenegál|Szerbia|Seychelle-szigetek|Sierra Leone|Szingapúr|Szlovákia|Szlovénia|Salamon-szigetek|Szomália|Dél-afrikai Köztársaság|Dél-Korea|Dél-Szudán|Spanyolország|Srí Lanka|Szudán|Suriname|Svédország|Svájc|Szíria|Tajvan|Tádzsikisztán|Tanzánia|Thaiföld|Togo|Tonga|Trinidad és Tobago|Tunézia|Törökország|Türkmenisztán|Uganda|Ukrajna|Egyesült Arab Emírségek|Egyesült Királyság|Egyesült Államok|Uruguay|Üzbegisztán|Vanuatu|Vatikán|Venezuela|Vietnam|Wales|Jemen|Zambia|Zimbabwe";

std::vector<std::string> split(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t bar = text.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? text.size() : bar;
        out.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

const std::vector<HouseSystemEntry>& HoroscopeEditorTables::houseSystems() {
    // The code is the character code of the ephemeris' house-system letter;
    // 1 to 3 are the Sun-house systems the calculation computes itself.
    static const std::vector<HouseSystemEntry> entries{
        {"Alcabitius", 66},
        {"APC", 89},
        {"Axiális", 88},
        {"Campanus", 67},
        {"Carter", 70},
        {"Egész jegyes", 87},
        {"Egyenlő (Asc)", 65},
        {"Egyenlő (MC)", 68},
        {"Egyenlő (Kos)", 78},
        {"Horizontális", 72},
        {"Krusinski-Pisa-Goelzer", 85},
        {"Koch", 75},
        {"Makransky", 105},
        {"Morinus", 77},
        {"Napház (Asc)", 1},
        {"Napház (Egész jegyes)", 2},
        {"Napház (I. ház közepe)", 3},
        {"Page-Polich", 84},
        {"Placidus", 80},
        {"Porphyrius", 79},
        {"Pullen SD", 76},
        {"Pullen SR", 81},
        {"Regiomontanus", 82},
        {"Sripati", 83},
        {"Treindl", 73},
        {"Vehlow", 86},
    };
    return entries;
}

std::optional<std::size_t> HoroscopeEditorTables::houseSystemIndex(int code) {
    const auto& all = houseSystems();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].code == code) return i;
    }
    return std::nullopt;
}

const std::vector<std::string>& HoroscopeEditorTables::countries(bool hungarian) {
    static const std::vector<std::string> english = split(kCountriesEnglish);
    static const std::vector<std::string> magyar = split(kCountriesHungarian);
    return hungarian ? magyar : english;
}

std::vector<std::string> HoroscopeEditorTables::fetchCountrySuggestions(std::string_view text) {
    const std::string typed = StringExtension::toLowerCase(text);
    std::vector<std::string> out;
    if (typed.empty()) return out;
    for (const std::string& name : countries(Texts::isHungarian())) {
        if (StringExtension::toLowerCase(name).starts_with(typed)) out.push_back(name);
    }
    return out;
}

std::string HoroscopeEditorTables::searchText(std::string_view typed) {
    std::string text = StringExtension::removeAccents(StringExtension::toLowerCase(typed));
    std::erase(text, '%');
    return StringExtension::trim(text);
}

std::string HoroscopeEditorTables::likeEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::vector<std::string> HoroscopeEditorTables::fetchTagSuggestions(std::string_view typed) {
    const std::string q = likeEscaped(searchText(typed));
    auto db = DB::open(DB::HOROSCOPES_DB);
    // Group 1: the tags that begin with the text; group 2: those that only
    // contain it. A tag is listed once, in its first group.
    auto rows = db.prepare(
        "SELECT tag, MIN(grp) AS g FROM ("
        "  SELECT TRIM(COALESCE(tag, '')) AS tag,"
        "         CASE WHEN LLOWER(REMOVE_ACCENTS(tag)) LIKE ?1 ESCAPE '\\' THEN 1 ELSE 2 END AS grp"
        "  FROM tags WHERE LLOWER(REMOVE_ACCENTS(tag)) LIKE ?2 ESCAPE '\\'"
        ") GROUP BY tag COLLATE LOCALIZED ORDER BY g, tag COLLATE LOCALIZED");
    rows.bindAll(q + "%", "%" + q + "%");
    std::vector<std::string> out;
    while (rows.step()) out.push_back(rows.getText(0));
    return out;
}

}  // namespace nb
