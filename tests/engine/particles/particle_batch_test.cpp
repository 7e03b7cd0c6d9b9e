/*
 * Tests the particle batch node, which keeps several quad particle systems on one texture in a
 * single texture atlas and draws them together. SetUp builds a batch on the presets' texture with
 * capacity 0, and each test adds systems made by steadyQuads. The tests then check the child
 * order, atlas indices, quad contents, draw counts and pixels read back from the view.
 * expectContiguousBlocks checks the layout the batch must keep after adds, reorders and removals:
 * each child owns a run of atlas quads as long as its total particles, laid out in child order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ParticleTest.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "particles/CCParticleBatchNode.h"
#include "particles/CCParticleSystemQuad.h"
#include "particles/ccParticlePreset.h"
#include "renderer/CCTextureAtlas.h"

using namespace tarra;
using tarra_test::Rgba;

namespace {

class ParticleBatchTest : public tarra_test::ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        // With a capacity of 0 the atlas quad count has to follow the children's blocks alone,
        // which expectContiguousBlocks and the last test check down to zero.
        m_batch = CCParticleBatchNode::createWithTexture(ccParticleDefaultTexture(), 0);
        // A fatal failure here skips the test body, so no test runs with a null batch.
        ASSERT_NE(m_batch, nullptr);
    }
    // Returns the children in the batch's own order. The static cast relies on the batch refusing
    // nodes that are not particle systems, as the last test checks.
    std::vector<CCParticleSystem*> children() {
        std::vector<CCParticleSystem*> out;
        CCObject* child = nullptr;
        CCARRAY_FOREACH(m_batch->getChildren(), child) out.push_back(static_cast<CCParticleSystem*>(child));
        return out;
    }
    // Every child's block follows the one before it and the atlas holds exactly the blocks.
    void expectContiguousBlocks() {
        // Example: children of 2, 3 and 4 particles must sit at indices 0, 2 and 5, and the atlas
        // must then hold 9 quads.
        unsigned int index = 0;
        for (CCParticleSystem* child : children()) {
            EXPECT_EQ(child->getAtlasIndex(), index);
            index += child->getTotalParticles();
        }
        EXPECT_EQ(m_batch->getTextureAtlas()->getTotalQuads(), index);
    }
    CCParticleBatchNode* m_batch = nullptr;
};

TEST_F(ParticleBatchTest, OneDrawCallForAllItsSystems) {
    const CCPoint places[] = {CCPoint(200, 200), CCPoint(500, 300), CCPoint(800, 400)};
    for (const CCPoint& place : places) {
        CCParticleSystemQuad* system = tarra_test::steadyQuads(3, 16, true);
        system->setPosition(place);
        m_batch->addChild(system);
        // A batched system writes into the batch's atlas, so it has no quads or vertex array
        // object of its own.
        EXPECT_EQ(system->getQuads(), nullptr) << "quads live in the batch atlas";
        EXPECT_EQ(system->getVAO(), 0u);
    }
    // At 1000 particles per second a 1.5 ms step emits one particle, so each system has exactly
    // one particle to draw at its place.
    for (CCParticleSystem* system : children()) step(system, 1, 0.0015f);
    EXPECT_EQ(drawsDuring([&] { m_batch->visit(); }), 1u);
    for (const CCPoint& place : places) {
        // The particles are white, so a red value above 200 shows that each place was drawn. The
        // point between the systems must stay empty.
        EXPECT_GT(readPixel(int(place.x), int(place.y)).r, 200) << place.x;
    }
    EXPECT_TRUE(pixelNear(350, 250, tarra_test::colors::kNone));
}

TEST_F(ParticleBatchTest, ChildrenKeepZOrderAndTheirBlocksFollowEachOther) {
    CCParticleSystemQuad* a = tarra_test::steadyQuads(2, 16, true);
    CCParticleSystemQuad* b = tarra_test::steadyQuads(3, 16, true);
    CCParticleSystemQuad* c = tarra_test::steadyQuads(4, 16, true);
    m_batch->addChild(a, 1);
    m_batch->addChild(b, 1);  // same z: after a
    // Order c, a, b, with blocks at 0 (4 quads), 4 (2) and 6 (3), for 9 quads in all.
    m_batch->addChild(c, 0);  // lower z: first
    EXPECT_EQ(children(), (std::vector<CCParticleSystem*>{c, a, b}));
    expectContiguousBlocks();

    // Each system writes into its own block: particles of b land at b's atlas index.
    b->setPosition(CCPoint(50, 60));
    // Size 16 gives a half side of 8, so b's particle at (50, 60) has its bottom-left corner at
    // (42, 52).
    step(b, 1, 0.0015f);
    const ccV3F_C4B_T2F_Quad& quad = m_batch->getTextureAtlas()->getQuads()[b->getAtlasIndex()];
    EXPECT_FLOAT_EQ(quad.bl.vertices.x, 50 - 8) << "the batch draws in its own space";
    EXPECT_FLOAT_EQ(quad.bl.vertices.y, 60 - 8);

    // Order a, b, c puts the blocks at 0, 2 and 5. b's quad moves to index 2 and still holds x =
    // 42.
    m_batch->reorderChild(c, 5);  // to the end; its block moves with it
    EXPECT_EQ(children(), (std::vector<CCParticleSystem*>{a, b, c}));
    expectContiguousBlocks();
    EXPECT_FLOAT_EQ(m_batch->getTextureAtlas()->getQuads()[b->getAtlasIndex()].bl.vertices.x, 42);

    m_batch->reorderChild(c, 5);  // same z: nothing
    EXPECT_EQ(c->getZOrder(), 5);
    // Removing a leaves b at 0 and c at 3, with 7 quads, and clears a's link to the batch.
    m_batch->removeChild(a, true);
    EXPECT_EQ(children(), (std::vector<CCParticleSystem*>{b, c}));
    expectContiguousBlocks();
    EXPECT_EQ(a->getBatchNode(), nullptr);
}

TEST_F(ParticleBatchTest, ARemovedSystemDrawsByItselfAgain) {
    CCParticleSystemQuad* system = tarra_test::steadyQuads(2, 16, true);
    // Retained so that the test still holds the system after the batch removes it. It is released
    // at the end.
    system->retain();
    m_batch->addChild(system);
    m_batch->removeChild(system, false);
    // Once out of the batch the system has its own quads and vertex array object again. It keeps
    // the texture it had in the batch and draws alone in one call.
    ASSERT_NE(system->getQuads(), nullptr);
    EXPECT_NE(system->getVAO(), 0u);
    EXPECT_EQ(system->getTexture(), m_batch->getTexture());
    system->setPosition(CCPoint(400, 300));
    step(system, 1, 0.0015f);
    EXPECT_EQ(drawsDuring([&] { system->visit(); }), 1u);
    EXPECT_GT(readPixel(400, 300).r, 200);
    system->release();
}

TEST_F(ParticleBatchTest, DeadParticlesCollapseTheirQuadsAndKeepAtlasSlotsDistinct) {
    CCParticleSystemQuad* system = tarra_test::steadyQuads(4, 16, true);
    m_batch->addChild(system);
    system->setPosition(CCPoint(100, 100));
    // Four 4.5 ms of emission at one per millisecond fills all four slots.
    step(system, 1, 0.0045f);
    ASSERT_EQ(system->getParticleCount(), 4u);
    // A life of 1 ms ends within the next 10 ms step, so one of the four particles dies there.
    system->getParticles()[1].timeToLive = 0.001f;
    system->update(0.01f);
    ASSERT_EQ(system->getParticleCount(), 3u);
    std::vector<bool> seen(4, false);
    // Every particle slot, live or dead, must still map to a different atlas quad. The four
    // indices therefore cover 0 to 3.
    for (unsigned int i = 0; i < 4; ++i) seen[system->getParticles()[i].atlasIndex] = true;
    EXPECT_EQ(seen, std::vector<bool>(4, true));
    // Slot 3, past the three live particles, keeps the atlas index that the dead particle held.
    // Its quad is collapsed, as its top-right corner at the origin shows.
    const unsigned int dead = system->getParticles()[3].atlasIndex;
    const ccV3F_C4B_T2F_Quad& q = m_batch->getTextureAtlas()->getQuads()[system->getAtlasIndex() + dead];
    EXPECT_EQ(q.tr.vertices.x, 0);
    EXPECT_EQ(q.tr.vertices.y, 0);
}

TEST_F(ParticleBatchTest, TheFirstChildSetsTheBlendAndOtherNodesAreRefused) {
    CCParticleSystemQuad* additive = tarra_test::steadyQuads(1, 16, true);
    additive->setBlendAdditive(true);
    m_batch->addChild(additive);
    m_batch->addChild(tarra_test::steadyQuads(1, 16, true));
    // The first child is additive, so the batch takes GL_ONE as its destination factor. The
    // second, non-additive child does not change it.
    EXPECT_EQ(m_batch->getBlendFunc().dst, GLenum(GL_ONE));

    const std::string log = tarra_test::particleLog([&] {
        m_batch->addChild(CCNode::create());
        // A plain node and a system that would push the atlas past its quad limit are both refused
        // with a log line. The batch keeps 2 children.
        m_batch->addChild(tarra_test::steadyQuads(kCCParticleMaxQuads, 16, true));
    });
    EXPECT_EQ(m_batch->getChildrenCount(), 2u);
    EXPECT_NE(log.find("only particle systems"), std::string::npos);
    EXPECT_NE(log.find("exceed"), std::string::npos);
    expectContiguousBlocks();

    // A batched system keeps its block: no capacity change, and a list read into it keeps the
    // batch node's texture.
    additive->setTotalParticles(50);
    // A batched system keeps its capacity of 1, so its block and its neighbours' blocks stay where
    // they are.
    EXPECT_EQ(additive->getTotalParticles(), 1u);
    CCDictionary* list = CCDictionary::create();
    list->setObject(CCString::create("1"), "maxParticles");
    list->setObject(CCString::create("missing.png"), "textureFileName");
    // The list's missing texture file does not make the read fail, and the system stays in the
    // batch with its block intact.
    EXPECT_TRUE(additive->initWithDictionary(list));
    EXPECT_EQ(additive->getBatchNode(), m_batch);
    expectContiguousBlocks();

    m_batch->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(m_batch->getTextureAtlas()->getTotalQuads(), 0u);
    EXPECT_EQ(drawsDuring([&] { m_batch->visit(); }), 0u);
    // A batch whose texture file cannot be loaded is not created.
    EXPECT_EQ(CCParticleBatchNode::create("missing.png", 4), nullptr);
}

}  // namespace
