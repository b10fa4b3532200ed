#pragma once
// The fixed stars of a calculated chart. A chart made with its stars holds
// the moment and the star table they are to be computed for, and computes
// them on the first read (from any thread, once): a chart whose stars are
// never read never pays for them, and every reader gets the stars the chart
// would have computed when it was made. Reads look like those of a
// std::vector; a list can also be assigned outright (hand-built charts).
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <vector>

#include "base/constants.h"
#include "models/fixed_star_object.h"

namespace nb {

class FixedStarList {
public:
    using List = std::vector<FixedStarObjectPtr>;
    // Computes the stars of a table at a moment (Calc::fixedStars).
    using Compute = List (*)(double julianDay, const FixedStarTable& table);

    FixedStarList() = default;
    explicit FixedStarList(List stars) : stars_(std::move(stars)) {}
    FixedStarList& operator=(List stars) {
        lazy_.reset();
        stars_ = std::move(stars);
        return *this;
    }
    FixedStarList& operator=(std::initializer_list<FixedStarObjectPtr> stars) { return *this = List(stars); }

    // The stars of `table` at `julianDay`, computed by `compute` on the first
    // read. Copies of the list share the one computation (and so the same
    // star objects).
    static FixedStarList later(double julianDay, std::shared_ptr<const FixedStarTable> table, Compute compute);

    // The stars; computed now when this is the first read.
    const List& get() const;
    operator const List&() const { return get(); }

    // Whether these are (or will be) the stars of that table at that
    // moment, without computing them.
    bool isOf(double julianDay, const FixedStarTable& table) const;

    std::size_t size() const { return get().size(); }
    bool empty() const { return get().empty(); }
    const FixedStarObjectPtr& operator[](std::size_t i) const { return get()[i]; }
    const FixedStarObjectPtr& at(std::size_t i) const { return get().at(i); }
    const FixedStarObjectPtr& front() const { return get().front(); }
    const FixedStarObjectPtr& back() const { return get().back(); }
    List::const_iterator begin() const { return get().begin(); }
    List::const_iterator end() const { return get().end(); }

private:
    struct Pending {
        double julianDay = 0;
        std::shared_ptr<const FixedStarTable> table;
        Compute compute = nullptr;
        std::once_flag once;
        List stars;
    };
    std::shared_ptr<Pending> lazy_;
    List stars_;
};

}  // namespace nb
