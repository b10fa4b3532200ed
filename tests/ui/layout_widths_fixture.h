#pragma once
// The screens at the widths users have (1600, 1000, 700, 600 and 420
// pixels), light and dark, over the real workspace: a window at a width,
// the Hungarian or the English interface, a horoscope with life events,
// result pages opened by their frame ids, and checks on laid-out widgets
// (texts inside their cells, headings and titles whole, a widget not cut
// sideways).
#include <algorithm>

#include "controllers/date_boxes.h"
#include "budapest_event.h"
#include "menus_fixture.h"
#include "ui/pages/frames/direction_pages_install.h"
#include "ui/pages/primary_correction/primary_correction_page.h"
#include "ui/widgets/data_table.h"
#include "visible_box.h"

namespace nb::ui_test {

inline constexpr int WIDTHS[] = {1600, 1000, 700, 600, 420};
inline constexpr int H = 800;

inline LifeEvent event(bool active, int priority, DateTime when, const std::string& name, std::vector<int> analogies) {
    return budapestEvent(active, priority, when, name, std::move(analogies));
}

inline std::string themeName(ThemeMode mode) { return mode == ThemeMode::dark ? "dark" : "light"; }

class LayoutWidths : public MenusTest {
protected:
    void SetUp() override {
        DateBoxes::setClockForTests([] { return DateTime::utc(2024, 3, 30, 12, 0, 0); });
        MenusTest::SetUp();
        PrimaryCorrectionPage::install();
        installDirectionPages();
    }
    void TearDown() override {
        MenusTest::TearDown();
        DateBoxes::setClockForTests(nullptr);
    }
    void at(ThemeMode mode, int width, const std::string& language = "hu") {
        App::language = language;
        Texts::init();
        makeWindow(mode, width, H);
        width_ = width;
        language_ = language;
    }
    // "_<width>_<theme>.png", with "_en" before the ending in English.
    std::string suffix(ThemeMode mode) const {
        return "_" + std::to_string(width_) + "_" + themeName(mode) + (language_ == "hu" ? "" : "_" + language_) +
               ".png";
    }
    std::shared_ptr<RadixHoroscope> withEvents() {
        auto h = test_support::budapestChart("Rektifikált", DateTime::utc(1975, 3, 8, 8, 15));
        h->houseSystem = 'P';
        auto wedding = event(true, 1, DateTime::utc(1994, 6, 2, 12, 0), "Házasság", {7});
        wedding.determines = {Planet::VENUS};
        h->lifeEvents = {wedding, event(true, 2, DateTime::utc(2001, 9, 14, 12, 0), "Költözés", {4, 10}),
                         event(true, 1, DateTime::utc(1999, 3, 1, 9, 30), "Első gyermek", {5}),
                         event(false, 3, DateTime::utc(1988, 9, 1, 8, 0), "Egyetem", {9})};
        HoroscopeManager::open(h);
        settle();
        return h;
    }
    void showPage(const char* id, const std::string& title, const std::string& name) {
        home->mainController().showFrame(std::string(id), title);
        ASSERT_TRUE(waitFor([&] { return has(name); })) << name;
        settle(400);
    }
    // The texts of a cell inside the cell's own box (a cell clips what does not fit).
    void expectCellsHoldTheirTexts(DataTable& table, int column, const std::string& what) {
        for (int r = 0; r < table.rowCount(); ++r) {
            Gtk::Widget* cell = table.cellWidget(r, column);
            ASSERT_TRUE(cell);
            const ScreenBox box = boxOf(*cell);
            const auto outside = textsOutside(*cell, box);
            EXPECT_TRUE(outside.empty()) << what << " row " << r << " at " << width_ << ":\n" << joined(outside);
            // Nor below the cell: a crowded cell must not outgrow its row.
            forEachDrawn(*cell, [&](Gtk::Widget& w) {
                if (!dynamic_cast<Gtk::Label*>(&w)) return;
                const ScreenBox own = boxOf(w);
                EXPECT_LE(own.bottom, box.bottom) << what << " row " << r << " at " << width_;
                EXPECT_GE(own.top, box.top) << what << " row " << r << " at " << width_;
            });
        }
    }
    // The table's headings and the page's title are whole: no ellipsis, no text past its label or its pane.
    void expectHeadingsWhole(DataTable& table, const std::string& what) {
        EXPECT_EQ(root->get_allocated_width(), width_) << what << ": the page holds the window wider";
        for (int c = 0; c < table.columnCount(); ++c) {
            Gtk::Widget* heading = table.headingWidget(c);
            ASSERT_TRUE(heading);
            const auto outside = textsOutside(*heading, boxOf(*heading));
            EXPECT_TRUE(outside.empty()) << what << " heading " << c << " at " << width_ << ":\n" << joined(outside);
            forEachDrawn(*heading, [&](Gtk::Widget& w) {
                if (auto* l = dynamic_cast<Gtk::Label*>(&w)) {
                    EXPECT_FALSE(l->get_layout()->is_ellipsized()) << what << " \"" << l->get_text() << "\" at " << width_;
                }
            });
        }
        auto& title = dynamic_cast<Gtk::Label&>(named("frame-title"));
        EXPECT_FALSE(title.get_layout()->is_ellipsized()) << what << " title at " << width_;
        const auto outside = textsOutside(title, visibleBoxOf(title));
        EXPECT_TRUE(outside.empty()) << what << " title at " << width_ << ":\n" << joined(outside);
    }
    // The widget is not cut sideways by what holds it.
    void expectWhollyVisibleSideways(Gtk::Widget& w, const std::string& what) {
        const ScreenBox own = boxOf(w), seen = visibleBoxOf(w);
        EXPECT_EQ(seen.left, own.left) << what << " at " << width_;
        EXPECT_EQ(seen.right, own.right) << what << " at " << width_;
    }

    int width_ = 1000;
    std::string language_ = "hu";
};

}  // namespace nb::ui_test

