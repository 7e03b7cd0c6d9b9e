/*
 * Tests CCGLProgram against GL, reading state back through GL queries after each step. Each test
 * builds a program in the same order: init, attribute binding, link, then updateUniforms. The
 * tests then check which uniforms resolved, when built-in matrices and time values are sent, and
 * how the per-location uniform cache decides a value is new. They also check how compile and link
 * failures are logged and cleaned up. Every program is created with new and ended with release,
 * and the test that provokes GL errors drains them before it ends.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "RendererTest.h"
#include "director/CCDirector.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"

using namespace tarra;
using tarra_test::RendererTest;

namespace {

// Minimal vertex stage that reads only a_position and the built-in CC_MVPMatrix, so the MVP matrix
// is the only standard uniform expected to resolve after linking.
const char* kVertex = R"(
attribute vec4 a_position;
void main() { gl_Position = CC_MVPMatrix * a_position; }
)";
// Fragment stage with one user uniform, u_color, which the uniform cache test writes. It names no
// time or sampler built-in, so usesTime stays false.
const char* kFragment = R"(
uniform vec4 u_color;
void main() { gl_FragColor = u_color; }
)";

// Builds a program in the order the class needs. The position attribute is bound before link so GL
// gives it kCCVertexAttrib_Position, and updateUniforms runs after link because uniform locations
// exist only in a linked program. The caller owns the returned reference and ends it with release.
CCGLProgram* buildProgram(const char* vs, const char* fs) {
    CCGLProgram* p = new CCGLProgram();
    EXPECT_TRUE(p->initWithVertexShaderByteArray(vs, fs));
    p->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    p->link();
    p->updateUniforms();
    return p;
}

// The value GL holds for a matrix uniform of the program in use.
kmMat4 uniformMatrix(GLuint program, GLint location) {
    kmMat4 m;
    // Reads all sixteen floats of a mat4 uniform in column-major order, so mat[0] is the x scale
    // and mat[12] the x translation.
    glGetUniformfv(program, location, m.mat);
    return m;
}

}  // namespace

class GLProgramTest : public RendererTest {};

TEST_F(GLProgramTest, StandardUniformsAndAttributesAreBound) {
    CCGLProgram* p = buildProgram(kVertex, kFragment);
    EXPECT_NE(p->getProgram(), 0u);
    // The MVP uniform is found because the vertex stage uses it. The sampler below stays at -1
    // because neither stage samples a texture.
    EXPECT_NE(p->getUniformLocation(kCCUniformMVPMatrix), -1);
    EXPECT_EQ(p->getUniformLocation(kCCUniformPMatrix), -1);  // declared in the header but unused
    EXPECT_EQ(p->getUniformLocation(kCCUniformSampler), -1);
    EXPECT_FALSE(p->usesTime());
    // The attribute bound before link must come back from GL at the same location.
    EXPECT_EQ(glGetAttribLocation(p->getProgram(), "a_position"), kCCVertexAttrib_Position);
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), GLint(p->getProgram()));  // updateUniforms uses it
    p->release();
}

TEST_F(GLProgramTest, MatricesAreSentOnlyWhenTheyChange) {
    CCGLProgram* p = buildProgram(kVertex, kFragment);
    const GLint mvp = p->getUniformLocation(kCCUniformMVPMatrix);
    p->use();
    // The first call after building sends the built-in matrices.
    p->setUniformsForBuiltins();
    kmMat4 sent = uniformMatrix(p->getProgram(), mvp);
    // With an identity model-view, the MVP's x scale is the projection's: 2 divided by the window
    // width, which maps the width onto the two units of clip space.
    EXPECT_FLOAT_EQ(sent.mat[0], 2.0f / tarra_test::HeadlessGL::kWidth);

    // Overwrite behind the cache: an unchanged stack sends nothing.
    kmMat4 zero;
    std::memset(&zero, 0, sizeof(zero));
    // Written straight to GL, so the program's record of the last matrix sent still holds the old
    // value.
    glUniformMatrix4fv(mvp, 1, GL_FALSE, zero.mat);
    p->setUniformsForBuiltins();
    // The zero survives because the matrices are compared with what was last sent and, being
    // unchanged, are not sent again.
    EXPECT_FLOAT_EQ(uniformMatrix(p->getProgram(), mvp).mat[0], 0.0f);

    // A translation along x changes only the translation column of the model-view. The resent MVP
    // therefore keeps its x scale at mat[0] but gets a new mat[12].
    kmGLTranslatef(10, 0, 0);
    p->setUniformsForBuiltins();
    EXPECT_FLOAT_EQ(uniformMatrix(p->getProgram(), mvp).mat[0], sent.mat[0]);
    EXPECT_NE(uniformMatrix(p->getProgram(), mvp).mat[12], sent.mat[12]);

    // After reset and a rebuild in place, the first call sends everything again.
    p->reset();
    ASSERT_TRUE(p->initWithVertexShaderByteArray(kVertex, kFragment));
    p->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    p->link();
    p->updateUniforms();
    p->setUniformsForBuiltins();
    // The location is looked up again because the rebuilt program may place the uniform elsewhere.
    EXPECT_NE(uniformMatrix(p->getProgram(), p->getUniformLocation(kCCUniformMVPMatrix)).mat[0], 0.0f);
    p->release();
}

TEST_F(GLProgramTest, UniformCacheSkipsRepeatsAndGrowsForLargerValues) {
    CCGLProgram* p = buildProgram(kVertex, kFragment);
    p->use();
    const GLint color = p->getUniformLocationForName("u_color");
    ASSERT_NE(color, -1);
    const float one[4] = {1, 2, 3, 4};
    // updateUniformLocation returns true when the location has no cached copy yet or the bytes
    // differ from it. It returns false for an exact repeat and for location -1.
    EXPECT_TRUE(p->updateUniformLocation(color, one, sizeof(one)));
    EXPECT_FALSE(p->updateUniformLocation(color, one, sizeof(one)));
    EXPECT_FALSE(p->updateUniformLocation(-1, one, sizeof(one)));

    // The same location set later with more bytes keeps a copy of the full value.
    const float two[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Eight floats replace the four cached ones, so the entry must grow to 32 bytes. A 16-byte
    // copy could not recognise the next 32-byte call as a repeat.
    EXPECT_TRUE(p->updateUniformLocation(color, two, sizeof(two)));
    EXPECT_FALSE(p->updateUniformLocation(color, two, sizeof(two)));
    // Going back to the shorter value counts as a change, even though its 16 bytes match the first
    // half of the cached 32.
    EXPECT_TRUE(p->updateUniformLocation(color, one, sizeof(one)));

    // The typed setter reaches GL, as the read-back of the second component shows.
    p->setUniformLocationWith4f(color, 0.25f, 0.5f, 0.75f, 1.0f);
    float got[4] = {0, 0, 0, 0};
    glGetUniformfv(p->getProgram(), color, got);
    EXPECT_FLOAT_EQ(got[1], 0.5f);
    p->release();
}

// Time comes from the director's frame count (0 before any frame): the cosine term shows it was sent.
TEST_F(GLProgramTest, TimeAndRandomUniformsAreFilledWhenUsed) {
    // The fragment stage names every time and random built-in, which makes usesTime true and
    // brings their values into setUniformsForBuiltins.
    CCGLProgram* p = buildProgram(kVertex, R"(
void main() { gl_FragColor = CC_Time + CC_SinTime + CC_CosTime + CC_Random01; }
)");
    EXPECT_TRUE(p->usesTime());
    p->use();
    p->setUniformsForBuiltins();
    // Filled with -1 so a component left unset cannot pass as a result.
    float cosTime[4] = {-1, -1, -1, -1};
    glGetUniformfv(p->getProgram(), p->getUniformLocation(kCCUniformCosTime), cosTime);
    const unsigned frames = CCDirector::sharedDirector()->getTotalFrames();
    // Worked case: before any frame the count is 0, so t is 0. Then cosTime[2] is 0 and cosTime[3]
    // is cos 0 = 1, and neither matches the -1 fill.
    const float t = float(frames * CCDirector::sharedDirector()->getAnimationInterval());
    EXPECT_FLOAT_EQ(cosTime[2], t / 2);
    EXPECT_FLOAT_EQ(cosTime[3], cosf(t));

    float first[4], second[4];
    glGetUniformfv(p->getProgram(), p->getUniformLocation(kCCUniformRandom01), first);
    p->setUniformsForBuiltins();
    glGetUniformfv(p->getProgram(), p->getUniformLocation(kCCUniformRandom01), second);
    // Each component of the random vector lies in the closed range 0 to 1.
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(first[i], 0.0f);
        EXPECT_LE(first[i], 1.0f);
    }
    EXPECT_NE(std::memcmp(first, second, sizeof(first)), 0);  // new values at every call
    p->release();
}

TEST_F(GLProgramTest, VertexStageMayBeOmitted) {
    CCGLProgram* p = new CCGLProgram();
    // A null vertex source skips that stage, so only the fragment shader is attached.
    EXPECT_TRUE(p->initWithVertexShaderByteArray(nullptr, kFragment));
    GLint attached = 0;
    glGetProgramiv(p->getProgram(), GL_ATTACHED_SHADERS, &attached);
    EXPECT_EQ(attached, 1);
    p->release();
}

TEST_F(GLProgramTest, CompileAndLinkFailuresAreLogged) {
    CCGLProgram* broken = new CCGLProgram();
    testing::internal::CaptureStdout();
    // The compile failure makes init return false and prints which stage failed.
    EXPECT_FALSE(broken->initWithVertexShaderByteArray("void main() { this is not glsl }", kFragment));
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("vertex shader failed to compile"), std::string::npos) << log;
    broken->release();

    // Both stages compile but the fragment stage has no main: the link fails, is logged, and the
    // program still reports success with every uniform unresolved.
    CCGLProgram* unlinked = new CCGLProgram();
    // Both sources compile, so init succeeds, and the missing main only shows up at link.
    ASSERT_TRUE(
        unlinked->initWithVertexShaderByteArray(kVertex, "void helper() { gl_FragColor = vec4(1.0); }"));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(unlinked->link());
    log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("failed to link"), std::string::npos) << log;
    // updateUniforms on the unlinked program leaves the built-in locations at -1.
    unlinked->updateUniforms();
    EXPECT_EQ(unlinked->getUniformLocation(kCCUniformMVPMatrix), -1);
    unlinked->release();
    // Looking up and using a program that did not link is an invalid operation to GL.
    while (glGetError() != GL_NO_ERROR) {
    }
}

TEST_F(GLProgramTest, FailedCompileLeavesNoShaderBehind) {
    // The vertex stage compiles, the fragment stage does not: neither shader outlives the program.
    CCGLProgram* broken = new CCGLProgram();
    testing::internal::CaptureStdout();
    // The vertex shader is created and compiles before the fragment shader fails, so both names
    // exist when init gives up.
    EXPECT_FALSE(broken->initWithVertexShaderByteArray(kVertex, "void main() { this is not glsl }"));
    testing::internal::GetCapturedStdout();
    unsigned program = 0, vertex = 0, fragment = 0;
    // description embeds the GL names of the program and both shaders, and parsing it yields the
    // shader names to check after release.
    ASSERT_EQ(
        std::sscanf(std::strstr(broken->description(), "| Program"),
                    "| Program = %u, VertexShader = %u, FragmentShader = %u>", &program, &vertex, &fragment),
        3);
    ASSERT_NE(vertex, 0u);
    ASSERT_NE(fragment, 0u);
    broken->release();
    // After release GL no longer knows either shader name, so the failed init left no shader
    // alive.
    EXPECT_FALSE(glIsShader(vertex));
    EXPECT_FALSE(glIsShader(fragment));
}

TEST_F(GLProgramTest, DescriptionOfAFreshProgram) {
    CCGLProgram* p = new CCGLProgram();
    const std::string text = p->description();
    char expected[64];
    // %08zX prints the object's address as at least eight uppercase hex digits. rfind at position
    // 0 checks that description starts with this prefix.
    std::snprintf(expected, sizeof(expected), "<CCGLProgram = %08zX |", reinterpret_cast<size_t>(p));
    EXPECT_EQ(text.rfind(expected, 0), 0u) << text;
    // A program that was never initialised reports 0 for the program and both shader names.
    EXPECT_NE(text.find("| Program = 0, VertexShader = 0, FragmentShader = 0>"), std::string::npos) << text;
    p->release();
}
