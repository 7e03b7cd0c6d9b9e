/*
 * Decides what may be done with a settings path, for the store's own file and the legacy one.
 * look() sorts what the path leads to into a Found state with a reason. read() is meant to follow
 * it: it loads a file still in kToRead within the size limit and lets the caller's parser judge
 * it. forStore() and forLegacy() turn the state, the link status and the read result into a
 * verdict. isUnchanged(), findsAsRead() and takeWrittenVersion() compare or refresh the stat kept
 * from the look or the read.
 */
#include "platform/ccSettingsFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/CCUserDefault.h"

namespace tarra {

namespace {

// Errors of a path that will not change by themselves: no file can be found there, now or later.
bool leadsNowhere(int error) {
    // These errors cannot clear without the path itself changing; look() sends any other error to
    // kUnreadableNow.
    return error == ELOOP || error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG;
}

}  // namespace

std::string ccSettingsLimitText() {
    return "the " + std::to_string(CCUserDefault::kMaxSettingsFileSize) + "-byte limit of a settings file";
}

std::string ccSettingsSizeText(unsigned long long bytes) {
    return std::to_string(bytes) + " bytes, more than " + ccSettingsLimitText();
}

ccSettingsFile ccSettingsFile::look(const std::string& path, const std::string& storePath) {
    ccSettingsFile file;
    file.m_path = path;
    file.m_target = ccFindFileTarget(path);
    const ccFileTarget& target = file.m_target;
    struct stat store;
    // kMissing sets nothing, so m_found and m_reason keep their defaults: kNothing and an empty
    // reason.
    switch (target.kind) {
        case ccFileTarget::kMissing:
            break;
        case ccFileTarget::kUnfollowable:
            file.found(leadsNowhere(target.error) ? kLeadsNowhere : kUnreadableNow, target.problem());
            break;
        case ccFileTarget::kOther:
            file.found(kNoSettings, target.problem());
            break;
        case ccFileTarget::kRegular:
            // Links followed, both paths may lead to one file; a hard link is one file as well.
            if (!storePath.empty() && ::stat(storePath.c_str(), &store) == 0 &&
                store.st_dev == target.info.st_dev && store.st_ino == target.info.st_ino) {
                file.found(kNoSettings, "it leads to the store's own file " + storePath);
            } else {
                // Also reached when storePath is empty or cannot be stat'ed. The look's problem
                // text stays as the reason, and a successful read() keeps it, so forStore() can
                // still give it with kReadOnly.
                file.found(kToRead, target.problem());
            }
            break;
    }
    return file;
}

void ccSettingsFile::read(const std::function<std::string(const std::string& bytes)>& parse) {
    // After one call the state has moved on, so a second call does nothing.
    if (m_found != kToRead) return;
    m_contents = ccReadFileWithin(m_target.path, CCUserDefault::kMaxSettingsFileSize);
    switch (m_contents.status) {
        case ccFileContents::kRead: {
            // An empty answer from parse means settings; any other text becomes the reason.
            const std::string why = parse(m_contents.bytes);
            if (why.empty()) {
                m_found = kSettings;
            } else {
                found(kNoSettings, why);
            }
            break;
        }
        case ccFileContents::kMissing:
            // Gone since it was looked at.
            found(kNothing, std::string());
            break;
        case ccFileContents::kNotRegular:
            // Another kind of file took the name since it was looked at.
            found(kNoSettings,
                  m_target.linked ? "it no longer leads to a regular file" : "not a regular file");
            break;
        case ccFileContents::kTooLarge:
            found(kNoSettings,
                  "it is " + ccSettingsSizeText(static_cast<unsigned long long>(m_contents.info.st_size)));
            break;
        case ccFileContents::kFailed:
            // Kept like a file that cannot be looked at now: forStore() leaves it alone and
            // forLegacy() asks to try again.
            found(kUnreadableNow, std::strerror(m_contents.error));
            break;
    }
}

ccSettingsFile::Verdict<ccSettingsFile::StoreUse> ccSettingsFile::forStore() const {
    switch (m_found) {
        case kNothing:
            // Through links, the store could only make its file in another owner's folder.
            if (!mayBeReplaced()) return {StoreUse::kLeaveAlone, m_target.problem()};
            return {StoreUse::kNone, std::string()};
        case kToRead:
        case kSettings:
            if (!mayBeReplaced()) return {StoreUse::kReadOnly, m_reason};
            return {StoreUse::kRead, std::string()};
        case kUnreadableNow:
        case kLeadsNowhere:
            return {StoreUse::kLeaveAlone, m_reason};
        case kNoSettings:
            // When not linked, the file at the path itself goes aside; below this point, the file
            // was reached through a link.
            if (mayBeRemoved()) return {StoreUse::kMoveAside, m_reason};
            // A linked file made empty for the store holds nothing to lose: the save fills it.
            if (m_contents.status == ccFileContents::kRead && m_contents.bytes.empty())
                return {StoreUse::kNone, std::string()};
            // What a link leads to may be any file of the player's.
            return {StoreUse::kForeign, m_reason + "; a file reached through a link is not moved"};
    }
    // Reached only for a value outside the enum; this answer saves nothing.
    return {StoreUse::kLeaveAlone, m_reason};
}

ccSettingsFile::Verdict<ccSettingsFile::LegacyUse> ccSettingsFile::forLegacy() const {
    switch (m_found) {
        case kNothing:
            return {LegacyUse::kNone, std::string()};
        case kToRead:
        case kSettings:
            return {LegacyUse::kRead, m_reason};
        case kUnreadableNow:
            return {LegacyUse::kTryAgain, m_reason};
        case kLeadsNowhere:
        case kNoSettings:
            return {LegacyUse::kIgnore, m_reason + "; it is left as it is"};
    }
    return {LegacyUse::kTryAgain, m_reason};
}

bool ccSettingsFile::isUnchanged() const {
    struct stat now;
    // A linked path is followed, as when it was read; otherwise lstat sees the path itself, so a
    // link put there counts as a change, and so does a failed stat.
    const int looked = m_target.linked ? ::stat(m_path.c_str(), &now) : ::lstat(m_path.c_str(), &now);
    return looked == 0 && ccSameFileVersion(now, seen());
}

bool ccSettingsFile::findsAsRead(const ccSettingsFile& earlier) const {
    // Only a look that has not read yet is compared, and only against an earlier regular file.
    return m_found == kToRead && earlier.m_target.kind == ccFileTarget::kRegular &&
           ccSameFileVersion(m_target.info, earlier.seen());
}

void ccSettingsFile::takeWrittenVersion() {
    struct stat now;
    // On failure the old stats stay; on success both copies are updated, as seen() may return
    // either.
    if (::stat(m_path.c_str(), &now) != 0) return;
    m_target.info = now;
    m_contents.info = now;
}

void ccSettingsFile::found(Found what, const std::string& why) {
    m_found = what;
    m_reason = why;
}

bool ccSettingsFile::opened() const {
    return m_contents.status == ccFileContents::kRead || m_contents.status == ccFileContents::kTooLarge ||
           m_contents.status == ccFileContents::kNotRegular;
}

const struct stat& ccSettingsFile::seen() const { return opened() ? m_contents.info : m_target.info; }

}  // namespace tarra
