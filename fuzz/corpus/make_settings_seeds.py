#!/usr/bin/env python3
"""Writes the settings store's hostile seeds into fuzz/corpus/settings_store/."""
import os
import plistlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "settings_store")
HEAD = '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n'


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


# A string holding a NUL byte, which XML cannot carry.
write("nul_string.bplist", plistlib.dumps({"name": "b\0c", "unlockedLevels": 7}, fmt=plistlib.FMT_BINARY))
write("nul_utf16.bplist", plistlib.dumps({"name": "\u00e9\0c", "unlockedLevels": 7}, fmt=plistlib.FMT_BINARY))
write("date_data.bplist", plistlib.dumps({"unlockedLevels": 7, "blob": b"\0\1", "name": "hero"},
                                         fmt=plistlib.FMT_BINARY))
write("only_entry_unreadable.plist", HEAD + "<dict><key>unlockedLevels</key><integer>1e3</integer></dict></plist>\n")
write("unclosed_nested.plist", HEAD + "<dict><key>unlockedLevels</key><integer>7</integer><key>o</key><dict>"
      "<key>a</key><true/><key>name</key><string>hero</string></dict></plist>\n")
write("kinds_not_held.plist", HEAD + "<dict><key>unlockedLevels</key><integer>7</integer><key>l</key><array/>"
      "<key>t</key><date>2024-01-01T00:00:00Z</date><key>b</key><data>AAEC</data><key>name</key>"
      "<string>hero</string><key>name</key><string>again</string></dict></plist>\n")
write("store_and_legacy.plist", HEAD + "<dict><key>unlockedLevels</key><integer>7</integer></dict></plist>\n"
      "%%legacy%%\n<r><unlockedLevels>3</unlockedLevels><name>a</name><name>b</name></r>")
# A legacy file the XML reader takes but whose rewrite it would refuse, with a value only it holds.
write("legacy_not_read_back.plist", (HEAD + "<dict><key>best</key><real>2.5</real></dict></plist>\n%%legacy%%\n"
                                     "<r><a>4</a><name>caf").encode() + b"\xe9</name></r>key>inner</key>")
