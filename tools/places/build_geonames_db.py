#!/usr/bin/env python3
"""Builds the place database "geonames.db" from the GeoNames settlements of at
least 1000 inhabitants (tab-separated "cities1000" dump) and a country table
(name and capital per ISO 3166-1 alpha-2 code).

    build_geonames_db.py CITIES1000_TXT COUNTRIES_JSON OUTPUT_DB

The output is written to a temporary name and renamed into place."""

import json
import os
import sqlite3
import sys
import unicodedata

# The layout of the tables the program reads; the program replaces an
# installed copy whose "meta" rows differ from those of its asset.
FORMAT = "3"

# Letters that have no decomposition but a plain form everybody types.
PLAIN_LETTERS = {
    "ł": "l", "ø": "o", "đ": "d", "ð": "d", "ß": "ss", "æ": "ae", "œ": "oe",
    "ı": "i", "þ": "th", "ħ": "h", "ŧ": "t", "ŀ": "l",
}


def fold(text):
    """The search form of a name: each character decomposed (compatibility
    decomposition), its non-spacing marks dropped, the rest in lower case,
    the few undecomposable letters above in their plain form. The program's
    PlaceSearch::fold does exactly this, character by character."""
    out = []
    for ch in text:
        for d in unicodedata.normalize("NFKD", ch):
            if unicodedata.category(d) == "Mn":
                continue
            d = d.lower()
            out.append(PLAIN_LETTERS.get(d, d))
    return "".join(out)

# Columns of the GeoNames dump, in file order.
FIELDS = [
    "id", "name", "asciiname", "alternatenames", "latitude", "longitude",
    "feature_class", "feature_code", "country_code", "cc2", "admin1", "admin2",
    "admin3", "admin4", "population", "elevation", "dem", "timezone",
    "modified",
]

SCHEMA = [
    """CREATE TABLE geonames (
        id INTEGER PRIMARY KEY,
        name TEXT NOT NULL,
        ascii_name TEXT,
        admin_code TEXT,
        country_code TEXT NOT NULL,
        latitude REAL NOT NULL,
        longitude REAL NOT NULL,
        timezone TEXT,
        population INTEGER NOT NULL DEFAULT 0,
        feature_class TEXT NOT NULL,
        feature_code TEXT)""",
    """CREATE TABLE geonames_alternates (
        geoname_id INTEGER NOT NULL,
        name TEXT NOT NULL)""",
    """CREATE TABLE geonames_admincodes (
        admin_code TEXT PRIMARY KEY,
        name TEXT)""",
    # The country's English name and its Hungarian one (world-countries'
    # "hun" translation; none where it has none): a picked place takes the
    # name of the interface language.
    """CREATE TABLE geonames_countries (
        country_code TEXT PRIMARY KEY,
        name TEXT NOT NULL,
        capital TEXT,
        name_hu TEXT)""",
    """CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT)""",
    # Settlements with a zone by position, for the nearest settlement of a
    # point: each is a box of one point, same id as in geonames.
    """CREATE VIRTUAL TABLE geonames_points USING rtree(id, min_lat, max_lat, min_lon, max_lon)""",
    # The place search. Every name of a populated place (main and other
    # names) once per place, by its folded form; `rank` is the entry's place
    # in the order of the suggestions, `id` the place shown (the most
    # populous of the places that share a name, area and country).
    """CREATE TABLE geonames_search (
        key TEXT NOT NULL,
        rank INTEGER NOT NULL,
        id INTEGER NOT NULL,
        country_code TEXT NOT NULL,
        PRIMARY KEY (key, rank, id)) WITHOUT ROWID""",
    # The best places of every folded prefix that too many names share for a
    # quick range search (the empty one, one or two letters), best first.
    """CREATE TABLE geonames_search_top (
        prefix TEXT NOT NULL,
        rank INTEGER NOT NULL,
        id INTEGER NOT NULL,
        PRIMARY KEY (prefix, rank)) WITHOUT ROWID""",
    # Folded country names in English and in Hungarian, for the country part
    # of a search ("Győr, Magyar").
    """CREATE TABLE geonames_country_keys (
        key TEXT NOT NULL,
        country_code TEXT NOT NULL,
        PRIMARY KEY (key, country_code)) WITHOUT ROWID""",
]

# A prefix shared by at least this many names gets its best places stored.
HEAVY_PREFIX = 1500
# Places stored for a heavy prefix: one page of suggestions.
TOP_PLACES = 10

# The place search matches name prefixes with LIKE, which ignores ASCII case:
# only an index in the NOCASE collation serves it. The nearest-place query
# narrows by a latitude band first.
INDEXES = [
    "CREATE INDEX geonames_name_idx ON geonames (name COLLATE NOCASE)",
    "CREATE INDEX geonames_latitude_idx ON geonames (latitude)",
    "CREATE INDEX geonames_country_idx ON geonames (country_code)",
    "CREATE INDEX geonames_alternates_name_idx ON geonames_alternates (name COLLATE NOCASE, geoname_id)",
    "CREATE INDEX geonames_alternates_geoname_idx ON geonames_alternates (geoname_id)",
    "CREATE INDEX geonames_countries_name_idx ON geonames_countries (name COLLATE NOCASE)",
]


def read_places(path):
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line:
                continue
            parts = line.split("\t")
            if len(parts) != len(FIELDS):
                raise SystemExit("%s:%d: %d fields, expected %d" % (path, lineno, len(parts), len(FIELDS)))
            yield dict(zip(FIELDS, parts))


def read_countries(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    out = {}
    for c in data:
        code = c.get("cca2")
        if not code:
            continue
        capitals = c.get("capital") or []
        hungarian = ((c.get("translations") or {}).get("hun") or {}).get("common")
        out[code] = (c["name"]["common"], capitals[0] if capitals else None, hungarian)
    return out


def build_search(db, countries):
    """Fills the search tables. The order of the suggestions: matches of the
    main name before matches of another name (a suggestion shows the main
    name, so "B" must not list Warsaw through one of its foreign names);
    within each, a country's capital first, then Hungarian places, then the
    other countries by descending country code; then shorter names first, by
    name, by country name, by descending population and by id."""
    places = db.execute(
        "SELECT g.id, g.name, g.country_code, g.population, a.name FROM geonames g "
        "LEFT JOIN geonames_admincodes a ON a.admin_code = g.admin_code WHERE g.feature_class = 'P'").fetchall()
    # Places that repeat a name, area and country show as one (a suggestion
    # shows no more than these): the most populous (then the lowest id)
    # stands for them.
    groups = {}
    for gid, name, cc, population, admin in places:
        key = (name, admin, cc)
        best = groups.get(key)
        if best is None or (-population, gid) < (-best[1], best[0]):
            groups[key] = (gid, population)
    shown = {gid: groups[(name, admin, cc)][0] for gid, name, cc, population, admin in places}

    def order(gid, name, cc, population, is_alt):
        country, capital = countries.get(cc, (cc, None, None))[:2]
        return (is_alt, 0 if capital == name else 1, 0 if cc == "HU" else 1, [-ord(ch) for ch in cc],
                len(name), name, country, -population, gid)

    info = {gid: (name, cc, population) for gid, name, cc, population, admin in places}
    tuples = []
    for gid in set(shown.values()):
        name, cc, population = info[gid]
        tuples.append(order(gid, name, cc, population, 0) + (gid, 0))
        tuples.append(order(gid, name, cc, population, 1) + (gid, 1))
    tuples.sort()
    rank = {(t[-2], t[-1]): i for i, t in enumerate(tuples)}

    entries = {}  # (key, shown id) -> rank
    def add(key, gid, is_alt):
        r = rank[(gid, is_alt)]
        if entries.get((key, gid), r + 1) > r:
            entries[(key, gid)] = r
    for gid, name, cc, population, admin in places:
        add(fold(name), shown[gid], 0)
    for gid, alt in db.execute(
            "SELECT a.geoname_id, a.name FROM geonames_alternates a JOIN geonames g ON g.id = a.geoname_id "
            "WHERE g.feature_class = 'P'"):
        add(fold(alt), shown[gid], 1)
    db.executemany("INSERT INTO geonames_search (key, rank, id, country_code) VALUES (?, ?, ?, ?)",
                   ((key, r, gid, info[gid][1]) for (key, gid), r in entries.items()))

    # Heavy prefixes and their best places.
    counts = {}
    for key, gid in entries:
        for n in range(0, len(key) + 1):
            p = key[:n]
            counts[p] = counts.get(p, 0) + 1
    heavy = {p for p, c in counts.items() if c >= HEAVY_PREFIX}
    top = {p: [] for p in heavy}
    for (key, gid), r in sorted(entries.items(), key=lambda e: e[1]):
        for n in range(0, len(key) + 1):
            best = top.get(key[:n])
            if best is not None and len(best) < TOP_PLACES and all(g != gid for g, _ in best):
                best.append((gid, r))
    db.executemany("INSERT INTO geonames_search_top (prefix, rank, id) VALUES (?, ?, ?)",
                   ((p, r, gid) for p, best in top.items() for gid, r in best))
    return len(entries), len(heavy)


def build(cities_path, countries_path, output):
    tmp = output + ".tmp"
    if os.path.exists(tmp):
        os.remove(tmp)
    db = sqlite3.connect(tmp)
    db.execute("PRAGMA journal_mode = OFF")
    db.execute("PRAGMA synchronous = OFF")
    for stmt in SCHEMA:
        db.execute(stmt)

    countries = read_countries(countries_path)
    used_countries = set()
    places = 0
    alternates = 0
    with db:
        for p in read_places(cities_path):
            gid = int(p["id"])
            name = p["name"].strip()
            cc = p["country_code"].strip().upper()
            used_countries.add(cc)
            admin = (cc + "." + p["admin1"]) if p["admin1"] else None
            db.execute(
                "INSERT INTO geonames (id, name, ascii_name, admin_code, country_code, latitude, "
                "longitude, timezone, population, feature_class, feature_code) "
                "VALUES (?,?,?,?,?,?,?,?,?,?,?)",
                (gid, name, p["asciiname"] or None, admin, cc, float(p["latitude"]),
                 float(p["longitude"]), p["timezone"] or None, int(p["population"] or 0),
                 p["feature_class"], p["feature_code"] or None))
            places += 1
            # Other names of the place: every spelling once (case aside), the
            # plain-letter form among them, the main name itself left out, and
            # no romanisations written all in small letters (syllable-by-
            # syllable transcriptions such as "bu da pei si" that nobody types).
            seen = {name.casefold()}
            names = [p["asciiname"]] + p["alternatenames"].split(",")
            for alt in names:
                alt = alt.strip()
                key = alt.casefold()
                if not alt or key in seen or (alt.isascii() and alt == alt.lower()):
                    continue
                seen.add(key)
                db.execute("INSERT INTO geonames_alternates (geoname_id, name) VALUES (?, ?)", (gid, alt))
                alternates += 1
        db.execute("INSERT INTO geonames_points (id, min_lat, max_lat, min_lon, max_lon) "
                   "SELECT id, latitude, latitude, longitude, longitude FROM geonames "
                   "WHERE feature_class = 'P' AND timezone IS NOT NULL AND timezone <> ''")
        for cc in sorted(used_countries | set(countries)):
            name, capital, hungarian = countries.get(cc, (cc, None, None))
            db.execute("INSERT INTO geonames_countries (country_code, name, capital, name_hu) VALUES (?,?,?,?)",
                       (cc, name, capital, hungarian))
            for n in {fold(name), fold(hungarian or name)}:
                db.execute("INSERT INTO geonames_country_keys (key, country_code) VALUES (?, ?)", (n, cc))
        entries, heavy = build_search(db, countries)
        db.executemany("INSERT INTO meta (key, value) VALUES (?, ?)", [
            ("format", FORMAT),
            ("places", str(places)),
            ("alternates", str(alternates)),
            ("search_names", str(entries)),
            ("sources", "GeoNames cities1000 (geonames.org, CC BY); world-countries (ODbL)"),
        ])
    for stmt in INDEXES:
        db.execute(stmt)
    db.execute("ANALYZE")
    db.commit()
    db.execute("VACUUM")
    db.close()
    os.replace(tmp, output)
    print("geonames.db: %d places, %d other names, %d countries" % (places, alternates, len(used_countries | set(countries))))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    build(sys.argv[1], sys.argv[2], sys.argv[3])
