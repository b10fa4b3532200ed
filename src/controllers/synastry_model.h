#pragma once
// The synastry dialog and the synastry switcher without their widgets.
//
// The dialog chooses two radix charts among the candidates (every open radix
// chart in opening order and, when a synastry is changed, its own two charts
// where they are not the same objects), either for a new synastry, which
// then opens, or for the synastry on show, which is then changed. The two
// lists never offer the chart chosen in the other one.
//
// The switcher chooses which chart is drawn inside: the first, the second or
// both side by side.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nb {

class RadixHoroscope;
class SynastryHoroscope;

class SynastryDialogModel {
public:
    // synastry: the one to change, or null for a new synastry; first: the
    // chart chosen at first for a new one (null for none).
    SynastryDialogModel(std::shared_ptr<SynastryHoroscope> synastry, std::shared_ptr<RadixHoroscope> first);

    bool isNew() const { return synastry_ == nullptr; }
    std::string title() const;
    std::string confirmLabel() const;

    const std::vector<std::shared_ptr<RadixHoroscope>>& candidates() const { return candidates_; }
    // The name a list shows for a candidate ("Névtelen"/"Unnamed" for none).
    static std::string nameOf(const std::shared_ptr<RadixHoroscope>& h);

    // The candidates each list offers, as positions in candidates().
    std::vector<int> firstOptions() const;
    std::vector<int> secondOptions() const;
    // The candidate each list shows (none: the list is empty).
    std::optional<int> shownFirst() const;
    std::optional<int> shownSecond() const;

    void chooseFirst(int candidate);
    void chooseSecond(int candidate);
    const std::shared_ptr<RadixHoroscope>& first() const { return first_; }
    const std::shared_ptr<RadixHoroscope>& second() const { return second_; }
    // Open / Modify needs both charts chosen.
    bool canConfirm() const;

    // Open: a new synastry of copies of the two, opened and made current.
    // Modify: the chosen charts themselves become the synastry's, its paint
    // mode stays, and it is shown again. Nothing unless canConfirm().
    void confirm();

private:
    std::optional<int> positionOf(const std::shared_ptr<RadixHoroscope>& h) const;
    std::vector<int> optionsWithout(const std::shared_ptr<RadixHoroscope>& excluded) const;

    std::shared_ptr<SynastryHoroscope> synastry_;
    std::vector<std::shared_ptr<RadixHoroscope>> candidates_;
    std::shared_ptr<RadixHoroscope> first_, second_;
    // What the lists show for a changed synastry until a choice is made.
    std::shared_ptr<RadixHoroscope> shownFirst_, shownSecond_;
};

class SynastrySwitcherModel {
public:
    SynastrySwitcherModel() = delete;

    using Flags = std::array<bool, 3>;  // inner-outer, outer-inner, separated

    // The buttons' labels, top to bottom. Over a radix chart (a result page
    // draws a second chart): "radix", the chart's title in lower case, and
    // "both"; over a synastry: the names of its first and second charts, and
    // "both".
    static std::array<std::string, 3> labels();

    // A press on button i (0, 1 or 2): the selection becomes exactly i; the
    // chart's paint mode (and a current synastry's own) follows; a changed
    // mode fits the chart again; the chart's change is published in any case.
    static void press(int i, Flags& flags);
};

}  // namespace nb
