#pragma once
// The personars page without its widgets: for each of thirteen natal points
// (the Ascendant, the Midheaven, the Sun to Pluto and the ascending node)
// the moment in the first tropical year after birth at which the Sun
// passes it, with the point's house at that moment; a chosen row shows the
// chart of that moment around the radix, chosen again the radix alone.
//
// The year is scanned day by day on a worker thread; the page is busy
// meanwhile.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calc/personars.h"
#include "controllers/page_worker.h"
#include "controllers/result_page_model.h"

namespace nb {

class PersonarsPageModel : public ResultPageModel {
public:
    struct Row {
        std::string key;     // "n", "o", "A" .. "K"
        std::string glyph;   // the key as shown ("y" for "K" with true nodes)
        std::string house;   // empty while the key has no personar
        bool onCusp = false;
        std::string date;    // YYMMDDHHmmss in the birth place's zone; empty without a personar
        std::string offset;  // " (+1:00)" while that zone's offset is positive
    };

    PersonarsPageModel();

    // The rows' keys, in their order.
    static const std::vector<std::string>& keys();

    const PersonarMap& results() const { return results_; }
    std::vector<Row> rows() const;
    const std::optional<std::string>& selectedKey() const { return selected_; }
    std::optional<int> selectedRow() const;
    const CalculationResultPtr& personarChart() const { return personarChart_; }
    bool isBusy() const { return worker_.isBusy(); }

    // A tap on a row: its personar, or the radix when it was the one shown.
    // A row outside the list selects nothing.
    void tapRow(int row);
    // Shows the personar of the key around the radix, or the radix alone
    // for none (and for a key without a personar).
    void showPersonar(const std::optional<std::string>& key);

    std::string sheetTitle() const;
    void exportTo(const std::filesystem::path& path) const;

    void calculate();

protected:
    void horoscopeChanged() override;

private:
    void apply(PersonarMap results);

    PersonarMap results_;
    std::optional<std::string> selected_;
    CalculationResultPtr personarChart_;
    PageWorker worker_;
};

}  // namespace nb
