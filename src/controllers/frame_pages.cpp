/*
 * Keeps the fixed list of frame ids apart from one program-wide map of the factories that make
 * their pages. registerPage() has to run for an id before make() can give a page for it; until
 * then make() returns null and raises no error.
 */
#include "controllers/frame_pages.h"

#include <algorithm>
#include <map>

#include "base/error.h"

namespace nb {
namespace {

// std::less<> lets find() take a string_view without building a string first.
std::map<std::string, FramePages::Factory, std::less<>>& factories() {
    static std::map<std::string, FramePages::Factory, std::less<>> instance;
    return instance;
}

}  // namespace

const std::vector<std::string>& FramePages::ids() {
    static const std::vector<std::string> list = {
        FrameIds::TRANSITS,           FrameIds::ROYAL_TRANSIT,       FrameIds::REVOLUTIONS,
        FrameIds::ASPECT_PATTERNS,    FrameIds::PRIMARY_DIRECTIONS,  FrameIds::TERTIARY_DIRECTIONS,
        FrameIds::SOLAR_INGRESS,      FrameIds::PRIMARY_CORRECTION,  FrameIds::SYNODIC_LUNATIONS,
        FrameIds::PERSONARS,          FrameIds::MUNDANE_CORRECTION,
    };
    return list;
}

bool FramePages::isKnown(std::string_view id) {
    const auto& list = ids();
    // The notebook is known but absent from ids(), so a menu built from that list does not offer
    // it.
    return id == FrameIds::NOTEBOOK || std::find(list.begin(), list.end(), id) != list.end();
}

bool FramePages::takesStartTime(std::string_view id) {
    return id == FrameIds::TRANSITS || id == FrameIds::ROYAL_TRANSIT;
}

void FramePages::registerPage(const std::string& id, Factory factory) {
    if (!isKnown(id)) throw AppError("No result page has the frame id \"" + id + "\"");
    // An empty std::function would otherwise throw only later, when make() calls it.
    if (!factory) throw AppError("The result page \"" + id + "\" needs a factory");
    factories()[id] = std::move(factory);
}

bool FramePages::isRegistered(std::string_view id) { return factories().find(id) != factories().end(); }

FramePagePtr FramePages::make(std::string_view id, const std::optional<DateTime>& start) {
    auto it = factories().find(id);
    if (it == factories().end()) return nullptr;
    return it->second(takesStartTime(id) ? start : std::nullopt);
}

void FramePages::resetForTests() { factories().clear(); }

}  // namespace nb
