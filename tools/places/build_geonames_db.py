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
    """CREATE TABLE geonames_countries (
        country_code TEXT PRIMARY KEY,
        name TEXT NOT NULL,
        capital TEXT)""",
    """CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT)""",
    # Settlements with a zone by position, for the nearest settlement of a
    # point: each is a box of one point, same id as in geonames.
    """CREATE VIRTUAL TABLE geonames_points USING rtree(id, min_lat, max_lat, min_lon, max_lon)""",
]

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
        out[code] = (c["name"]["common"], capitals[0] if capitals else None)
    return out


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
            name, capital = countries.get(cc, (cc, None))
            db.execute("INSERT INTO geonames_countries (country_code, name, capital) VALUES (?,?,?)",
                       (cc, name, capital))
        db.executemany("INSERT INTO meta (key, value) VALUES (?, ?)", [
            ("places", str(places)),
            ("alternates", str(alternates)),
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
