// The sky and land strips behind a level: every pixel of every frame shows one of them, also
// right after a respawn far along the level.
#include <GL/gl.h>

#include <vector>

#include "LevelTest.h"
#include "ParallaxBackground.h"

using namespace tarra;

namespace {

constexpr int kSkyTag = 8;
constexpr int kLandTag = 9;
constexpr int kCheckPointTag = 7;
constexpr int kFallZoneTag = 6;

class BackgroundTest : public game_test::LevelTest {
protected:
    // Leaves only the two strips to be drawn: the map, the objects, the player and the HUD hide.
    void showOnlyTheBackgrounds() {
        CCObject* child = nullptr;
        CCARRAY_FOREACH(game->getChildren(), child) {
            auto* node = static_cast<CCNode*>(child);
            if (node->getTag() != kSkyTag && node->getTag() != kLandTag) node->setVisible(false);
        }
        CCARRAY_FOREACH(director->getRunningScene()->getChildren(), child) {
            if (child != game) static_cast<CCNode*>(child)->setVisible(false);
        }
        glClearColor(1, 0, 1, 1);
    }

    // Pixels of the last drawn frame that nothing drew on (still the clear colour, a magenta no
    // background has), counted on a grid of every fourth pixel.
    static int missingPixels() {
        GLfloat clear[4] = {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        EXPECT_EQ(clear[0] + clear[1] + clear[2], 2.0f) << "the clear colour is no longer magenta";
        const int w = 1136, h = 640;
        std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        int missing = 0;
        for (int y = 0; y < h; y += 4) {
            for (int x = 0; x < w; x += 4) {
                const unsigned char* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
                if (p[0] == 255 && p[1] == 0 && p[2] == 255) ++missing;
            }
        }
        return missing;
    }

    // The centre of an object's body, in layer points.
    static CCPoint centreOf(CCNode* object) {
        for (b2Body* b = tarravel::Game::GetPhysicsWorld()->GetBodyList(); b; b = b->GetNext()) {
            if (tarravel::GameObject::FromBody(b) == object) {
                return CCPoint(b->GetPosition().x * 32, b->GetPosition().y * 32);
            }
        }
        ADD_FAILURE() << "an object without a body";
        return CCPoint();
    }
};

TEST_F(BackgroundTest, EveryFrameAfterARespawnAtAFarCheckpointShowsTheWholeBackground) {
    start();
    showOnlyTheBackgrounds();
    frame();
    ASSERT_EQ(missingPixels(), 0) << "the level's first frame already shows a gap";

    // The farthest checkpoint, and a fall zone to die in beyond it.
    std::vector<CCNode*> checkPoints = withTag(kCheckPointTag);
    ASSERT_FALSE(checkPoints.empty());
    CCPoint far = centreOf(checkPoints.front());
    for (CCNode* c : checkPoints) {
        CCPoint p = centreOf(c);
        if (p.x > far.x) far = p;
    }
    ASSERT_GT(far.x, 6000) << "the respawn must be several strips' widths along the level";
    CCPoint fall;
    for (CCNode* f : withTag(kFallZoneTag)) {
        CCPoint p = centreOf(f);
        if (p.x > far.x && (fall.x == 0 || p.x < fall.x)) fall = p;
    }
    ASSERT_GT(fall.x, far.x);

    touch(far);
    touch(fall);
    ASSERT_TRUE(tarravel::Game::HasDied());
    showOnlyTheBackgrounds();
    // The frame that respawns, and the ones after it while the player falls and runs again.
    for (int i = 0; i < 12; ++i) {
        frame();
        if (i == 0) {
            ASSERT_EQ(tarravel::Game::GetDieCounter(), 1);
        }
        EXPECT_EQ(missingPixels(), 0) << "frame " << i << " after the respawn";
    }
}

}  // namespace
