/*
 * Builds, copies and serialises a birth chart record. The constructor takes its optional parts
 * from one argument record, and copyWith goes back through that constructor, so what the
 * constructor sets up also holds for copies. The JSON text is simply the dumped map.
 */
#include "models/radix_horoscope.h"

namespace nb {

// The argument record is taken by value so that its strings and lists can be moved out, each once.
// The given moment is stored twice, as the current and as the original one.
RadixHoroscope::RadixHoroscope(DateTime dateTime_, RadixHoroscopeArgs args)
    : Horoscope(std::move(args.name), std::move(args.type), args.isModified),
      id(args.id),
      remoteId(args.remoteId),
      created(args.created),
      lastOpened(args.lastOpened),
      lastModified(args.lastModified),
      genderId(args.genderId),
      description(std::move(args.description)),
      note(std::move(args.note)),
      location(std::move(args.location)),
      dateTime(dateTime_),
      _originalDateTime(dateTime_),
      houseSystem(args.houseSystem),
      timeZoneType(args.timeZoneType),
      calendarType(args.calendarType),
      result(std::move(args.result)),
      tags(std::move(args.tags)),
      lifeEvents(std::move(args.lifeEvents)) {}

RadixHoroscopePtr RadixHoroscope::copyWith() const {
    // The copy starts unmodified, and through the constructor its original moment is this chart's
    // current one. The named fields must follow their order of declaration, and a field left out
    // would silently take its default.
    auto copy = std::make_shared<RadixHoroscope>(
        dateTime, RadixHoroscopeArgs{
                      .calendarType = calendarType,
                      .created = created,
                      .description = description,
                      .genderId = genderId,
                      .houseSystem = houseSystem,
                      .id = id,
                      .isModified = false,
                      .lastModified = lastModified,
                      .lastOpened = lastOpened,
                      .lifeEvents = lifeEvents,
                      .location = location.copyWith(),
                      .name = name,
                      .note = note,
                      .remoteId = remoteId,
                      .result = result ? result->copyWith() : nullptr,
                      .tags = tags,
                      .timeZoneType = timeZoneType,
                      .type = type,
                  });
    // Not part of the argument record, so it has to be carried over separately.
    copy->unreadLifeEvents = unreadLifeEvents;
    return copy;
}

// Absent ids and times are written as null, so their keys are always there. The description, the
// note and the calculated result are not part of the map.
Json RadixHoroscope::toMap() const {
    auto optTime = [](const std::optional<DateTime>& t) -> Json {
        return t ? Json(t->toIso8601String()) : Json(nullptr);
    };
    Json events = Json::array();
    for (const auto& e : lifeEvents) events.push_back(e.toMap());
    Json m = Json::object();
    m["id"] = id ? Json(*id) : Json(nullptr);
    m["remoteId"] = remoteId ? Json(*remoteId) : Json(nullptr);
    m["name"] = name;
    m["genderId"] = genderId;
    m["location"] = location.toMap();
    m["createdOn"] = optTime(created);
    m["modifiedOn"] = optTime(lastModified);
    m["lastOpenedOn"] = optTime(lastOpened);
    m["dateTime"] = dateTime.toIso8601String();
    m["type"] = type;
    m["houseSystem"] = houseSystem;
    m["timeZoneType"] = value(timeZoneType);
    m["calendarType"] = calendarType;
    m["lifeEvents"] = std::move(events);
    m["tags"] = tags;
    return m;
}

std::string RadixHoroscope::toJson() const { return toMap().dump(); }

}  // namespace nb
