/*
 * Each source owns one player. load builds a new player for a new file, or pauses and rewinds the
 * file already loaded, then reapplies volume, mute and loops and marks the source loaded.
 * Transport calls track paused_ and pass through only when a player exists. The player's finish
 * and end-of-interruption callbacks reach the delegate or restart play.
 */
#include "CDLongAudioSource.h"

#include "CDAudioManager.h"
#include "CDLongAudioSourceDelegate.h"
#include "CDUtilities.h"
#include "linux/AVAudioPlayer.h"

namespace tarra {

CDLongAudioSource::CDLongAudioSource() = default;

CDLongAudioSource::~CDLongAudioSource() = default;

void CDLongAudioSource::load(const std::string& filePath) {
    // Same loaded file: the player is kept, and pause followed by rewind leaves it at 0 with
    // paused_ false.
    if (state == 1 && filePath == audioSourceFilePath_) {
        pause();
        rewind();
    } else {
        audioSourceFilePath_ = filePath;
        auto player = std::make_unique<AVAudioPlayer>();
        player->initWithContentsOfURL(CDUtilities::fullPathFromRelativePath(filePath));
        // The previous player is destroyed as it is replaced.
        audioSourcePlayer_ = std::move(player);
        audioSourcePlayer_->prepareToPlay();
        audioSourcePlayer_->setDelegate(this);
        // The delegate hears of a change only when a new player is built.
        if (delegate_) delegate_->cdAudioSourceFileDidChange(this);
    }
    // A muted source stays silent whatever plays it.
    audioSourcePlayer_->setVolume(mute_ ? 0.0f : volume_);
    audioSourcePlayer_->setNumberOfLoops(numberOfLoops_);
    state = 1;
}

void CDLongAudioSource::play() {
    // A disabled source ignores play; play also clears any pending system pause.
    if (!enabled_) return;
    systemPaused = false;
    paused_ = false;
    if (audioSourcePlayer_) audioSourcePlayer_->play();
}

void CDLongAudioSource::stop() {
    paused_ = false;
    if (audioSourcePlayer_) audioSourcePlayer_->stop();
}

void CDLongAudioSource::pause() {
    paused_ = true;
    if (audioSourcePlayer_) audioSourcePlayer_->pause();
}

void CDLongAudioSource::rewind() {
    paused_ = false;
    if (audioSourcePlayer_) audioSourcePlayer_->setCurrentTime(0.0);
}

void CDLongAudioSource::resume() {
    paused_ = false;
    if (audioSourcePlayer_) audioSourcePlayer_->play();
}

bool CDLongAudioSource::isPlaying() {
    return state == 1 && audioSourcePlayer_ && audioSourcePlayer_->isPlaying();
}

void CDLongAudioSource::setVolume(float newVolume) {
    volume_ = newVolume;
    // The volume is always stored but reaches the player only when loaded and unmuted, so a change
    // made while muted takes effect on unmute.
    if (state == 1 && !mute_ && audioSourcePlayer_) audioSourcePlayer_->setVolume(newVolume);
}

void CDLongAudioSource::setNumberOfLoops(long loopCount) {
    if (audioSourcePlayer_) audioSourcePlayer_->setNumberOfLoops(loopCount);
    // Kept so the next load reapplies it to the new player.
    numberOfLoops_ = loopCount;
}

void CDLongAudioSource::setMute(bool muteValue) {
    if (muteValue == mute_) return;
    // Mute keeps the player running at volume 0; unmuting restores the stored volume.
    if (audioSourcePlayer_) audioSourcePlayer_->setVolume(muteValue ? 0.0f : volume_);
    mute_ = muteValue;
}

void CDLongAudioSource::setEnabled(bool enabledValue) {
    if (enabledValue == enabled_) return;
    enabled_ = enabledValue;
    // Disabling pauses and rewinds; re-enabling does not restart play.
    if (!enabled_) {
        pause();
        rewind();
    }
}

void CDLongAudioSource::audioPlayerDidFinishPlaying(AVAudioPlayer* player, bool flag) {
    (void)player;
    (void)flag;
    if (delegate_) delegate_->cdAudioSourceDidFinishPlaying(this);
}

void CDLongAudioSource::audioPlayerEndInterruption(AVAudioPlayer* player) {
    // The background-music source stays stopped when a built manager's mode disallows music.
    // Checking state 2 first avoids sharedManager building a manager from here.
    if (backgroundMusic_ && CDAudioManager::sharedManagerState() == 2 &&
        !CDAudioManager::sharedManager()->willPlayBackgroundMusic()) {
        return;
    }
    if (player) player->play();
}

}  // namespace tarra
