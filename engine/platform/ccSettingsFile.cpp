#include "platform/ccSettingsFile.h"

#include <cerrno>
#include <cstring>

#include "platform/CCUserDefault.h"

namespace tarra {

namespace {

// Errors of a path that will not change by themselves: no file can be found there, now or later.
bool leadsNowhere(int error) {
    return error == ELOOP || error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG;
}

std::string tooLarge(unsigned long long size) {
    return std::to_string(size) + " bytes is more than the " +
           std::to_string(CCUserDefault::kMaxSettingsFileSize) + "-byte limit of a settings file";
}

}  // namespace

ccSettingsFile ccSettingsFile::look(const std::string& path, Role role) {
    ccSettingsFile file;
    file.role = role;
    file.target = ccFindFileTarget(path);
    const ccFileTarget& target = file.target;
    switch (target.kind) {
        case ccFileTarget::kMissing:
            // The store could only make its file in a folder that is not the links' owner's.
            if (role == kStoreFile && target.otherOwner) file.leaveAlone(target.problem());
            break;
        case ccFileTarget::kUnfollowable:
            // A legacy link that leads nowhere holds nothing; one that cannot be looked at now may.
            if (role == kLegacyFile && leadsNowhere(target.error)) {
                file.use = kIgnore;
                file.reason = target.problem() + "; it is left as it is";
            } else {
                file.leaveAlone(target.problem());
            }
            break;
        case ccFileTarget::kOther:
            file.holdsNoSettings(target.problem());
            break;
        case ccFileTarget::kRegular:
            file.use = kRead;
            if (target.otherOwner) file.reason = target.problem();
            break;
    }
    return file;
}

void ccSettingsFile::read() {
    if (use != kRead) return;
    contents = ccReadFileWithin(target.path, CCUserDefault::kMaxSettingsFileSize);
    switch (contents.status) {
        case ccFileContents::kRead:
            break;
        case ccFileContents::kMissing:
            // Gone since it was looked at.
            use = kNone;
            break;
        case ccFileContents::kNotRegular:
            // Another kind of file took the name since it was looked at.
            holdsNoSettings(target.linked ? "it no longer leads to a regular file" : "not a regular file");
            break;
        case ccFileContents::kTooLarge:
            holdsNoSettings(tooLarge(static_cast<unsigned long long>(contents.info.st_size)));
            break;
        case ccFileContents::kFailed:
            leaveAlone(std::string("cannot be read: ") + std::strerror(contents.error));
            break;
    }
}

void ccSettingsFile::holdsNoSettings(const std::string& why) {
    if (role == kLegacyFile) {
        use = kIgnore;
        reason = why + "; it is left as it is";
    } else if (!target.linked) {
        use = kMoveAside;
        reason = why;
    } else if (contents.status == ccFileContents::kRead && contents.bytes.empty()) {
        // A linked file made empty for the store holds nothing to lose: the save fills it.
        use = kNone;
    } else {
        // What a link leads to may be any file of the player's.
        leaveAlone(why + "; a file reached through a link is not moved");
    }
}

const struct stat* ccSettingsFile::readInfo() const {
    const bool opened = contents.status == ccFileContents::kRead ||
                        contents.status == ccFileContents::kTooLarge ||
                        contents.status == ccFileContents::kNotRegular;
    return opened ? &contents.info : nullptr;
}

void ccSettingsFile::leaveAlone(const std::string& why) {
    use = kLeaveAlone;
    reason = why;
}

}  // namespace tarra
