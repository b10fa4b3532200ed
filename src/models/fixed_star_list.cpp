/*
 * Delays a chart's star computation until the first read and lets copies of the list share its
 * outcome through one Pending record.
 */
#include "models/fixed_star_list.h"

namespace nb {

FixedStarList FixedStarList::later(double julianDay, std::shared_ptr<const FixedStarTable> table, Compute compute) {
    FixedStarList list;
    list.lazy_ = std::make_shared<Pending>();
    list.lazy_->julianDay = julianDay;
    list.lazy_->table = std::move(table);
    list.lazy_->compute = compute;
    return list;
}

const FixedStarList::List& FixedStarList::get() const {
    if (!lazy_) return stars_;
    Pending& p = *lazy_;
    // When compute throws, call_once leaves the flag unset, so the next read tries again.
    std::call_once(p.once, [&p] { p.stars = p.compute(p.julianDay, *p.table); });
    return p.stars;
}

bool FixedStarList::isOf(double julianDay, const FixedStarTable& table) const {
    // Comparing addresses first can spare the full table comparison; a hand-assigned list gives
    // false.
    return lazy_ && lazy_->julianDay == julianDay && (lazy_->table.get() == &table || *lazy_->table == table);
}

}  // namespace nb
