// The open dialog's page state.
#include "controllers/open_horoscope_model.h"

#include "models/app.h"
#include "models/settings.h"

namespace nb {

OpenHoroscopeModel::OpenHoroscopeModel(LibraryListing::Reader reader) : listing_(std::move(reader)) {}

void OpenHoroscopeModel::start() {
    viewMode_ = App::settings.openHoroscopeViewMode;
    refresh();
}

// The first notification shows the loading state; the previous list stays in place until the read
// ends.
void OpenHoroscopeModel::refresh() {
    loading_ = true;
    changed();
    listing_.load(filters_.toFilters(), [this](LibraryListing::Result result) {
        if (result.ok()) {
            loaded_ = std::move(result.value());
            loadError_.reset();
        } else {
            loaded_.clear();
            loadError_ = result.error();
        }
        loading_ = false;
        loadedOnce_ = true;
        // Both flags are set before this call because it sends the notification, and the new list
        // has to be matched against the current search text.
        updateList();
    });
}

void OpenHoroscopeModel::setSearchText(const std::string& text) {
    if (text == searchText_) return;
    searchText_ = text;
    updateList();
}

void OpenHoroscopeModel::updateList() {
    matching_ = LibraryViews::matching(loaded_, searchText_);
    changed();
}

void OpenHoroscopeModel::setViewMode(ViewMode mode) {
    viewMode_ = mode;
    openTagList_.reset();
    // Changing a copy of the current settings keeps all the other settings as they are.
    Settings settings = App::settings;
    settings.openHoroscopeViewMode = mode;
    App::applySettings(settings);
    changed();
}

void OpenHoroscopeModel::setOpenTagList(std::optional<LibraryList> list) {
    openTagList_ = std::move(list);
    changed();
}

std::size_t OpenHoroscopeModel::hintCount() const {
    // An open tag with an empty list counts 0; only a missing list falls back to the loaded
    // horoscopes.
    return openTagList_ ? openTagList_->size() : loaded_.size();
}

void OpenHoroscopeModel::applyFilters(SearchFilters filters) {
    filters_ = std::move(filters);
    // The filters act while the library is read, so the loaded list cannot simply be narrowed
    // here.
    refresh();
}

void OpenHoroscopeModel::changed() {
    if (onChanged) onChanged();
}

}  // namespace nb
