#pragma once
// Installs the analysis tables of the TABLE tab (all but the aspects table,
// which the pane holds itself) in the table pane at start-up.
namespace nb::AnalysisTables {

// Registers tables 1 to 7 and 9 with TableContainer.
void install();

}  // namespace nb::AnalysisTables
