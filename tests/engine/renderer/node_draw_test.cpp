// A node's draw through the renderer: server state, program, built-in uniforms from the matrices
// its visit pushed, then a draw through the state cache.
#include "RendererTest.h"
#include "renderer/CCShaderCache.h"
#include "renderer/ccNodeDrawSetup.h"
#include "renderer/ccTypes.h"
#include "scene/CCNode.h"

using namespace tarra;
using tarra_test::RendererTest;
using tarra_test::Rgba;

namespace {

// Draws its content rectangle in one colour with the position-colour program.
class ColourNode : public CCNode {
public:
    // Takes the position-colour program from the shared shader cache, and the draw below feeds
    // that program its vertices.
    explicit ColourNode(ccColor4B c) : m_color(c) {
        setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionColor));
    }
    void draw() override {
        CC_NODE_DRAW_SETUP();
        const CCSize& s = getContentSize();
        // Triangle strip order: the corners (0,0), (w,0), (0,h), (w,h) form two triangles covering
        // the whole content rectangle in the node's own space.
        const ccVertex2F vertices[4] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
        const ccColor4B colors[4] = {m_color, m_color, m_color, m_color};
        ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color);
        // ONE, ZERO turns blending off, so drawn pixels carry the vertex colour exactly.
        ccGLBlendFunc(GL_ONE, GL_ZERO);
        glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
        // Colour bytes are normalised, so 255 arrives in the shader as 1.0.
        glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colors);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // Counts the draw so the test can expect one per node.
        CC_INCREMENT_GL_DRAWS(1);
    }

private:
    ccColor4B m_color;
};

}  // namespace

class NodeDrawTest : public RendererTest {};

// Worked case: the parent covers 200..300 by 100..200. The child, 20 by 20 scaled by 2 at (10, 10)
// inside it, covers 210..250 by 110..150. So (245, 145) is blue, (255, 155) red, and (150, 50)
// lies outside both.
TEST_F(NodeDrawTest, ChildrenDrawInTheirParentsTransformedSpace) {
    ColourNode* parent = new ColourNode(ccColor4B{255, 0, 0, 255});
    ColourNode* child = new ColourNode(ccColor4B{0, 0, 255, 255});
    parent->setContentSize(CCSize(100, 100));
    parent->setAnchorPoint(CCPoint(0, 0));
    parent->setPosition(CCPoint(200, 100));
    child->setContentSize(CCSize(20, 20));
    child->setAnchorPoint(CCPoint(0, 0));
    child->setPosition(CCPoint(10, 10));
    child->setScale(2);
    parent->addChild(child);

    const unsigned before = g_uNumberOfDraws;
    parent->visit();
    // One draw for the parent and one for its child.
    EXPECT_EQ(g_uNumberOfDraws - before, 2u);
    EXPECT_TRUE(pixelNear(205, 105, Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(245, 145, Rgba{0, 0, 255, 255}));  // 210..250 after the child's scale
    EXPECT_TRUE(pixelNear(255, 155, Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(150, 50, Rgba{0, 0, 0, 0}));

    kmMat4 modelView;
    kmGLGetMatrix(KM_GL_MODELVIEW, &modelView);
    EXPECT_TRUE(kmMat4IsIdentity(&modelView));  // visit popped what it pushed
    child->release();
    parent->release();
}
