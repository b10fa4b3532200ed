/*
 * Finds the named figures in one chart's aspect list. Finder sorts the aspects into one list per
 * type, and run() sends those lists through a fixed series of searches: a base aspect gives two
 * bodies, another aspect leads to a further one, and lookups close the figure. Each hit ends in
 * add(), which widens it with conjunct partners and drops a planet set it already holds, so the
 * order of the searches decides which name a set keeps. The searches compare bodies by address, so
 * the aspects passed in must share one object per body.
 */
#include "calc/aspect_patterns.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/angles.h"

namespace nb {

namespace {

using Body = const AstroObject*;
using List = std::vector<const AspectInfo*>;

// The axes carry the glyphs "n" and "o", the nodes "K" and "L". Corners are tested before add() is
// called, conjunct partners inside it, since a partner can bring in a node that no corner has.
bool excluded(Body b) {
    const auto& g = b->glyph;
    return g == "n" || g == "o" || g == "K" || g == "L";
}

bool anyExcluded(std::initializer_list<Body> bodies) {
    return std::any_of(bodies.begin(), bodies.end(), excluded);
}

// x must be one of the two ends. For any other body the first end comes back, so callers check
// holds() first.
Body otherOf(const AspectInfo& a, Body x) { return a.first.get() == x ? a.second.get() : a.first.get(); }

bool someJoins(const List& list, Body x, Body y) {
    return std::any_of(list.begin(), list.end(), [&](const AspectInfo* a) { return a->joins(x, y); });
}

class Finder {
public:
    Finder(const std::vector<AspectInfo>& aspects, const std::vector<PlanetInfoPtr>& planets)
        : planets_(planets) {
        // The lists keep pointers into the caller's vector, which must outlive the Finder and must
        // not be changed meanwhile. Each list keeps the input order, which fixes the order in
        // which figures are found.
        for (const auto& a : aspects) {
            switch (a.aspect) {
                case Aspect::CONJUNCTION: conj_.push_back(&a); break;
                case Aspect::OPPOSITION: opp_.push_back(&a); break;
                case Aspect::SQUARE: sq_.push_back(&a); break;
                case Aspect::SEXTILE: sext_.push_back(&a); break;
                case Aspect::TRINE: trine_.push_back(&a); break;
                case Aspect::QUINCUNX: quin_.push_back(&a); break;
                case Aspect::SEMISEXTILE: semi_.push_back(&a); break;
                // The remaining types, such as the semisquare, take part in no figure.
                default: break;
            }
        }
    }

    std::vector<AspectPattern> run() {
        // The sides of each triangle must fit on the circle: 180 = 150 + 30 and 180 = 120 + 60
        // over an opposition, 120 = 90 + 30 and 150 = 90 + 60 over a square.
        threeBody("nevelooppozicio", opp_, quin_, semi_);
        threeBody("oldottoppozicio", opp_, sext_, trine_);
        threeBody("oldottkvadrat1", sq_, trine_, semi_);
        threeBody("oldottkvadrat2", sq_, sext_, quin_);
        apex("tkvadrat", opp_, sq_);
        apex("gyertyatarto", trine_, sext_);
        grandTrines();
        grandCrosses();
        kites();
        stelliums();
        // The stable sort keeps figures of the same key in the order found.
        std::stable_sort(result_.begin(), result_.end(),
                         [](const AspectPattern& a, const AspectPattern& b) { return a.name < b.name; });
        // The result is moved out of the member, so run() serves one call per Finder.
        return std::move(result_);
    }

private:
    const std::vector<PlanetInfoPtr>& planets_;
    List conj_, opp_, sq_, sext_, trine_, quin_, semi_;
    std::vector<AspectPattern> result_;

    // Adds a figure with its conjunct partners, unless a pattern with the
    // same planets is already there.
    void add(const std::string& key, const std::vector<Body>& bodies) {
        std::vector<Planet> planets;
        for (Body b : bodies) planets.push_back(b->toPlanet());
        // The corner count is taken before partners are appended, so partners of partners are not
        // followed. With D conjunct corner A and E conjunct D alone, the figure A, B, C becomes A,
        // B, C, D.
        const size_t figure = planets.size();
        for (const AspectInfo* c : conj_) {
            for (size_t i = 0; i < figure; ++i) {
                const std::string& g = value(planets[i]);
                Body partner = nullptr;
                if (c->first->glyph == g)
                    partner = c->second.get();
                else if (c->second->glyph == g)
                    partner = c->first.get();
                if (partner != nullptr && !excluded(partner)) planets.push_back(partner->toPlanet());
            }
        }
        std::vector<Planet> unique;
        for (Planet p : planets)
            if (std::find(unique.begin(), unique.end(), p) == unique.end()) unique.push_back(p);
        // Sorting by glyph makes the comparison below one of sets, whatever corner the search
        // started from.
        std::sort(unique.begin(), unique.end(),
                  [](Planet a, Planet b) { return value(a) < value(b); });
        // The key is not compared: a set found earlier under another name also blocks the new
        // entry.
        for (const auto& existing : result_)
            if (existing.planets == unique) return;
        result_.push_back({key, std::move(unique)});
    }

    // Looks for a third body c with an aspect from `ac` to the base's first end and one from `bc`
    // to its second. The result is true even when add() drops the figure as a repeat, because it
    // tells threeBody() that this placing exists.
    bool arrangement(const std::string& key, const AspectInfo& base, const List& ac, const List& bc) {
        Body a = base.first.get(), b = base.second.get();
        bool found = false;
        for (const AspectInfo* x : ac) {
            if (!x->holds(a)) continue;
            Body c = otherOf(*x, a);
            if (!anyExcluded({a, b, c}) && someJoins(bc, b, c)) {
                add(key, {a, b, c});
                found = true;
            }
        }
        return found;
    }

    // The two legs differ in type, so either end of the base may hold the first kind. The swapped
    // placing is tried when the first one finds nothing.
    void threeBody(const std::string& key, const List& base, const List& first, const List& second) {
        for (const AspectInfo* ab : base)
            if (!arrangement(key, *ab, first, second)) arrangement(key, *ab, second, first);
    }

    // Both legs are of one type, so no swap is needed: 180 = 90 + 90 for the opposition with
    // squares, 120 = 60 + 60 for the trine with sextiles.
    void apex(const std::string& key, const List& base, const List& legs) {
        for (const AspectInfo* ab : base) {
            Body a = ab->first.get(), b = ab->second.get();
            for (const AspectInfo* x : legs) {
                if (!x->holds(a)) continue;
                Body c = otherOf(*x, a);
                if (!anyExcluded({a, b, c}) && someJoins(legs, b, c)) add(key, {a, b, c});
            }
        }
    }

    // The grand trines: for each pair of trines sharing a body, the third
    // trine closing the triangle.
    template <class F> void forGrandTrines(F&& found) {
        // A triangle has three trines and so three pairs, and `found` runs once for each of them;
        // add() drops the repeats.
        for (size_t i = 0; i < trine_.size(); ++i) {
            for (size_t j = i + 1; j < trine_.size(); ++j) {
                const AspectInfo& t1 = *trine_[i];
                const AspectInfo& t2 = *trine_[j];
                Body a = t1.first.get(), b = t1.second.get(), c = nullptr;
                bool closed = false;
                if (t2.holds(a)) {
                    c = otherOf(t2, a);
                    closed = someJoins(trine_, b, c);
                } else if (t2.holds(b)) {
                    c = otherOf(t2, b);
                    closed = someJoins(trine_, a, c);
                }
                if (closed) found(a, b, c);
            }
        }
    }

    void grandTrines() {
        forGrandTrines([&](Body a, Body b, Body c) {
            if (!anyExcluded({a, b, c})) add("nagytrigon", {a, b, c});
        });
    }

    // A grand trine and a fourth planet opposite any of its corners.
    void kites() {
        // With corners at 0, 120 and 240, a planet at 180 opposes the first and stands 60 from the
        // other two. The opposition alone is tested, not those sextiles.
        forGrandTrines([&](Body a, Body b, Body c) {
            for (Body corner : {a, b, c}) {
                for (const AspectInfo* o : opp_) {
                    if (!o->holds(corner)) continue;
                    Body d = otherOf(*o, corner);
                    if (!anyExcluded({a, b, c, d})) add("sarkany", {a, b, c, d});
                }
            }
        });
    }

    void grandCrosses() {
        for (size_t i = 0; i < sq_.size(); ++i) {
            for (size_t j = i + 1; j < sq_.size(); ++j) {
                const AspectInfo& s1 = *sq_[i];
                const AspectInfo& s2 = *sq_[j];
                Body a = s1.first.get(), b = s1.second.get();
                // Testing just the first end of s1 loses no cross: the earliest square of a cross
                // has a corner as its first body, and the other square at that corner comes later
                // in the list.
                if (!s2.holds(a)) continue;
                Body c = otherOf(s2, a);
                // The third square may stand anywhere in the list, so k starts from 0. With a at
                // 0, b at 90 and c at 270, it leads from b to d at 180.
                for (size_t k = 0; k < sq_.size(); ++k) {
                    if (k == i || k == j) continue;
                    const AspectInfo& s3 = *sq_[k];
                    if (!s3.holds(b)) continue;
                    Body d = otherOf(s3, b);
                    if (d == a || d == c) continue;
                    if (someJoins(sq_, c, d) && someJoins(opp_, d, a) && someJoins(opp_, b, c) &&
                        !anyExcluded({a, b, c, d}))
                        add("keresztkvadrat", {a, b, c, d});
                }
            }
        }
    }

    // Aspects hold plain bodies without a house, so the planet is looked up again by glyph. An
    // axis is not among the planets and gives null.
    const PlanetInfo* byGlyph(const std::string& glyph) const {
        for (const auto& p : planets_)
            if (p->glyph == glyph) return p.get();
        return nullptr;
    }

    // Grows a group from one conjunction through the others, taking a planet when it shares the
    // key (house or sign) of the member it is conjunct with. All members therefore share the key
    // of p1.
    template <class Key> void stelliumGroup(const AspectInfo& k, Key&& keyOf) {
        const PlanetInfo* p1 = byGlyph(k.first->glyph);
        const PlanetInfo* p2 = byGlyph(k.second->glyph);
        if (p1 == nullptr || p2 == nullptr) return;
        std::vector<const PlanetInfo*> group{p1};
        if (keyOf(*p1) == keyOf(*p2)) group.push_back(p2);
        for (const AspectInfo* other : conj_) {
            if (other == &k) continue;
            // The loop goes by index because push_back may move the vector's storage, and a planet
            // just added is examined in the same round.
            for (size_t m = 0; m < group.size(); ++m) {
                const PlanetInfo* member = group[m];
                const std::string& g = member->glyph;
                Body o = nullptr;
                if (other->first->glyph == g)
                    o = other->second.get();
                else if (other->second->glyph == g)
                    o = other->first.get();
                if (o == nullptr || excluded(o)) continue;
                const PlanetInfo* op = byGlyph(o->glyph);
                if (op == nullptr) continue;
                if (std::find(group.begin(), group.end(), op) != group.end()) continue;
                if (keyOf(*op) == keyOf(*member)) group.push_back(op);
            }
        }
        // Fewer than three is no stellium. add() still appends conjunct partners without looking
        // at the key, so the reported set can reach into a neighbouring house or sign.
        if (group.size() >= 3) add("stellium", std::vector<Body>(group.begin(), group.end()));
    }

    // Each conjunction serves as a starting point, by house and then by sign; the same group
    // reached again is dropped in add().
    void stelliums() {
        for (const AspectInfo* k : conj_) {
            if (excluded(k->first.get()) || excluded(k->second.get())) continue;
            stelliumGroup(*k, [](const PlanetInfo& p) { return p.house; });
            stelliumGroup(*k, [](const PlanetInfo& p) { return index(angles::toZodiac(p.longitude)); });
        }
    }
};

}  // namespace

std::vector<AspectPattern> getAspectPatterns(const std::vector<AspectInfo>& aspects,
                                             const std::vector<PlanetInfoPtr>& planets) {
    return Finder(aspects, planets).run();
}

}  // namespace nb
