#!/usr/bin/env python3
"""Builds the zone-boundary asset "timezones.db" from the time-zone boundary
polygons as the geo-tz package ships them: a quadtree index (JSON) whose
leaves either name the zones that cover a whole quad or point at a geobuf
message in the ".geo.dat" file holding the zone polygons clipped to that quad.

    build_zones_db.py INDEX_JSON GEO_DAT OUTPUT_DB

Output tables:
  zones(id, name, area)                 zone names of the time-zone database and
                                        the area of each zone's whole outline, km²
  shapes(id, zone_id, rings)            one polygon each; rings as a blob
  shape_boxes (R*Tree)                  bounding box of each shape, same id
  meta(key, value)
A blob is a run of unsigned LEB128 varints: the ring count, then per ring its
point count and, for each point, the zigzag-coded differences of longitude and
latitude from the point before (from 0 for the first point of each ring), in
millionths of a degree; the first ring is the outline, the others are holes. A quad that lies
wholly inside zones becomes a rectangle shape per zone. Where the shapes of
several zones overlap (disputed areas) every one is kept; the lookup chooses
among them by the nearest settlement and, far from any, by the smaller zone
(the area column)."""

import json
import math
import os
import sqlite3
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import geobuf  # noqa: E402

SCALE = 1_000_000
EARTH_RADIUS_KM = 6371.0088


def quad_bounds(quad):
    # The same subdivision the index was made with.
    top, bottom, left, right = 89.9999, -89.9999, -179.9999, 179.9999
    mid_lat = mid_lon = 0.0
    for ch in quad:
        if ch == "a":
            bottom, left = mid_lat, mid_lon
        elif ch == "b":
            bottom, right = mid_lat, mid_lon
        elif ch == "c":
            top, right = mid_lat, mid_lon
        else:
            top, left = mid_lat, mid_lon
        mid_lat = (top + bottom) / 2
        mid_lon = (left + right) / 2
    return left, bottom, right, top


def walk(node, quad, out):
    if isinstance(node, dict) and "pos" in node:
        out.append((quad, node))
    elif isinstance(node, list):
        out.append((quad, node))
    elif isinstance(node, dict):
        for key in sorted(node):
            walk(node[key], quad + key, out)


def _varint(out, n):
    while n >= 0x80:
        out.append((n & 0x7F) | 0x80)
        n >>= 7
    out.append(n)


def _zigzag(n):
    return (n << 1) ^ (n >> 63)


def encode(rings):
    out = bytearray()
    _varint(out, len(rings))
    for ring in rings:
        _varint(out, len(ring))
        px = py = 0
        for x, y in ring:
            _varint(out, _zigzag(x - px))
            _varint(out, _zigzag(y - py))
            px, py = x, y
    return bytes(out)


def ring_area(ring):
    """Area in km² of a ring of (x, y) in millionths of a degree, on the
    sphere: the shoelace formula in the equal-area projection (longitude,
    sine of latitude), exact for edges along meridians and parallels."""
    total = 0.0
    n = len(ring)
    for i in range(n):
        x1, y1 = ring[i - 1]
        x2, y2 = ring[i]
        total += math.radians((x2 - x1) / SCALE) * (math.sin(math.radians(y1 / SCALE)) + math.sin(math.radians(y2 / SCALE)))
    return abs(total) / 2 * EARTH_RADIUS_KM ** 2


def shape_area(rings):
    return max(0.0, ring_area(rings[0]) - sum(ring_area(r) for r in rings[1:]))


def build(index_path, dat_path, output):
    with open(index_path, encoding="utf-8") as f:
        index = json.load(f)
    with open(dat_path, "rb") as f:
        dat = f.read()
    names = index["timezones"]

    tmp = output + ".tmp"
    if os.path.exists(tmp):
        os.remove(tmp)
    db = sqlite3.connect(tmp)
    db.execute("PRAGMA journal_mode = OFF")
    db.execute("PRAGMA synchronous = OFF")
    db.execute("CREATE TABLE zones (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, area REAL NOT NULL DEFAULT 0)")
    db.execute("CREATE TABLE shapes (id INTEGER PRIMARY KEY, zone_id INTEGER NOT NULL, rings BLOB NOT NULL)")
    db.execute("CREATE VIRTUAL TABLE shape_boxes USING rtree(id, min_lon, max_lon, min_lat, max_lat)")
    db.execute("CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT)")

    zone_ids = {}
    zone_areas = {}

    def zone_id(name):
        if name not in zone_ids:
            zone_ids[name] = len(zone_ids) + 1
            db.execute("INSERT INTO zones (id, name) VALUES (?, ?)", (zone_ids[name], name))
        return zone_ids[name]

    leaves = []
    walk(index["lookup"], "", leaves)
    shape_id = 0
    points = 0
    with db:
        for quad, node in leaves:
            if isinstance(node, list):
                l, b, r, t = quad_bounds(quad)
                x0, y0 = int(l * SCALE) - 1, int(b * SCALE) - 1
                x1, y1 = int(r * SCALE) + 1, int(t * SCALE) + 1
                rect = [[(x0, y0), (x1, y0), (x1, y1), (x0, y1)]]
                shapes = [(names[i], rect) for i in node]
            else:
                features, dims, precision = geobuf.decode_features(dat[node["pos"]:node["pos"] + node["len"]])
                if precision != 6:
                    raise SystemExit("unexpected coordinate precision %d in quad %s" % (precision, quad))
                shapes = []
                for feat in features:
                    for poly in geobuf.polygons(feat.geometry, dims):
                        shapes.append((feat.properties["tzid"], poly))
            for name, rings in shapes:
                rings = [r for r in rings if len(r) >= 3]
                if not rings:
                    continue
                shape_id += 1
                xs = [p[0] for p in rings[0]]
                ys = [p[1] for p in rings[0]]
                points += sum(len(r) for r in rings)
                zone_areas[name] = zone_areas.get(name, 0.0) + shape_area(rings)
                db.execute("INSERT INTO shapes (id, zone_id, rings) VALUES (?, ?, ?)",
                           (shape_id, zone_id(name), encode(rings)))
                db.execute("INSERT INTO shape_boxes (id, min_lon, max_lon, min_lat, max_lat) VALUES (?,?,?,?,?)",
                           (shape_id, min(xs) / SCALE, max(xs) / SCALE, min(ys) / SCALE, max(ys) / SCALE))
        # The quads do not overlap, so a zone's pieces add up to its outline.
        db.executemany("UPDATE zones SET area = ? WHERE name = ?",
                       [(round(area, 3), name) for name, area in zone_areas.items()])
        db.executemany("INSERT INTO meta (key, value) VALUES (?, ?)", [
            ("format", "2"),
            ("scale", str(SCALE)),
            ("source", "timezone-boundary-builder polygons as shipped by geo-tz (ODbL)"),
        ])
    db.commit()
    db.execute("VACUUM")
    db.close()
    os.replace(tmp, output)
    print("timezones.db: %d zones, %d shapes, %d points" % (len(zone_ids), shape_id, points))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    build(sys.argv[1], sys.argv[2], sys.argv[3])
