/*
 * Offers country names that begin with what was typed, from two built-in lists held as single
 * texts with bars between the names. names cuts both texts into vectors once and keeps them; fetch
 * filters the vector of the chosen language by a lower-case prefix. The shorter fetch only picks
 * the language, from the active texts, and passes the work on.
 */
#include "controllers/country_suggestions.h"

#include "base/texts.h"
#include "extensions/string.h"

namespace nb {

namespace {

// One bar stands between two names and none at either end. The pieces are joined by the compiler,
// so each line but the last must end with its bar, or two names would merge into one. A bar at the
// very end would add an empty name. Fetched names keep the order they have here, since nothing
// sorts them later.
constexpr const char* kEnglish =
    "Afghanistan|Albania|Algeria|Andorra|Angola|Antigua and Barbuda|Argentina|Armenia|Australia|"
    "Austria|Azerbaijan|Bahamas|Bahrain|Bangladesh|Barbados|Belarus|Belgium|Belize|Benin|Bhutan|"
    "Bolivia|Bosnia and Herzegovina|Botswana|Brazil|Brunei|Bulgaria|Burkina Faso|Burundi|Cambodia|"
    "Cameroon|Canada|Cape Verde|Central African Republic|Chad|Chile|China|Colombia|Comoros|"
    "Costa Rica|Croatia|Cuba|Cyprus|Czech Republic|Denmark|Djibouti|Dominica|Dominican Republic|"
    "East Timor|Ecuador|Egypt|El Salvador|England|Equatorial Guinea|Eritrea|Estonia|Eswatini|"
    "Ethiopia|Fiji|Finland|France|Gabon|Gambia|Georgia|Germany|Ghana|Greece|Grenada|Guatemala|Guinea|"
    "Guinea-Bissau|Guyana|Haiti|Honduras|Hong Kong|Hungary|Iceland|India|Indonesia|Iran|Iraq|Ireland|"
    "Israel|Italy|Ivory Coast|Jamaica|Japan|Jordan|Kazakhstan|Kenya|Kosovo|Kuwait|Kyrgyzstan|Laos|"
    "Latvia|Lebanon|Lesotho|Liberia|Libya|Liechtenstein|Lithuania|Luxembourg|Macau|Madagascar|Malawi|"
    "Malaysia|Maldives|Mali|Malta|Marshall Islands|Mauritania|Mauritius|Mexico|Moldova|Monaco|"
    "Mongolia|Montenegro|Morocco|Mozambique|Myanmar|Namibia|Nauru|Nepal|Netherlands|New Zealand|"
    "Nicaragua|Niger|Nigeria|North Korea|North Macedonia|Northern Ireland|Norway|Oman|Pakistan|Palau|"
    "Panama|Papua New Guinea|Paraguay|Peru|Philippines|Poland|Portugal|Qatar|Romania|Russia|Rwanda|"
    "Saint Kitts and Nevis|Saint Lucia|Saint Vincent and the Grenadines|Samoa|San Marino|"
    "Saudi Arabia|Scotland|Senegal|Serbia|Seychelles|Sierra Leone|Singapore|Slovakia|Slovenia|"
    "Solomon Islands|Somalia|South Africa|South Korea|South Sudan|Spain|Sri Lanka|Sudan|Suriname|"
    "Sweden|Switzerland|Syria|Taiwan|Tajikistan|Tanzania|Thailand|Togo|Tonga|Trinidad and Tobago|"
    "Tunisia|Turkey|Turkmenistan|Uganda|Ukraine|United Arab Emirates|United Kingdom|United States|"
    "Uruguay|Uzbekistan|Vanuatu|Vatican City|Venezuela|Vietnam|Wales|Yemen|Zambia|Zimbabwe";

// Follows the order of the English list, not the Hungarian alphabet: Örményország stands between
// Argentína and Ausztrália because Armenia does in English. A country added to one list has to go
// into the same place in the other, or the positions no longer match.
constexpr const char* kHungarian =
    "Afganisztán|Albánia|Algéria|Andorra|Angola|Antigua és Barbuda|Argentína|Örményország|Ausztrália|"
    "Ausztria|Azerbajdzsán|Bahama-szigetek|Bahrein|Banglades|Barbados|Fehéroroszország|Belgium|"
    "Belize|Benin|Bhután|Bolívia|Bosznia-Hercegovina|Botswana|Brazília|Brunei|Bulgária|Burkina Faso|"
    "Burundi|Kambodzsa|Kamerun|Kanada|Zöld-foki Köztársaság|Közép-afrikai Köztársaság|Csád|Chile|"
    "Kína|Kolumbia|Comore-szigetek|Costa Rica|Horvátország|Kuba|Ciprus|Csehország|Dánia|Dzsibuti|"
    "Dominika|Dominikai Köztársaság|Kelet-Timor|Ecuador|Egyiptom|Salvador|Anglia|Egyenlítői-Guinea|"
    "Eritrea|Észtország|Eswatini|Etiópia|Fidzsi|Finnország|Franciaország|Gabon|Gambia|Grúzia|"
    "Németország|Ghána|Görögország|Grenada|Guatemala|Guinea|Guinea-Bissau|Guyana|Haiti|Honduras|"
    "Hongkong|Magyarország|Izland|India|Indonézia|Irán|Irak|Írország|Izrael|Olaszország|"
    "Elefántcsontpart|Jamaica|Japán|Jordánia|Kazahsztán|Kenya|Koszovó|Kuvait|Kirgizisztán|Laosz|"
    "Lettország|Libanon|Lesotho|Libéria|Líbia|Liechtenstein|Litvánia|Luxemburg|Makaó|Madagaszkár|"
    "Malawi|Malajzia|Maldív-szigetek|Mali|Málta|Marshall-szigetek|Mauritánia|Mauritius|Mexikó|"
    "Moldova|Monaco|Mongólia|Montenegró|Marokkó|Mozambik|Mianmar|Namíbia|Nauru|Nepál|Hollandia|"
    "Új-Zéland|Nicaragua|Niger|Nigéria|Észak-Korea|Észak-Macedónia|Észak-Írország|Norvégia|Omán|"
    "Pakisztán|Palau|Panama|Pápua Új-Guinea|Paraguay|Peru|Fülöp-szigetek|Lengyelország|Portugália|"
    "Katar|Románia|Oroszország|Ruanda|Saint Kitts és Nevis|Saint Lucia|"
    "Saint Vincent és a Grenadine-szigetek|Szamoa|San Marino|Szaúd-Arábia|Skócia|Szenegál|Szerbia|"
    "Seychelle-szigetek|Sierra Leone|Szingapúr|Szlovákia|Szlovénia|Salamon-szigetek|Szomália|"
    "Dél-afrikai Köztársaság|Dél-Korea|Dél-Szudán|Spanyolország|Srí Lanka|Szudán|Suriname|Svédország|"
    "Svájc|Szíria|Tajvan|Tádzsikisztán|Tanzánia|Thaiföld|Togo|Tonga|Trinidad és Tobago|Tunézia|"
    "Törökország|Türkmenisztán|Uganda|Ukrajna|Egyesült Arab Emírségek|Egyesült Királyság|"
    "Egyesült Államok|Uruguay|Üzbegisztán|Vanuatu|Vatikán|Venezuela|Vietnam|Wales|Jemen|Zambia|"
    "Zimbabwe";

// Cuts at every bar and copies the pieces, so the result does not depend on the text passed in.
// For "Chad|Chile" the first bar is at 4, giving "Chad"; the next search starts at 5 and finds
// none, so "Chile" is added and the loop ends. An empty text gives one empty name, not an empty
// vector.
std::vector<std::string> split(std::string_view list) {
    std::vector<std::string> out;
    for (std::size_t start = 0;;) {
        const auto bar = list.find('|', start);
        // With no bar left the length is npos less start, which substr cuts down to the end of the
        // text, so the last name needs no case of its own.
        out.emplace_back(list.substr(start, bar - start));
        if (bar == std::string_view::npos) return out;
        start = bar + 1;
    }
}

}  // namespace

const std::vector<std::string>& CountrySuggestions::names(bool hungarian) {
    // Both lists are built at the first call, whichever language is asked for, and last until the
    // program ends, so the returned reference stays valid and later calls cost no splitting.
    static const std::vector<std::string> english = split(kEnglish);
    static const std::vector<std::string> magyar = split(kHungarian);
    return hungarian ? magyar : english;
}

std::vector<std::string> CountrySuggestions::fetch(std::string_view typed, bool hungarian) {
    // Lower-cased once, outside the loop. An empty text is a prefix of every name and so gives the
    // whole list. In Hungarian "IR" gives Irán and Irak but not Írország, as the accent makes a
    // different letter.
    const std::string prefix = StringExtension::toLowerCase(typed);
    std::vector<std::string> out;
    for (const auto& name : names(hungarian))
        if (StringExtension::toLowerCase(name).starts_with(prefix)) out.push_back(name);
    return out;
}

std::vector<std::string> CountrySuggestions::fetch(std::string_view typed) {
    // The language is read at each call, so a change of language shows in the next suggestions.
    return fetch(typed, Texts::isHungarian());
}

}  // namespace nb
