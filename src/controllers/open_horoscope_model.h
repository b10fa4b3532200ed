#pragma once
// The open dialog's page without its widgets: the loaded library, the name
// filter, the filters of the filter dialog, the view mode (remembered in the
// settings) and the open tag of the tag view; the page shows what this model
// holds after every onChanged.
//
// - refresh() reads the library with the filters off the user-interface
//   thread; a failed read lists nothing and is kept as loadError() for the
//   page to show as its error state.
// - The body shows the matching list while the search text is not empty,
//   else the loaded list.
// - The search hint counts the open tag's horoscopes while a tag is open,
//   else the loaded ones.
#include <functional>
#include <optional>
#include <string>

#include "controllers/library_listing.h"
#include "controllers/library_views.h"
#include "controllers/search_filters.h"
#include "base/enums.h"

namespace nb {

class OpenHoroscopeModel {
public:
    explicit OpenHoroscopeModel(LibraryListing::Reader reader = &HoroscopeManager::entries);

    // The view mode from the settings and the first read.
    void start();
    void refresh();

    bool loading() const { return loading_; }
    // Whether a read has ended (the page shows a progress indicator before).
    bool loadedOnce() const { return loadedOnce_; }
    const LibraryList& loaded() const { return loaded_; }
    // Why the last read failed (the reader's message); none after a read
    // that worked.
    const std::optional<std::string>& loadError() const { return loadError_; }
    const LibraryList& matching() const { return matching_; }
    // What the body's view shows.
    const LibraryList& shown() const { return searchText_.empty() ? loaded_ : matching_; }

    const std::string& searchText() const { return searchText_; }
    // Every change of the search field; recomputes the matching list.
    void setSearchText(const std::string& text);
    void updateList();

    ViewMode viewMode() const { return viewMode_; }
    // Sets the mode, forgets the open tag and stores the mode in the
    // settings (App::applySettings).
    void setViewMode(ViewMode mode);

    // The tag view reports the horoscopes of its open tag (none when it
    // closed it).
    void setOpenTagList(std::optional<LibraryList> list);
    const std::optional<LibraryList>& openTagList() const { return openTagList_; }

    std::size_t hintCount() const;
    std::string hintText() const { return LibraryViews::searchHint(hintCount()); }

    const SearchFilters& filters() const { return filters_; }
    // The filter dialog's OK: replaces the filters and reads again.
    void applyFilters(SearchFilters filters);

    // After every change of what the page shows.
    std::function<void()> onChanged;

private:
    void changed();

    LibraryListing listing_;
    LibraryList loaded_, matching_;
    std::optional<LibraryList> openTagList_;
    SearchFilters filters_;
    ViewMode viewMode_ = ViewMode::list;
    bool loading_ = true;
    bool loadedOnce_ = false;
    std::optional<std::string> loadError_;
    std::string searchText_;
};

}  // namespace nb
