#pragma once
// The base of the result pages of the side pane: a FrameBox (ui/frames/
// frame_mixin.h) that refreshes from its model, with what the pages share:
// the toolbar's icon buttons and divider, the export through the system's
// save dialog, the place-of-stay dialog, the busy sign, the glyph markup of
// the result lists and the chart set-up after the first frame.
//
//   class TransitsPage : public ResultPage {
//       TransitsPageModel model_;
//       ...
//       TransitsPage() : ResultPage("transits-page") { watch(model_); ... refresh(); }
//       void shownInPane() override { afterFirstFrame([this] { model_.showChart(); }); }
//   };
#include <gtkmm.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "base/enums.h"
#include "base/events.h"
#include "extensions/color.h"
#include "models/geo_location.h"
#include "ui/frames/frame_mixin.h"
#include "ui/refresh_on.h"
#include "ui/widgets/frame_tasks.h"

namespace nb {

class ResultPageModel;

class ResultPage : public FrameBox {
public:
    explicit ResultPage(const std::string& name);
    ~ResultPage() override;

    // Writes the model's state into the widgets (after every change of it,
    // gathered into one idle turn, and on a change of language or theme).
    virtual void refresh() = 0;

    // ---- glyphs of the result lists (Pango markup)
    // Letters of the glyph font at a size in points, in a colour or the
    // text colour.
    static std::string glyphMarkup(const std::string& letters, int size, std::optional<Argb> colour = std::nullopt);
    // An aspect's glyph, in the settings' colour of the aspect while
    // "colours on tables" is on.
    static std::string aspectMarkup(Aspect aspect, int size = 18);
    // A house label near a cusp: bold and amber.
    static std::string nearCuspMarkup(const std::string& text);
    static constexpr Argb AMBER = 0xFFFFC107;

protected:
    // Refreshes after each change of the model and shows its failures as
    // error toasts.
    void watch(ResultPageModel& model);
    // An icon button for the header: its tooltip is its text; the action
    // runs inside the UI guard and only while the page lives.
    Gtk::Button* toolButton(const std::string& name, const char* icon, const std::string& tooltip,
                            std::function<void()> action);
    // The vertical line 30 high between groups of header controls.
    static Gtk::Widget* toolDivider();
    // Stacks `parts` top to bottom in `body`, 10 from every edge, inside
    // `scroll`, which scrolls vertically and fills the page.
    void packScrollingBody(Gtk::ScrolledWindow& scroll, Gtk::Box& body, std::initializer_list<Gtk::Widget*> parts);
    // Packs the page's list (a table that scrolls itself) below what is
    // packed already: named `name`, 10 in from either side, `marginTop`
    // below, taking the rest of the page's height.
    void packTable(Gtk::Widget& table, const std::string& name, int marginTop = 10);
    // Asks for the output file (`proposedName` proposed, see
    // ResultPageModel::exportFileName) and writes it with `write`; Cancel
    // writes nothing, a failure is shown as an error toast.
    void exportSheet(const std::string& proposedName, std::function<void(const std::filesystem::path&)> write);
    // Opens the place-of-stay dialog on `place`; `picked` runs after OK
    // with a picked place only.
    void choosePlace(const GeoLocation& place, std::function<void(const GeoLocation&)> picked);
    // Runs the task once after the page's next frame has been drawn.
    void afterFirstFrame(std::function<void()> task) { frameTasks_.afterNextFrame(std::move(task)); }
    // The thin bar that pulses while the page calculates.
    Gtk::ProgressBar& busyBar() { return busy_; }
    void showBusy(bool busy);
    void scheduleRefresh();
    // Whether the language changed since the last call that saw `seen`
    // (the table headings are then made anew).
    static bool languageChanged(std::string& seen);

    // Alive while the page is; handlers that may outlive it check it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

private:
    FrameTasks frameTasks_{*this};
    Gtk::ProgressBar busy_;
    sigc::connection pulse_, pendingRefresh_;
    RefreshOn refreshOn_;
};

}  // namespace nb
