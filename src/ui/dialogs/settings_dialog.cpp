/*
 * Builds the settings card around its page and carries out OK. The page's model decides through
 * canConfirm() whether OK is enabled, and the page's two callbacks ask it again when something
 * changes. A press on OK goes through confirm(), which closes the dialog and hands the model to
 * apply(). Since apply() is static and takes just the model, its steps need no dialog.
 */
#include "ui/dialogs/settings_dialog.h"

#include "models/app.h"
#include "base/event_names.h"
#include "base/events.h"
#include "base/texts.h"
#include "ui/guard.h"
#include "ui/layers/toast_layer.h"
#include "ui/platform/window_manager.h"
#include "ui/screens/my_app.h"
#include "ui/themes/theme_mode_service.h"
#include "controllers/widths.h"

namespace nb {

SettingsDialog::SettingsDialog()
    : page_(std::make_unique<SettingsEditorModel>(App::settings, FIXED_STARS)) {
    set_name("settings-dialog");
    set_margin_start(15);
    set_margin_end(15);
    set_margin_top(15);
    set_margin_bottom(15);
    pack_start(page_, Gtk::PACK_EXPAND_WIDGET);

    cancel_.set_name("settings-cancel");
    ok_.set_name("settings-ok");
    for (auto* b : {&cancel_, &ok_}) b->get_style_context()->add_class("nb-headline-h3");
    packActions(actions_, {&cancel_, &ok_}, 4, 0);

    cancel_.signal_clicked().connect(guarded("settings cancel", [this] { close(); }));
    ok_.signal_clicked().connect(guarded("settings ok", [this] { confirm(); }));
    // OK waits for the catalogue: until then the star selection is incomplete.
    ok_.set_sensitive(page_.model().canConfirm());
    page_.onCatalogueRead = [this] { ok_.set_sensitive(page_.model().canConfirm()); };
    // ... and while a field shows an error (the field says which).
    page_.onValidityChanged = page_.onCatalogueRead;
    refresh();
    show_all_children();
}

void SettingsDialog::open() { AbstractDialog::show(std::make_shared<SettingsDialog>()); }

void SettingsDialog::refresh() {
    const auto& t = Texts::get();
    cancel_.set_label(t.btnCancel());
    ok_.set_label(t.btnOk());
    page_.refresh();
}

void SettingsDialog::availableSizeChanged(int width, int height) {
    // Neither side is requested below 200, however small the window makes the computed size.
    set_size_request(std::max(200, Widths::settingsDialogWidth(width)), std::max(200, Widths::settingsDialogHeight(height)));
}

void SettingsDialog::confirm() {
    // Asked again here, so the answer does not depend on the button's state alone.
    if (!page_.model().canConfirm()) return;
    // The dialog lives until its answer has been delivered, so the model
    // outlasts the close.
    close();
    apply(page_.model());
}

void SettingsDialog::apply(SettingsEditorModel& model) {
    const ThemeMode mode = model.settings().themeMode;
    // The saved mode is compared too: when the active mode already matches but the saved one
    // differs, setMode() is still called.
    if (mode != ThemeModeService::mode() || ThemeModeService::savedMode() != mode) ThemeModeService::setMode(mode);

    std::optional<std::string> failure;
    try {
        model.commit([](std::optional<std::string> failure) {
            if (failure) Toast::error(*failure);
        });
    } catch (const std::exception& e) {
        // Kept instead of shown at once, so the steps below still run and the message uses the
        // language they set.
        failure = e.what();
    }

    // Without a language code this falls back to the current language, so nothing is switched.
    const std::string language = App::settings.languageCode.value_or(App::language);
    if (!language.empty() && language != App::language) MyApp::setLocale(language);

    WindowManager::setBrightness(ThemeModeService::isDark() ? Brightness::dark : Brightness::light);
    Events::trigger(EventNames::SETTINGS_CHANGED);
    if (failure) Toast::error(Texts::get().setSaveFailed(*failure));
}

}  // namespace nb
