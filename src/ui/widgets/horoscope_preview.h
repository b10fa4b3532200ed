#pragma once
// One open horoscope as a card: its name (with "* " and the modified colour
// while it has unsaved changes) and a close button, a miniature of its chart
// and, on request, two lines with its date and place. The close button goes
// through the close protocol (a modified radix chart is asked about first)
// and then runs onClose.
#include <gtkmm.h>

#include <functional>
#include <memory>

namespace nb {

class Horoscope;
class CalculationResult;

// A chart drawn by its painter at the painter's own size and scaled down
// into a square. The picture is kept until the chart, the mode or the
// theme changes.
class ChartMiniature : public Gtk::DrawingArea {
public:
    explicit ChartMiniature(int size);
    void setHoroscope(std::shared_ptr<Horoscope> horoscope);
    // How many pictures were painted (tests: a refresh repaints nothing).
    int paints() const { return paints_; }

protected:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

private:
    struct Key {
        const CalculationResult* inner = nullptr;
        const CalculationResult* outer = nullptr;
        int mode = -1;
        bool dark = false;
        int scale = 1;
        bool operator==(const Key&) const = default;
    };
    Key keyNow() const;
    void paintPicture(const Key& key);

    int size_;
    std::shared_ptr<Horoscope> horoscope_;
    Cairo::RefPtr<Cairo::ImageSurface> picture_;
    Key pictureKey_{nullptr, nullptr, -1, false, 0};  // matches no chart: the first draw paints
    int paints_ = 0;
};

class HoroscopePreview : public Gtk::Box {
public:
    struct Options {
        int size = 150;
        bool showDetails = false;
        // Run after the close button closed the horoscope (or asked to).
        std::function<void(const std::shared_ptr<Horoscope>&)> onClose;
        // White texts and icon (the overview); the theme's text colour otherwise.
        bool lightText = false;
    };

    HoroscopePreview(std::shared_ptr<Horoscope> horoscope, Options options);

    // Writes the horoscope's present name, mark and chart into the card.
    void refresh();
    const std::shared_ptr<Horoscope>& horoscope() const { return horoscope_; }

    Gtk::Label& title() { return title_; }
    Gtk::Button& closeButton() { return close_; }
    Gtk::Label& firstDetail() { return first_; }
    Gtk::Label& secondDetail() { return second_; }
    ChartMiniature& miniature() { return chart_; }

private:
    std::shared_ptr<Horoscope> horoscope_;
    Options options_;
    Gtk::Box titleRow_{Gtk::ORIENTATION_HORIZONTAL, 0};
    Gtk::Label title_;
    Gtk::Button close_;
    ChartMiniature chart_;
    Gtk::Label first_, second_;
};

}  // namespace nb
