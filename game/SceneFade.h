// Every switch between the game's scenes replaces the running scene through a 0.5 s fade.
#pragma once

namespace tarra {
class CCScene;
}

namespace tarravel {

// Null scenes are ignored.
void ReplaceSceneWithFade(tarra::CCScene* scene);

}  // namespace tarravel
