#pragma once
// What a view follows for its refresh(): the interface language
// (LanguageChanges) and the theme (ThemeModeService::changes()). One call
// subscribes a view to either or both; the view keeps the handle as a member,
// so the subscriptions end with it. The callback runs inside the UI guard
// under the name given, in a later loop turn than the switch.
//
//   refreshOn_ = RefreshOn::follow("chart page", [this] { refresh(); });
//   themeOnly_ = RefreshOn::follow("stacked bars", [this] { queue_draw(); }, RefreshOn::THEME);
#include <functional>
#include <string>

#include "base/events.h"

namespace nb {

class RefreshOn {
public:
    enum What { LANGUAGE = 1, THEME = 2, BOTH = 3 };

    RefreshOn() = default;
    RefreshOn(RefreshOn&&) noexcept = default;
    RefreshOn& operator=(RefreshOn&&) noexcept = default;

    // `where` names the view in the error report of a failing callback.
    [[nodiscard]] static RefreshOn follow(std::string where, std::function<void()> onChange, What what = BOTH);

    // Ends both subscriptions at once.
    void cancel();
    bool followsLanguage() const { return language_.isActive(); }
    bool followsTheme() const { return theme_.isActive(); }

private:
    Subscription language_;
    Subscription theme_;
};

}  // namespace nb
