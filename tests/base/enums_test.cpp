// glib's TRUE macro must not break the vocabulary header.
#include <glib.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "calc/ephemeris.h"
#include "models/app.h"
#include "base/enums.h"
#include "base/error.h"
#include "base/texts.h"

using namespace nb;

namespace {

template <StringValuedEnum E> void expectStringRoundTrip() {
    std::set<std::string> seen;
    for (E e : allValues<E>()) {
        EXPECT_EQ(fromValue<E>(value(e)), e) << enumName<E>() << "." << memberName(e);
        EXPECT_TRUE(seen.insert(value(e)).second) << "duplicate value " << value(e);
    }
}

template <IntValuedEnum E> void expectIntRoundTrip() {
    for (E e : allValues<E>()) EXPECT_EQ(fromValue<E>(value(e)), e) << memberName(e);
}

void useLanguage(const char* code) {
    App::language = code;
    Texts::init();
}

}  // namespace

TEST(Enums, GlyphLettersRoundTrip) {
    expectStringRoundTrip<Planet>();
    expectStringRoundTrip<Zodiac>();
    expectStringRoundTrip<Aspect>();
    expectStringRoundTrip<Axes>();
    expectStringRoundTrip<AstroElement>();
    expectStringRoundTrip<ViewMode>();
    expectIntRoundTrip<Cusp>();
    expectIntRoundTrip<AspectDirection>();
    expectIntRoundTrip<LifeEventAspectDirection>();
    expectIntRoundTrip<TimeZoneType>();
    expectIntRoundTrip<MoonNodeType>();
}

TEST(Enums, GlyphLettersInOrder) {
    std::string planets, signs, aspects, axes;
    for (Planet p : allValues<Planet>()) planets += value(p);
    for (Zodiac z : allValues<Zodiac>()) signs += value(z);
    for (Aspect a : allValues<Aspect>()) aspects += value(a);
    for (Axes a : allValues<Axes>()) axes += value(a);
    EXPECT_EQ(planets, "ABCDEFGHIJKL");
    EXPECT_EQ(signs, "abcdefghijkl");
    EXPECT_EQ(aspects, "MNOPRSTVW");
    EXPECT_EQ(axes, "nopq");
    EXPECT_EQ(value(AstroElement::WATER), "water");
    EXPECT_EQ(value(AspectDirection::RECENDING), 1);
    EXPECT_EQ(value(LifeEventAspectDirection::APPROACHING), -1);
    for (TimeZoneType t : allValues<TimeZoneType>()) EXPECT_EQ(value(t), index(t));
}

TEST(Enums, LookUps) {
    EXPECT_EQ(fromValue<Planet>("K"), Planet::MOON_ASC_NODE);
    EXPECT_EQ(fromValue<Aspect>(""), Aspect::NONE);
    EXPECT_EQ(fromValue<Aspect>("W"), Aspect::OPPOSITION);
    EXPECT_EQ(fromValue<ViewMode>("tags"), ViewMode::tags);
    EXPECT_EQ(fromValue<AspectDirection>(-1), AspectDirection::APPROACHING);
    EXPECT_EQ(fromValue<LifeEventAspectDirection>(0), LifeEventAspectDirection::ANY);
    EXPECT_EQ(fromIndex<TimeZoneType>(4), TimeZoneType::MANUAL);
    EXPECT_EQ(index(ConjunctionRule::HOUSE), 2);
    EXPECT_EQ(index(ConjunctionRule::HOUSE_AND_ZODIAC), 1);
}

TEST(Enums, UnknownStoredValueNamesEnumerationAndValue) {
    struct Case {
        std::function<void()> lookUp;
        std::string message;
    };
    const std::vector<Case> cases{
        {[] { fromValue<Planet>("k"); }, "Unknown Planet value: \"k\""},
        {[] { fromValue<Planet>("y"); }, "Unknown Planet value: \"y\""},
        {[] { fromValue<Zodiac>("A"); }, "Unknown Zodiac value: \"A\""},
        {[] { fromValue<Aspect>("Q"); }, "Unknown Aspect value: \"Q\""},
        {[] { fromValue<AstroElement>("Fire"); }, "Unknown AstroElement value: \"Fire\""},
        {[] { fromValue<ViewMode>(""); }, "Unknown ViewMode value: \"\""},
        {[] { fromValue<AspectDirection>(2); }, "Unknown AspectDirection value: 2"},
        {[] { fromValue<LifeEventAspectDirection>(-2); }, "Unknown LifeEventAspectDirection value: -2"},
        {[] { fromValue<TimeZoneType>(5); }, "Unknown TimeZoneType value: 5"},
        {[] { fromIndex<TimeZoneType>(-1); }, "Unknown TimeZoneType index: -1"},
    };
    for (const auto& c : cases) {
        try {
            c.lookUp();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const AppError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(Enums, TextForms) {
    EXPECT_EQ(toString(Planet::PLUTO), "J");
    EXPECT_EQ(toString(Zodiac::PISCES), "l");
    EXPECT_EQ(toString(Aspect::NONE), "");
    EXPECT_EQ(toString(Axes::IC), "q");
    EXPECT_EQ(toString(AstroElement::AIR), "air");
    EXPECT_EQ(toString(ViewMode::list), "list");
    EXPECT_EQ(toString(Cusp::INTERMEDIATE), "1");
    EXPECT_EQ(toString(TimeZoneType::MANUAL), "4");
    EXPECT_EQ(toString(MoonNodeType::TRUE_NODE), "1");
    EXPECT_EQ(toString(DeclinationType::NONE), "");
    EXPECT_EQ(toString(DeclinationType::PARALLEL), "X");
    EXPECT_EQ(toString(DeclinationType::CONTRA_PARALLEL), "Y");
    EXPECT_EQ(toString(AspectLineDesign::DASHED), "dashed");
    EXPECT_EQ(toString(ConjunctionRule::HOUSE), "ConjunctionRule.HOUSE");
    EXPECT_EQ(toString(ChartStartPoint::ARIES), "ChartStartPoint.ARIES");
    EXPECT_EQ(toString(ChartPosition::OUTSIDE), "ChartPosition.OUTSIDE");
    EXPECT_EQ(toString(UnitType::DOUBLE), "UnitType.DOUBLE");
    EXPECT_EQ(toString(SynastryPaintMode::outerInner), "SynastryPaintMode.outerInner");
    EXPECT_EQ(toString(AstrogramType::solarIngress), "AstrogramType.solarIngress");
    EXPECT_EQ(toString(PrimaryDirectionMatchingType::ONLY_DETERMINER),
              "PrimaryDirectionMatchingType.ONLY_DETERMINER");
    EXPECT_EQ(toString(PrimaryCorrectionSearchMode::acceptedOnly),
              "PrimaryCorrectionSearchMode.acceptedOnly");
}

TEST(Enums, AspectLineDesignParseIsCaseSensitive) {
    EXPECT_EQ(parseAspectLineDesign("opacity"), AspectLineDesign::OPACITY);
    EXPECT_EQ(parseAspectLineDesign("dashed"), AspectLineDesign::DASHED);
    EXPECT_EQ(parseAspectLineDesign("Dashed"), std::nullopt);
    EXPECT_EQ(parseAspectLineDesign(""), std::nullopt);
}

TEST(Enums, RulersOfTheSigns) {
    const std::string traditional = "EDCBACDEFGGF";
    for (HouseLord l : allValues<HouseLord>())
        EXPECT_EQ(toString(l), traditional.substr(static_cast<std::size_t>(index(l)), 1));
    EXPECT_EQ(toString(HouseLord::VIRGO), "C");
    EXPECT_EQ(toString(AnalogicalLord::SCORPIO), "J");
    EXPECT_EQ(toString(AnalogicalLord::AQUARIUS), "H");
    EXPECT_EQ(toString(AnalogicalLord::PISCES), "I");
    int withoutCoRuler = 0;
    for (AnalogicalLord l : allValues<AnalogicalLord>()) {
        if (planet(l)) continue;
        ++withoutCoRuler;
        EXPECT_THROW(toString(l), AppError);
    }
    EXPECT_EQ(withoutCoRuler, 9);
}

TEST(Enums, ExactAnglesOfTheAspects) {
    const std::vector<std::pair<Aspect, double>> cases{
        {Aspect::CONJUNCTION, 0}, {Aspect::SEMISEXTILE, 30}, {Aspect::SEMISQUARE, 45},
        {Aspect::SEXTILE, 60},    {Aspect::SQUARE, 90},      {Aspect::TRINE, 120},
        {Aspect::SESQUISQUARE, 135}, {Aspect::QUINCUNX, 150}, {Aspect::OPPOSITION, 180}};
    for (auto [aspect, angle] : cases) EXPECT_EQ(exactAngle(aspect), angle) << memberName(aspect);
    EXPECT_EQ(exactAngle(Aspect::NONE), std::nullopt);
}

TEST(Enums, EphemerisBodyNumbers) {
    for (Planet p : allValues<Planet>()) {
        if (p == Planet::MOON_ASC_NODE) continue;
        int expected = p == Planet::MOON_DESC_NODE ? 11 : index(p);
        EXPECT_EQ(toSwephPlanet(p, MoonNodeType::MEAN), expected);
        EXPECT_EQ(toSwephPlanet(p, MoonNodeType::TRUE_NODE), expected);
    }
    EXPECT_EQ(toSwephPlanet(Planet::MOON_ASC_NODE, MoonNodeType::MEAN), 10);
    EXPECT_EQ(toSwephPlanet(Planet::MOON_ASC_NODE, MoonNodeType::TRUE_NODE), 11);
}

TEST(Enums, EphemerisBodyNumbersFollowTheLiveSettings) {
    const MoonNodeType saved = App::settings.moonNodeType;
    App::settings.moonNodeType = MoonNodeType::MEAN;
    EXPECT_EQ(toSwephPlanet(Planet::MOON_ASC_NODE), 10);
    EXPECT_EQ(toSwephPlanet(Planet::MOON_DESC_NODE), 11);
    App::settings.moonNodeType = MoonNodeType::TRUE_NODE;
    EXPECT_EQ(toSwephPlanet(Planet::MOON_ASC_NODE), 11);
    EXPECT_EQ(toSwephPlanet(Planet::MOON_DESC_NODE), 11);
    EXPECT_EQ(toSwephPlanet(Planet::SUN), 0);
    // Another thread reads its own settings.
    int seenByWorker = -1;
    std::thread worker([&] { seenByWorker = toSwephPlanet(Planet::MOON_ASC_NODE); });
    worker.join();
    EXPECT_EQ(seenByWorker, 10);
    App::settings.moonNodeType = saved;
}

TEST(Enums, LocalisedDirectionTexts) {
    useLanguage("hu");
    EXPECT_EQ(toString(AspectDirection::APPROACHING), "Közeledő");
    EXPECT_EQ(toString(AspectDirection::EXACT), "Egzakt");
    EXPECT_EQ(toString(AspectDirection::RECENDING), "Távolodó");
    EXPECT_EQ(toString(LifeEventAspectDirection::ANY), "Bármilyen");
    EXPECT_EQ(lifeEventAspectDirectionText(7), "Távolodó");
    useLanguage("en");
    EXPECT_EQ(toString(AspectDirection::EXACT), "Exact");
    EXPECT_EQ(toString(AspectDirection::RECENDING), "Receding");
    EXPECT_EQ(toString(LifeEventAspectDirection::ANY), "Any");
    EXPECT_EQ(toString(LifeEventAspectDirection::RECEDING), "Receding");
    EXPECT_EQ(aspectDirectionText(5), "");
    EXPECT_EQ(lifeEventAspectDirectionText(5), "Receding");
}

TEST(Enums, SignAnalogies) {
    ASSERT_EQ(signAnalogies().size(), 12u);
    for (Zodiac z : allValues<Zodiac>()) {
        const SignAnalogy& row = toAnalogies(z);
        EXPECT_EQ(row.sign, z);
        EXPECT_EQ(row.house, index(z) + 1);
        ASSERT_FALSE(row.rulers.empty());
        EXPECT_EQ(row.rulers.front(), getLord(z));
        EXPECT_EQ(houseLordFromZodiac(z), getLord(z));
    }
    EXPECT_EQ(toAnalogies(Zodiac::SCORPIO).rulers, (std::vector<Planet>{Planet::MARS, Planet::PLUTO}));
    EXPECT_EQ(toAnalogies(Zodiac::AQUARIUS).rulers,
              (std::vector<Planet>{Planet::SATURN, Planet::URANUS}));
    EXPECT_EQ(toAnalogies(Zodiac::PISCES).rulers,
              (std::vector<Planet>{Planet::JUPITER, Planet::NEPTUNE}));
    EXPECT_EQ(toAnalogies(Zodiac::LEO).rulers, (std::vector<Planet>{Planet::SUN}));
    EXPECT_EQ(getAnalogicalLord(Zodiac::ARIES), std::nullopt);
    EXPECT_EQ(analogicalLordFromZodiac(Zodiac::PISCES), Planet::NEPTUNE);
}
