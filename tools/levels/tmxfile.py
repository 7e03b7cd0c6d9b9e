"""Reading and writing the TMX subset the game loads: orthogonal maps, inline or external tile sets,
base64 tile layers (plain, zlib or gzip) and object groups of integer rectangles.

The reader is strict where the game's reader is lenient, and reports every problem as a
(rule, message) pair instead of stopping at the first one.
"""

import base64
import binascii
import gzip
import os
import re
import struct
import xml.etree.ElementTree as ET
import zlib

GID_MASK = 0x1FFFFFFF
INTEGER = re.compile(r"^-?[0-9]+$")


class Tileset:
    def __init__(self):
        self.name = ""
        self.firstgid = 0
        self.tilewidth = self.tileheight = 0
        self.spacing = self.margin = 0
        self.image = ""
        self.image_path = ""
        self.image_size = None
        self.tilecount = 0

    def columns(self):
        w = self.image_size[0] if self.image_size else 0
        return int((w - 2 * self.margin + self.spacing) / (self.tilewidth + self.spacing)) if self.tilewidth else 0

    def rows(self):
        h = self.image_size[1] if self.image_size else 0
        return int((h - 2 * self.margin + self.spacing) / (self.tileheight + self.spacing)) if self.tileheight else 0

    def rect_for_gid(self, gid):
        """Pixel rectangle of a tile in the image, counted as the engine's reader does."""
        g = (gid & GID_MASK) - self.firstgid
        cols = self.columns()
        x = (g % cols) * (self.tilewidth + self.spacing) + self.margin
        y = (g // cols) * (self.tileheight + self.spacing) + self.margin
        return x, y, self.tilewidth, self.tileheight


class Layer:
    def __init__(self):
        self.name = ""
        self.width = self.height = 0
        self.encoding = ""
        self.compression = ""
        self.gids = None
        self.visible = True


class MapObject:
    def __init__(self, group, attrs):
        self.group = group
        self.attrs = attrs
        self.name = attrs.get("name", "")
        self.x = self.y = self.width = self.height = 0
        self.shape = ""


class TmxMap:
    def __init__(self, path):
        self.path = path
        self.orientation = ""
        self.width = self.height = 0
        self.tilewidth = self.tileheight = 0
        self.tilesets = []
        self.layers = []
        self.groups = {}  # name -> list of MapObject, in file order
        self.group_order = []
        self.group_offsets = {}

    @property
    def pixel_width(self):
        return self.width * self.tilewidth

    @property
    def pixel_height(self):
        return self.height * self.tileheight


def _int_attr(elem, name, errors, where, default=None):
    text = elem.get(name)
    if text is None:
        if default is None:
            errors.append(("xml", "%s: missing attribute %s" % (where, name)))
            return 0
        return default
    if not INTEGER.match(text.strip()):
        errors.append(("xml", "%s: attribute %s=%r is not an integer" % (where, name, text)))
        return 0
    return int(text)


def _image_size(path):
    """Width and height of a PNG from its header, without decoding it."""
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def _read_tileset(elem, base_dir, errors, firstgid):
    ts = Tileset()
    ts.firstgid = firstgid
    ts.name = elem.get("name", "")
    where = "tileset %r" % ts.name
    ts.tilewidth = _int_attr(elem, "tilewidth", errors, where)
    ts.tileheight = _int_attr(elem, "tileheight", errors, where)
    ts.spacing = _int_attr(elem, "spacing", errors, where, 0)
    ts.margin = _int_attr(elem, "margin", errors, where, 0)
    image = elem.find("image")
    if image is None or not image.get("source"):
        errors.append(("tileset", "%s has no image" % where))
        return ts
    ts.image = image.get("source")
    ts.image_path = os.path.normpath(os.path.join(base_dir, ts.image))
    if not os.path.isfile(ts.image_path):
        errors.append(("files", "%s: image %s not found" % (where, ts.image)))
        return ts
    ts.image_size = _image_size(ts.image_path)
    if ts.image_size is None:
        errors.append(("tileset", "%s: image %s is not a PNG" % (where, ts.image)))
        return ts
    if ts.tilewidth <= 0 or ts.tileheight <= 0:
        errors.append(("tileset", "%s: tile size must be positive" % where))
        return ts
    ts.tilecount = ts.columns() * ts.rows()
    if ts.tilecount <= 0:
        errors.append(("tileset", "%s: image %s holds no whole tile" % (where, ts.image)))
    declared = elem.get("tilecount")
    if declared is not None and INTEGER.match(declared) and int(declared) > ts.tilecount:
        errors.append(("tileset", "%s declares %s tiles, the image holds %d" % (where, declared, ts.tilecount)))
    return ts


def _decode_layer(layer, data, errors):
    where = "layer %r" % layer.name
    layer.encoding = data.get("encoding", "")
    layer.compression = data.get("compression", "")
    if layer.encoding != "base64":
        errors.append(("encoding", "%s: encoding %r is not read by the game (base64 only)" %
                       (where, layer.encoding or "xml")))
        return
    if layer.compression not in ("", "zlib", "gzip"):
        errors.append(("encoding", "%s: unknown compression %r" % (where, layer.compression)))
        return
    text = "".join((data.text or "").split())
    try:
        raw = base64.b64decode(text, validate=True)
    except (binascii.Error, ValueError) as e:
        errors.append(("encoding", "%s: bad base64 (%s)" % (where, e)))
        return
    try:
        if layer.compression == "zlib":
            raw = zlib.decompress(raw)
        elif layer.compression == "gzip":
            raw = gzip.decompress(raw)
    except (zlib.error, OSError, EOFError) as e:
        errors.append(("encoding", "%s: cannot inflate %s data (%s)" % (where, layer.compression, e)))
        return
    want = layer.width * layer.height * 4
    if len(raw) != want:
        errors.append(("data-length", "%s: %d bytes of tile data, %d x %d cells need %d" %
                       (where, len(raw), layer.width, layer.height, want)))
        return
    layer.gids = list(struct.unpack("<%dI" % (layer.width * layer.height), raw))


def read_tmx(path):
    """Parses a map file; returns (TmxMap or None, [(rule, message)])."""
    errors = []
    try:
        root = ET.parse(path).getroot()
    except (ET.ParseError, OSError) as e:
        return None, [("xml", "cannot read %s: %s" % (os.path.basename(path), e))]
    if root.tag != "map":
        return None, [("xml", "root element is <%s>, not <map>" % root.tag)]
    m = TmxMap(path)
    base_dir = os.path.dirname(path)
    m.orientation = root.get("orientation", "")
    m.width = _int_attr(root, "width", errors, "map")
    m.height = _int_attr(root, "height", errors, "map")
    m.tilewidth = _int_attr(root, "tilewidth", errors, "map")
    m.tileheight = _int_attr(root, "tileheight", errors, "map")
    for elem in root:
        if elem.tag == "tileset":
            firstgid = _int_attr(elem, "firstgid", errors, "tileset")
            source = elem.get("source")
            if source:
                ts_path = os.path.normpath(os.path.join(base_dir, source))
                try:
                    ts_root = ET.parse(ts_path).getroot()
                except (ET.ParseError, OSError) as e:
                    errors.append(("files", "tileset file %s: %s" % (source, e)))
                    continue
                if ts_root.get("source"):
                    errors.append(("tileset", "tileset file %s names another tileset file" % source))
                    continue
                # The game resolves the image against the map's folder, not the tileset file's.
                m.tilesets.append(_read_tileset(ts_root, base_dir, errors, firstgid))
            else:
                m.tilesets.append(_read_tileset(elem, base_dir, errors, firstgid))
        elif elem.tag == "layer":
            layer = Layer()
            layer.name = elem.get("name", "")
            layer.width = _int_attr(elem, "width", errors, "layer %r" % layer.name)
            layer.height = _int_attr(elem, "height", errors, "layer %r" % layer.name)
            layer.visible = elem.get("visible") != "0"
            data = elem.find("data")
            if data is None:
                errors.append(("encoding", "layer %r has no data" % layer.name))
            else:
                _decode_layer(layer, data, errors)
            m.layers.append(layer)
        elif elem.tag == "objectgroup":
            _read_group(m, elem, errors)
    return m, errors


def _read_group(m, elem, errors):
    name = elem.get("name", "")
    if name in m.groups:
        errors.append(("groups", "object group %r appears twice (the game reads the first)" % name))
        return
    m.group_order.append(name)
    m.group_offsets[name] = (elem.get("x", "0"), elem.get("y", "0"))
    objects = []
    for o in elem.findall("object"):
        obj = MapObject(name, dict(o.attrib))
        where = "%s object %s" % (name, o.get("id", "?"))
        for attr in ("x", "y", "width", "height"):
            text = o.get(attr)
            if text is None:
                errors.append(("rect", "%s: no %s" % (where, attr)))
            elif not INTEGER.match(text):
                errors.append(("rect", "%s: %s=%r is not a whole number (the game truncates it)" %
                               (where, attr, text)))
            else:
                setattr(obj, attr, int(text))
        for child in o:
            if child.tag in ("polygon", "polyline", "ellipse", "point", "text"):
                obj.shape = child.tag
        if o.get("gid"):
            obj.shape = "tile"
        objects.append(obj)
    m.groups[name] = objects


def encode_layer(gids, compression="zlib"):
    raw = struct.pack("<%dI" % len(gids), *gids)
    if compression == "zlib":
        raw = zlib.compress(raw, 9)
    elif compression == "gzip":
        raw = gzip.compress(raw, 9, mtime=0)
    return base64.b64encode(raw).decode("ascii")
