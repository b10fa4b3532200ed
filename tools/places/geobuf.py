"""A small reader for geobuf, the protocol-buffer encoding of GeoJSON that the
zone boundary data is shipped in. Only what the boundary data uses is read:
feature collections of features with string properties and (multi)polygon
geometries."""

from typing import List, Tuple


class _Reader:
    __slots__ = ("buf", "pos", "end")

    def __init__(self, buf: bytes, pos: int = 0, end: int = -1):
        self.buf = buf
        self.pos = pos
        self.end = len(buf) if end < 0 else end

    def more(self) -> bool:
        return self.pos < self.end

    def varint(self) -> int:
        result = 0
        shift = 0
        buf = self.buf
        while True:
            b = buf[self.pos]
            self.pos += 1
            result |= (b & 0x7F) << shift
            if b < 0x80:
                return result
            shift += 7

    def key(self) -> Tuple[int, int]:
        k = self.varint()
        return k >> 3, k & 7

    def sub(self) -> "_Reader":
        n = self.varint()
        r = _Reader(self.buf, self.pos, self.pos + n)
        self.pos += n
        return r

    def string(self) -> str:
        n = self.varint()
        s = self.buf[self.pos:self.pos + n].decode("utf-8")
        self.pos += n
        return s

    def skip(self, wire: int) -> None:
        if wire == 0:
            self.varint()
        elif wire == 1:
            self.pos += 8
        elif wire == 2:
            self.pos += self.varint()
        elif wire == 5:
            self.pos += 4
        else:
            raise ValueError("unsupported protocol-buffer wire type %d" % wire)

    def packed_varints(self) -> List[int]:
        r = self.sub()
        out = []
        while r.more():
            out.append(r.varint())
        return out


def _zigzag(n: int) -> int:
    return (n >> 1) ^ -(n & 1)


class Geometry:
    def __init__(self):
        self.type = 0
        self.lengths: List[int] = []
        self.coords: List[int] = []
        self.geometries: List["Geometry"] = []


class Feature:
    def __init__(self):
        self.geometry: Geometry = None
        self.properties = {}


POLYGON = 4
MULTIPOLYGON = 5


def _read_value(r: _Reader):
    value = None
    while r.more():
        field, wire = r.key()
        if field == 1 or field == 6:
            value = r.string()
        elif field == 3:
            value = r.varint()
        elif field == 4:
            value = -r.varint()
        elif field == 5:
            value = bool(r.varint())
        else:
            r.skip(wire)
    return value


def _read_geometry(r: _Reader) -> Geometry:
    g = Geometry()
    while r.more():
        field, wire = r.key()
        if field == 1:
            g.type = r.varint()
        elif field == 2:
            g.lengths = r.packed_varints()
        elif field == 3:
            g.coords = [_zigzag(v) for v in r.packed_varints()]
        elif field == 4:
            g.geometries.append(_read_geometry(r.sub()))
        else:
            r.skip(wire)
    return g


def _read_feature(r: _Reader, keys: List[str]) -> Feature:
    f = Feature()
    values = []
    props = []
    while r.more():
        field, wire = r.key()
        if field == 1:
            f.geometry = _read_geometry(r.sub())
        elif field == 13:
            values.append(_read_value(r.sub()))
        elif field == 14:
            props = r.packed_varints()
        else:
            r.skip(wire)
    for i in range(0, len(props) - 1, 2):
        f.properties[keys[props[i]]] = values[props[i + 1]]
    return f


def decode_features(buf: bytes):
    """The features of one geobuf message, with the decoding precision.
    Returns (features, dimensions, precision)."""
    r = _Reader(buf)
    keys: List[str] = []
    dims = 2
    precision = 6
    features: List[Feature] = []
    while r.more():
        field, wire = r.key()
        if field == 1:
            keys.append(r.string())
        elif field == 2:
            dims = r.varint()
        elif field == 3:
            precision = r.varint()
        elif field == 4:
            fc = r.sub()
            while fc.more():
                f2, w2 = fc.key()
                if f2 == 1:
                    features.append(fc.sub())  # decoded once keys are known
                else:
                    fc.skip(w2)
        elif field == 5:
            features.append(r.sub())
        else:
            r.skip(wire)
    return [_read_feature(fr, keys) for fr in features], dims, precision


def _ring(coords: List[int], start: int, end: int, dims: int) -> List[Tuple[int, int]]:
    # Each ring is delta-encoded from zero; the closing point is left out.
    pts = []
    x = y = 0
    for i in range(start, end, dims):
        x += coords[i]
        y += coords[i + 1]
        pts.append((x, y))
    return pts


def polygons(g: Geometry, dims: int) -> List[List[List[Tuple[int, int]]]]:
    """The polygons of a (multi)polygon geometry as lists of rings of points in
    scaled integer units (multiply by 10**-precision for degrees); the first
    ring of each polygon is its outline, the others its holes."""
    c = g.coords
    if g.type == POLYGON:
        if not g.lengths:
            return [[_ring(c, 0, len(c), dims)]]
        rings = []
        end = 0
        for n in g.lengths:
            start, end = end, end + n * dims
            rings.append(_ring(c, start, end, dims))
        return [rings]
    if g.type == MULTIPOLYGON:
        if not g.lengths:
            return [[_ring(c, 0, len(c), dims)]]
        out = []
        j = 1
        end = 0
        for _ in range(g.lengths[0]):
            nrings = g.lengths[j]
            j += 1
            rings = []
            for _ in range(nrings):
                start, end = end, end + g.lengths[j] * dims
                j += 1
                rings.append(_ring(c, start, end, dims))
            out.append(rings)
        return out
    if g.type == 6:  # geometry collection
        out = []
        for sub in g.geometries:
            out.extend(polygons(sub, dims))
        return out
    return []
