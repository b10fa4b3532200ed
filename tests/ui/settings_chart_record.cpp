// A chart recorded with the live settings, for the settings editor's tests
// (apart from them: the chart's headers and the dialogs' do not mix).
#include <sstream>
#include <string>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "extensions/canvas_recording.h"
#include "ui/painters/radix_painter.h"
#include "ui/themes/themes.h"

namespace nb::ui_test {

// Each operation's kind, colour and text, one a line.
std::string recordedSettingsChart() {
    static const CalculationResultPtr result = Calc::radix(47.4984, 19.0404, 'P', Ephemeris::julDay(1990, 6, 15, 12));
    AstrogramRadixPainter painter(LightTheme::colors(), result);
    RecordingCanvas canvas;
    painter.paint(canvas, {800, 800});
    std::ostringstream out;
    for (const auto& op : canvas.ops())
        out << static_cast<int>(op.kind) << ' ' << std::hex << op.paint.color << ' ' << op.text.text << '\n';
    return out.str();
}

}  // namespace nb::ui_test
