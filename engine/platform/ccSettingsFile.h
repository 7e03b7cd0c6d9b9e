// What a settings reader finds at a settings file's path, and what follows from it: one rule for
// the store's own file and the legacy "UserDefault.xml".
//
// - Nothing there: nothing to read; the store's save may make its file.
// - A file that may hold settings but cannot be read now (an I/O error, no permission, no free
//   descriptor, no memory; a path that cannot be looked at now): left as it is, and nothing is
//   saved while it is so, or the values it holds would be outdated by the save.
// - Something that holds no settings (a folder, FIFO, device or socket, a file over the size limit
//   or one its reader cannot parse): the store's own file goes aside; what a link of the store's
//   leads to is left as it is and nothing is saved (the save could only replace what is not the
//   store's); a legacy one is left as it is, and the store goes on.
// - A regular file: read. Through links, only a file of the links' owner may be replaced; another
//   owner's is read and left as it is.
#pragma once

#include <string>

#include "platform/linux/ccPlatformPaths.h"

namespace tarra {

struct ccSettingsFile {
    enum Role {
        kStoreFile,   // the store's own file: replaced by saves, moved aside when it holds no settings
        kLegacyFile,  // the legacy file: only ever shrinks as keys leave it, never moved
    };
    enum Use {
        kNone,        // nothing to read: nothing there, or an empty linked file the store's save fills
        kRead,        // a regular file to read (read: contents holds it)
        kLeaveAlone,  // left as it is, and nothing is saved: in this run for the store's own file,
                      // until it can be read for the legacy one
        kMoveAside,   // the store's own file holds no settings: it goes aside
        kIgnore,      // a legacy file that holds no settings: left as it is, the store goes on
    };

    Role role = kStoreFile;
    Use use = kNone;
    // Why, for a log line: for kLeaveAlone, kMoveAside and kIgnore, and for a kRead file that may
    // not be replaced.
    std::string reason;
    ccFileTarget target;
    // Filled by read().
    ccFileContents contents;

    // Looks at what path leads to; a regular file is kRead, not read yet.
    static ccSettingsFile look(const std::string& path, Role role);
    // Reads a kRead file whole, within the size of a settings file; what it finds may change the use.
    void read();
    // The file read holds no settings: why tells what it holds.
    void holdsNoSettings(const std::string& why);
    // Whether the file read may be replaced (or, for kNone, made).
    bool mayBeReplaced() const { return target.canBeReplaced(); }
    // The stat of the file as read, when it was opened: to tell whether it changed since.
    const struct stat* readInfo() const;

private:
    void leaveAlone(const std::string& why);
};

}  // namespace tarra
