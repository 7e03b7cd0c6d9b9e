/*
 * Checks the progress timer's generated vertices and its drawn pixels in radial and bar modes.
 * ProbeTimer exposes the protected vertex array, so entries can be compared with points given as
 * fractions of a 100 x 100 white sprite, which the fixture builds along with a fuzzy list
 * comparison. Vertices are built only when the percentage really changes. Type, direction and
 * sprite changes drop them, so tests set a different percentage first whenever they need a
 * rebuild. A parameterised table then draws each type, direction and percentage, sampling pixels
 * inside and outside the swept part.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DirectorGLTest.h"
#include "renderer/CCTexture2D.h"
#include "scene/CCProgressTimer.h"
#include "sprites/CCSprite.h"

using namespace tarra;
using tarra_test::Rgba;

namespace {

// This subclass exists only to read the timer's protected vertex count and array, and it adds no
// behaviour.
class ProbeTimer : public CCProgressTimer {
public:
    static ProbeTimer* create(CCSprite* sprite) {
        auto* timer = new ProbeTimer();
        timer->initWithSprite(sprite);
        timer->autorelease();
        return timer;
    }
    int count() const { return m_nVertexDataCount; }
    bool hasVertices() const { return m_pVertexData != nullptr; }
    // Vertex i as an alpha point of the 100 x 100 sprite.
    CCPoint alphaAt(int i) const {
        // For example, a vertex at (50, 100) in node space reads (0.5, 1), the middle of the top
        // edge.
        return CCPoint(m_pVertexData[i].vertices.x / 100.0f, m_pVertexData[i].vertices.y / 100.0f);
    }
    ccColor4B colorAt(int i) const { return m_pVertexData[i].colors; }
    ccTex2F texAt(int i) const { return m_pVertexData[i].texCoords; }
};

class ProgressTimerTest : public tarra_test::DirectorGLTest {
protected:
    // A 100 x 100 opaque white sprite.
    static CCSprite* whiteSprite() {
        // Four bytes per pixel, every byte 255, gives RGBA8888 white at full alpha.
        std::vector<unsigned char> white(100 * 100 * 4, 255);
        auto* texture = new CCTexture2D();
        // EXPECT is used rather than ASSERT because gtest's ASSERT macros return void and cannot
        // appear in a function that returns a pointer.
        EXPECT_TRUE(texture->initWithData(white.data(), kCCTexture2DPixelFormat_RGBA8888, 100, 100,
                                          CCSize(100, 100)));
        CCSprite* sprite = CCSprite::createWithTexture(texture);
        // This balances the new above, so the texture drawn later lives on the sprite's reference.
        texture->release();
        return sprite;
    }

    static void expectAlphaPoints(ProbeTimer* timer, const std::vector<CCPoint>& expected) {
        // ASSERT makes a wrong count stop the check before alphaAt reads past the end of the
        // array.
        ASSERT_EQ(int(expected.size()), timer->count());
        for (size_t i = 0; i < expected.size(); ++i) {
            const CCPoint p = timer->alphaAt(int(i));
            EXPECT_TRUE(p.fuzzyEquals(expected[i], 1e-4f))
                << "entry " << i << " is (" << p.x << ", " << p.y << ")";
        }
    }
};

TEST_F(ProgressTimerTest, NewTimerHasNoVerticesAndPercentageIsClamped) {
    ProbeTimer* timer = ProbeTimer::create(whiteSprite());
    EXPECT_FALSE(timer->hasVertices());
    EXPECT_TRUE((timer->getContentSize()).equals(CCSize(100, 100)));
    EXPECT_TRUE((timer->getMidpoint()).equals(CCPoint(0.5f, 0.5f)));
    EXPECT_TRUE((timer->getBarChangeRate()).equals(CCPoint(1, 1)));
    // The percentage is clamped to 0..100, so 150 becomes 100 and -5 becomes 0.
    timer->setPercentage(150);
    EXPECT_EQ(100.0f, timer->getPercentage());
    timer->setPercentage(-5);
    EXPECT_EQ(0.0f, timer->getPercentage());
    EXPECT_TRUE(timer->hasVertices());

    // Type, direction and sprite changes drop the vertices until the next change of percentage.
    timer->setPercentage(40);
    timer->setType(kCCProgressTimerTypeBar);
    EXPECT_FALSE(timer->hasVertices());
    // 40 is already the value, so this is no change and nothing is rebuilt.
    timer->setPercentage(40);
    EXPECT_FALSE(timer->hasVertices());
    timer->setPercentage(41);
    EXPECT_TRUE(timer->hasVertices());
    timer->setReverseDirection(true);
    EXPECT_FALSE(timer->hasVertices());

    timer->setMidpoint(CCPoint(-1, 2));
    // Each midpoint component is clamped to 0..1, so -1 becomes 0 and 2 becomes 1.
    EXPECT_TRUE((timer->getMidpoint()).equals(CCPoint(0, 1)));
}

TEST_F(ProgressTimerTest, RadialFanEntries) {
    ProbeTimer* timer = ProbeTimer::create(whiteSprite());
    timer->setPercentage(25);
    // Entry 0 is the centre and entry 1 the start at twelve o'clock. Corners follow clockwise, and
    // the last entry is where the sweep meets the edge, here three o'clock after the top-right
    // corner.
    expectAlphaPoints(timer, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}});
    timer->setPercentage(50);
    expectAlphaPoints(timer, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}});
    timer->setPercentage(100);
    // A full turn passes all four corners and closes on the start point again, which makes 7
    // entries.
    expectAlphaPoints(timer, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}});
    timer->setPercentage(0);
    // At 0 the fan is the centre plus the start point twice, a triangle of zero area.
    expectAlphaPoints(timer, {{0.5f, 0.5f}, {0.5f, 1}, {0.5f, 1}});

    timer->setReverseDirection(true);
    timer->setPercentage(25);
    // Reversed, the sweep runs counter-clockwise through the top-left corner to nine o'clock.
    expectAlphaPoints(timer, {{0.5f, 0.5f}, {0.5f, 1}, {0, 1}, {0, 0.5f}});
}

TEST_F(ProgressTimerTest, BarRanges) {
    ProbeTimer* timer = ProbeTimer::create(whiteSprite());
    timer->setType(kCCProgressTimerTypeBar);
    // Entries come in strip order: top-left, bottom-left, top-right, bottom-right. At 50 % the bar
    // spans half of each axis around the midpoint, 0.25..0.75.
    timer->setPercentage(50);
    // Midpoint (0.5, 0.5), rate (1, 1): the centred square.
    expectAlphaPoints(timer, {{0.25f, 0.75f}, {0.25f, 0.25f}, {0.75f, 0.75f}, {0.75f, 0.25f}});

    timer->setMidpoint(CCPoint(0, 0));
    timer->setBarChangeRate(CCPoint(1, 0));
    // The value is already 50, so the step through 51 makes the final 50 a real change, which
    // rebuilds with the new midpoint and rate.
    timer->setPercentage(51);
    timer->setPercentage(50);
    // Rate (1, 0) keeps the full height and grows only x, from the midpoint at the left edge to
    // 0.5.
    expectAlphaPoints(timer, {{0, 1}, {0, 0}, {0.5f, 1}, {0.5f, 0}});

    timer->setMidpoint(CCPoint(0.5f, 0.5f));
    timer->setReverseDirection(true);
    timer->setPercentage(51);
    timer->setPercentage(50);
    // Reversed shows the complement of 0.25..0.75. That is two strips, 0..0.25 and 0.75..1, with
    // four entries each.
    expectAlphaPoints(timer,
                      {{0, 1}, {0, 0}, {0.25f, 1}, {0.25f, 0}, {0.75f, 1}, {0.75f, 0}, {1, 1}, {1, 0}});
    // Two strips, two draws counted.
    const unsigned int draws = g_uNumberOfDraws;
    timer->visit();
    EXPECT_EQ(draws + 2, g_uNumberOfDraws);
}

// A full bar's corners take exactly the sprite quad's texture coordinates, for a rectangle stored
// upright and for one stored rotated in its texture.
TEST_F(ProgressTimerTest, FullBarMapsTheSpritesTextureCorners) {
    for (bool rotated : {false, true}) {
        CCSprite* sprite = new CCSprite();
        // A fresh white sprite only lends its texture here. The sub-rectangle at (10, 20), 40 x
        // 30, is taken upright or rotated.
        ASSERT_TRUE(sprite->initWithTexture(whiteSprite()->getTexture(), CCRect(10, 20, 40, 30), rotated));
        sprite->autorelease();
        ProbeTimer* timer = ProbeTimer::create(sprite);
        timer->setType(kCCProgressTimerTypeBar);
        timer->setPercentage(100);
        // The sprite's quad already maps the rectangle for either storage, so matching it checks
        // both cases.
        const ccV3F_C4B_T2F_Quad q = sprite->getQuad();
        // Entries: (0, 1) top-left, (0, 0) bottom-left, (1, 1) top-right, (1, 0) bottom-right.
        const ccTex2F expected[4] = {q.tl.texCoords, q.bl.texCoords, q.tr.texCoords, q.br.texCoords};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(expected[i].u, timer->texAt(i).u, 1e-5f) << "rotated " << rotated << " entry " << i;
            EXPECT_NEAR(expected[i].v, timer->texAt(i).v, 1e-5f) << "rotated " << rotated << " entry " << i;
        }
    }
}

TEST_F(ProgressTimerTest, ColourTintsTheSpriteNotTheTimer) {
    ProbeTimer* timer = ProbeTimer::create(whiteSprite());
    timer->setPercentage(100);
    // The tint reaches the vertex colours as (255, 0, 0) at full alpha.
    timer->setColor(ccc3(255, 0, 0));
    const ccColor4B c = timer->colorAt(0);
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), (std::vector<int>{c.r, c.g, c.b, c.a}));
    // The inherited getter answers the timer's own colour; the const form the sprite's.
    EXPECT_TRUE(ccc3BEqual(ccc3(255, 255, 255), timer->getColor()));
    // Calling through a const pointer selects the const overload of getColor.
    const CCProgressTimer* constTimer = timer;
    EXPECT_TRUE(ccc3BEqual(ccc3(255, 0, 0), constTimer->getColor()));

    timer->setPosition(CCPoint(200, 200));
    timer->visit();
    // The white texture tinted red draws red at the timer's centre.
    EXPECT_TRUE(pixelNear(200, 200, Rgba{255, 0, 0, 255}));
}

// Sample points at 35 units from the centre, at angles measured clockwise from twelve o'clock.
const float kSampleAngles[] = {10, 80, 100, 170, 190, 260, 280, 350};
// Sample columns across the bar (midpoint (0, 0), change rate (1, 0)).
const float kSampleColumns[] = {0.1f, 0.3f, 0.6f, 0.9f};

struct ProgressCase {
    CCProgressTimerType type;
    bool reversed;
    float percent;
};
// gtest prints a parameter through PrintTo in failure messages, for example "radial reversed 25%".
void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << (c.type == kCCProgressTimerTypeRadial ? "radial" : "bar") << (c.reversed ? " reversed " : " ")
        << c.percent << "%";
}

class ProgressPixels : public ProgressTimerTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressPixels, ShowsTheSweptPart) {
    const ProgressCase& c = GetParam();
    ProbeTimer* timer = ProbeTimer::create(whiteSprite());
    timer->setType(c.type);
    timer->setReverseDirection(c.reversed);
    if (c.type == kCCProgressTimerTypeBar) {
        timer->setMidpoint(CCPoint(0, 0));
        timer->setBarChangeRate(CCPoint(1, 0));
    }
    // Set a different value first so that 0 % is a change too.
    timer->setPercentage(c.percent == 50 ? 60 : 50);
    timer->setPercentage(c.percent);
    // Anchor (0.5, 0.5): the 100 x 100 sprite covers 150..250 on both axes.
    timer->setPosition(CCPoint(200, 200));
    timer->visit();

    // This is the shown fraction of the turn or of the bar's width, for example 0.25 for 25 %.
    const float swept = c.percent / 100.0f;
    const Rgba shown{255, 255, 255, 255}, hidden{0, 0, 0, 0};
    if (c.type == kCCProgressTimerTypeRadial) {
        for (float angle : kSampleAngles) {
            const float rad = angle * 3.14159265f / 180.0f;
            // Sine for x and cosine for y measure the angle clockwise from twelve o'clock. At 80
            // degrees the sample is (234, 206), inside the 150..250 square because 35 < 50.
            const int x = int(std::lround(200 + 35 * std::sin(rad)));
            const int y = int(std::lround(200 + 35 * std::cos(rad)));
            // Reversed, the sweep runs counter-clockwise from twelve o'clock.
            const float fromStart = c.reversed ? 360.0f - angle : angle;
            // Samples sit 10 degrees off each quarter boundary. So 25 % shows 10 and 80 but hides
            // 100, and 99 % (356.4 degrees) still shows 350.
            const bool visible = fromStart < swept * 360.0f;
            EXPECT_TRUE(pixelNear(x, y, visible ? shown : hidden)) << "angle " << angle;
        }
    } else {
        for (float column : kSampleColumns) {
            // For example, column 0.6 samples x = 210 on the middle row.
            const int x = 150 + int(column * 100);
            // Reversed, the bar shows the complement.
            const bool visible = c.reversed ? column > swept : column < swept;
            EXPECT_TRUE(pixelNear(x, 200, visible ? shown : hidden)) << "column " << column;
        }
    }
    // Never outside the sprite.
    EXPECT_TRUE(pixelNear(260, 200, hidden));
    EXPECT_TRUE(pixelNear(140, 200, hidden));
}

// Two types times two directions times five percentages gives 20 cases.
std::vector<ProgressCase> progressCases() {
    std::vector<ProgressCase> cases;
    for (CCProgressTimerType type : {kCCProgressTimerTypeRadial, kCCProgressTimerTypeBar}) {
        for (bool reversed : {false, true}) {
            for (float percent : {0.0f, 25.0f, 50.0f, 99.0f, 100.0f})
                cases.push_back({type, reversed, percent});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, ProgressPixels, ::testing::ValuesIn(progressCases()),
                         [](const ::testing::TestParamInfo<ProgressCase>& info) {
                             const ProgressCase& c = info.param;
                             // Generated names must be unique and alphanumeric. The integer
                             // percentage keeps the five values apart, for example
                             // RadialReversed99.
                             return std::string(c.type == kCCProgressTimerTypeRadial ? "Radial" : "Bar") +
                                    (c.reversed ? "Reversed" : "") + std::to_string(int(c.percent));
                         });

}  // namespace
