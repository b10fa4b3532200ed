#pragma once
// The message catalogue: every user-visible text of the application, one
// implementation per language. Plain messages are listed once, with both
// texts, in l10n/messages.inc; the messages with plural rules are written out
// in each implementation.
#include <string>
#include <string_view>

namespace nb {

class AppLocalizations {
public:
    virtual ~AppLocalizations() = default;
    AppLocalizations(const AppLocalizations&) = delete;
    AppLocalizations& operator=(const AppLocalizations&) = delete;

    // The locale name and the canonical language code ("hu", "en").
    virtual std::string_view localeName() const = 0;
    bool isHungarian() const { return hungarian_; }

    // The age text for a whole number of years.
    virtual std::string lblAge(long long years) const = 0;
    // The duration text for whole years, months and days.
    virtual std::string lblDuration(long long years, long long months, long long days) const = 0;

#define NB_MESSAGE(name, hu, en) \
    std::string name() const { return hungarian_ ? hu : en; }
#define NB_MESSAGE1(name, hu, en) \
    std::string name(std::string_view a0) const { return fill(hungarian_ ? hu : en, {a0}); }
#define NB_MESSAGE2(name, hu, en)                                  \
    std::string name(std::string_view a0, std::string_view a1) const { \
        return fill(hungarian_ ? hu : en, {a0, a1});              \
    }
#include "l10n/messages.inc"
#undef NB_MESSAGE
#undef NB_MESSAGE1
#undef NB_MESSAGE2

protected:
    explicit AppLocalizations(bool hungarian) : hungarian_(hungarian) {}

    // Replaces each "{i}" of the pattern by the i-th argument.
    static std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args);

    // A number in the language's compact number format; plain digits below
    // a thousand, in both languages.
    virtual std::string compactNumber(long long n) const = 0;

private:
    bool hungarian_;
};

class AppLocalizationsHu final : public AppLocalizations {
public:
    AppLocalizationsHu() : AppLocalizations(true) {}
    std::string_view localeName() const override { return "hu"; }
    std::string lblAge(long long years) const override;
    std::string lblDuration(long long years, long long months, long long days) const override;

protected:
    std::string compactNumber(long long n) const override;
};

class AppLocalizationsEn final : public AppLocalizations {
public:
    AppLocalizationsEn() : AppLocalizations(false) {}
    std::string_view localeName() const override { return "en"; }
    std::string lblAge(long long years) const override;
    std::string lblDuration(long long years, long long months, long long days) const override;

protected:
    std::string compactNumber(long long n) const override;
};

// The catalogue of a locale's language ("hu", "hu_HU", "en-GB", ...): the
// Hungarian one for Hungarian, the English one for every other language. A
// deprecated language code is first replaced by its current one. The
// catalogues are immutable and live for the whole run.
const AppLocalizations& lookupAppLocalizations(std::string_view locale);

// The canonical language code of a locale name: the part before the first
// "-", "_", "." or "@", in lower case, deprecated codes replaced.
std::string normalizedLanguageCode(std::string_view locale);

// Whether the catalogue loader has a catalogue of its own for the locale.
bool isSupportedLocale(std::string_view locale);

}  // namespace nb
