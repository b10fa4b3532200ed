// A library that turns out damaged while the program runs: a recent entry
// of the welcome page says why it cannot be opened, and the open dialog
// shows the failed read as an error state (the reason, the file, where its
// copy is) with nothing to open or edit. Saves pictures of that state.
#include <filesystem>
#include <fstream>

#include "session/db.h"
#include "session/library_fixture.h"
#include "home_fixture.h"
#include "support/test_home.h"
#include "ui/dialogs/open_horoscope_dialog.h"
#include "ui/screens/home_page.h"

namespace nb::ui_test {
namespace {

namespace fs = std::filesystem;

class DamagedLibrary : public HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        if (!App::hasKeyStorage()) App::openKeyStorage(test_support::freshDirectory("damaged-ui-prefs") / "p.json");
        HomePage::install();
        libraryFolder_ = *DB::directory();
    }
    void TearDown() override {
        // The test home's own library again, for the tests that follow.
        DB::init(libraryFolder_, Paths::assetsDir());
        HomeScreenTest::TearDown();
    }
    void remake(ThemeMode mode = ThemeMode::light, int width = 1100, int height = 720) {
        makeWindow(mode, width, height);
        ASSERT_TRUE(waitFor([&] { return findByName(*root, "home-page") != nullptr; }));
        settle(200);
    }
    // The library's copy in a folder of its own, its bytes overwritten, in
    // use from now on: read-only, with a copy made beside it.
    void damageTheLibrary() {
        const fs::path dir = test_support::freshDirectory("damaged-library");
        fs::copy_file(libraryFolder_ / DB::HOROSCOPES_DB, dir / DB::HOROSCOPES_DB);
        std::ofstream(dir / DB::GEONAMES_DB, std::ios::app).close();
        std::ofstream(dir / DB::HOROSCOPES_DB, std::ios::trunc | std::ios::binary) << std::string(8192, 'x');
        DB::init(dir, Paths::assetsDir());
        ASSERT_EQ(DB::libraryStatus().access, LibraryAccess::DAMAGED);
        ASSERT_TRUE(DB::libraryStatus().damagedCopy);
    }
    OpenHoroscopeDialog* dialog() {
        return dynamic_cast<OpenHoroscopeDialog*>(findByName(*root, "open-horoscope-dialog"));
    }
    OpenHoroscopeDialog& openDialog() {
        dynamic_cast<Gtk::Button&>(named("home-open")).clicked();
        EXPECT_TRUE(waitFor([&] { return dialog() && dialog()->page().model().loadedOnce(); }));
        settle(200);
        return *dialog();
    }
    static std::string text(Gtk::Widget& w) { return dynamic_cast<Gtk::Label&>(w).get_text(); }

    fs::path libraryFolder_;
};

TEST_F(DamagedLibrary, ARecentEntryThatCannotBeOpenedSaysWhy) {
    test_support::fillLibrary();
    HoroscopeManager::refreshRecentList();
    remake();
    ASSERT_TRUE(has("recent-0"));
    damageTheLibrary();
    click(named("recent-0"), 20, 10);
    ASSERT_TRUE(waitFor([&] { return root->toastLayer().count() > 0; }));
    EXPECT_TRUE(HoroscopeManager::isEmpty());
    const std::string message = root->toastLayer().messages()[0];
    EXPECT_EQ(message.rfind("The horoscope cannot be opened: ", 0), 0u) << message;
    EXPECT_NE(message.find("not a database"), std::string::npos) << message;
    shoot("welcome-damaged-recent-light.png");
}

TEST_F(DamagedLibrary, TheOpenDialogShowsTheFailedReadAsAnErrorState) {
    test_support::fillLibrary();
    struct Picture {
        ThemeMode mode;
        const char* language;
        int width;
        const char* name;
    };
    for (const Picture& p : {Picture{ThemeMode::light, "en", 1100, "open-dialog-damaged-light.png"},
                             Picture{ThemeMode::dark, "hu", 1100, "open-dialog-damaged-dark-hu.png"},
                             Picture{ThemeMode::light, "hu", 1000, "open-dialog-damaged-1000-hu.png"},
                             Picture{ThemeMode::dark, "en", 700, "open-dialog-damaged-700-dark.png"},
                             Picture{ThemeMode::light, "en", 600, "open-dialog-damaged-600-light.png"},
                             Picture{ThemeMode::dark, "hu", 420, "open-dialog-damaged-420-dark-hu.png"}}) {
        SCOPED_TRACE(p.name);
        App::language = p.language;
        Texts::init();
        DB::init(libraryFolder_, Paths::assetsDir());
        damageTheLibrary();
        remake(p.mode, p.width, 720);
        auto& d = openDialog();
        auto& page = d.page();
        ASSERT_TRUE(page.model().loadError());
        EXPECT_EQ(page.body().get_visible_child(), &page.errorState());
        EXPECT_TRUE(page.model().shown().empty());
        const LibraryStatus status = DB::libraryStatus();
        EXPECT_NE(text(named("library-error-reason")).find("not a database"), std::string::npos);
        const std::string library = text(named("library-error-file"));
        EXPECT_NE(library.find(status.file.string()), std::string::npos) << library;
        EXPECT_NE(library.find(status.damagedCopy->string()), std::string::npos) << library;
        settle(200);
        shoot(p.name);
        d.page().onClose();
        settle();
    }
    App::language = "en";
    Texts::init();
}

}  // namespace
}  // namespace nb::ui_test
