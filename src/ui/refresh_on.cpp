// One subscription helper for the language and theme streams.
#include "ui/refresh_on.h"

#include <memory>

#include "l10n/language_changes.h"
#include "ui/guard.h"
#include "ui/themes/theme_mode_service.h"

namespace nb {

// BOTH is 3, which is 1 | 2, so it passes both tests below; THEME alone is 2 and leaves language_
// an empty handle.
RefreshOn RefreshOn::follow(std::string where, std::function<void()> onChange, What what) {
    struct Call {
        std::string where;
        std::function<void()> onChange;
        void operator()() const {
            guard(where.c_str(), [this] { onChange(); });
        }
    };
    // Both listeners share this one Call, so the name that guard() reads through c_str() lives as
    // long as either listener holds it.
    auto call = std::make_shared<Call>(Call{std::move(where), std::move(onChange)});
    RefreshOn r;
    if (what & LANGUAGE) r.language_ = LanguageChanges::stream().listen([call](const std::string&) { (*call)(); });
    if (what & THEME) r.theme_ = ThemeModeService::changes().listen([call](const bool&) { (*call)(); });
    return r;
}

void RefreshOn::cancel() {
    language_.cancel();
    theme_.cancel();
}

}  // namespace nb
