// What is found at a settings file's path, and what may be done with it: one rule for the store's
// own file and the legacy "UserDefault.xml", answered from the look taken at the path.
//
// - Read: a regular file, also through links and also another owner's.
// - Replaced or made: a regular file, or none yet; through links, only a file (or, not made yet,
//   its folder) of the links' owner.
// - Moved aside or deleted: only what stands at the path itself, never a link or what it leads
//   to, and only while it is still the file looked at.
// - A file that may hold settings but cannot be read now (an I/O error, no permission, no free
//   descriptor, no memory; a path that cannot be looked at now) is left as it is, and nothing is
//   saved while it is so, or the values it holds would be outdated by the save.
// - What holds no settings (a folder, FIFO, device or socket, a file over the size limit or one
//   its reader cannot parse; at the legacy path, the store's own file): the store's own file goes
//   aside; what a link of the store's leads to (or what cannot go aside) is left as it is and
//   nothing is saved, as the save could only replace what is not the store's, and it is no file of
//   the store's (the legacy file, read as such, may be what is there); a legacy one is left as it
//   is, and the store goes on.
#pragma once

#include <functional>
#include <string>

#include "platform/linux/ccPlatformPaths.h"

namespace tarra {

// "the 4194304-byte limit of a settings file", and "N bytes, more than" it.
std::string ccSettingsLimitText();
std::string ccSettingsSizeText(unsigned long long bytes);

class ccSettingsFile {
public:
    // What the store does with its own file.
    enum class StoreUse {
        kNone,        // nothing to read: nothing there, or an empty linked file the save fills
        kRead,        // read, and replaced by saves
        kReadOnly,    // read, and never replaced: nothing is saved in this run
        kLeaveAlone,  // left as it is, unread: nothing is saved in this run
        kForeign,     // as kLeaveAlone, and it holds no settings: no file of the store's, which the
                      // legacy file may be
        kMoveAside,   // it holds no settings: it goes aside, and the store starts from defaults
    };
    // What is done with the legacy file.
    enum class LegacyUse {
        kNone,      // nothing there
        kRead,      // read; keys leave it where it may be replaced, and it goes once empty
        kTryAgain,  // cannot be read now: nothing is saved until it is read
        kIgnore,    // holds no settings: left as it is, and the store goes on
    };
    template <typename Use>
    struct Verdict {
        Use use;
        std::string reason;  // why, for a log line, when it is not simply read or absent
    };

    // Looks at what path leads to. storePath, given for the legacy file, is the store's own file:
    // a path that leads to it holds no legacy settings.
    static ccSettingsFile look(const std::string& path, const std::string& storePath = std::string());
    // Reads a regular file whole, within the size of a settings file, and judges it with parse:
    // why what it holds is no settings, or "" when it holds some.
    void read(const std::function<std::string(const std::string& bytes)>& parse);
    // Frees the bytes read, once parsed.
    void dropBytes() { m_contents.bytes = std::string(); }

    Verdict<StoreUse> forStore() const;
    Verdict<LegacyUse> forLegacy() const;

    // Whether it may be written over (or, none there yet, made).
    bool mayBeReplaced() const { return m_target.canBeReplaced(); }
    // Whether it may be moved aside or deleted: it stands at the path itself.
    bool mayBeRemoved() const { return !m_target.linked; }
    // Whether what the path leads to now is still the file looked at, as it was read: same device,
    // inode, size and modification time, reached the same way.
    bool isUnchanged() const;
    // Whether this look, before its read, finds the regular file that earlier found (read, or
    // judged without a read), unchanged.
    bool findsAsRead(const ccSettingsFile& earlier) const;
    // The path now leads to a file this process wrote there: it is what was read from now on.
    void takeWrittenVersion();

    const ccFileTarget& target() const { return m_target; }

private:
    enum Found {
        kNothing,        // nothing there
        kToRead,         // a regular file, not read yet
        kSettings,       // read, and it holds settings
        kUnreadableNow,  // it cannot be read now
        kLeadsNowhere,   // a link loop or a link into a missing folder: nothing is there, or ever
        kNoSettings,     // it holds none
    };

    void found(Found what, const std::string& why);
    bool opened() const;
    // The stat of the file as read, or as looked at when it was not opened.
    const struct stat& seen() const;

    std::string m_path;
    ccFileTarget m_target;
    ccFileContents m_contents;
    Found m_found = kNothing;
    std::string m_reason;
};

}  // namespace tarra
