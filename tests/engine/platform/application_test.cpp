// The application object and the frame timer's pacing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GLTest.h"
#include "base/CCPoolManager.h"
#include "director/CCConfiguration.h"
#include "director/CCDirector.h"
#include "platform/CCApplication.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCEGLView.h"
#include "renderer/CCTextureCache.h"

using namespace tarra;
using Clock = CCDirectorCaller::Clock;
using std::chrono::milliseconds;

namespace {

// Minimal application whose launch result is launches. Constructing one makes it the shared
// application and destroying it clears that, so each test keeps its instance on the stack.
class TestApplication : public CCApplication {
public:
    bool applicationDidFinishLaunching() override { return launches; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    // Set to false by the last test so run() sees a failed launch.
    bool launches = true;
};

// Restores the locale variables that a test changes.
class LocaleEnvironment {
public:
    // Saves each variable (nullopt when unset) and then unsets it, so only the variable a case
    // sets can decide the language.
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* value = getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    // Puts back each saved value and unsets those that were unset, so no case leaks into the next
    // case or into later tests.
    ~LocaleEnvironment() {
        for (auto& [name, value] : m_saved) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

// The registration follows the object's lifetime, which also requires that no earlier test leaves
// an application alive. Backslashes in the script name come back as forward slashes.
TEST(ApplicationTest, RegistersItselfAndReportsThisPlatform) {
    EXPECT_EQ(CCApplication::sharedApplication(), nullptr);
    {
        TestApplication app;
        EXPECT_EQ(CCApplication::sharedApplication(), &app);
        EXPECT_EQ(app.getTargetPlatform(), 2);
        app.setStartupScriptFilename("scripts\\lua\\main.lua");
        EXPECT_EQ(app.getStartupScriptFilename(), "scripts/lua/main.lua");
    }
    EXPECT_EQ(CCApplication::sharedApplication(), nullptr);
}

// Only the code before "_", "-", "." or "@" counts, and a colon list gives its first entry.
// Upper-case codes such as "DE_de" are not matched. Unsupported or unmatched values such as "sv",
// "C" or "esperanto" fall back to English.
TEST(ApplicationTest, LanguageComesFromThePreferredLocale) {
    struct Case {
        const char* variable;
        const char* value;
        ccLanguageType expected;
    } cases[] = {
        {"LANG", "de_AT.UTF-8", kLanguageGerman},    {"LANG", "pt_BR", kLanguagePortuguese},
        {"LANG", "sv_SE.UTF-8", kLanguageEnglish},   {"LANG", "C", kLanguageEnglish},
        {"LANG", "zh_CN.GB18030", kLanguageChinese}, {"LC_ALL", "ja_JP.UTF-8", kLanguageJapanese},
        {"LC_MESSAGES", "ar_EG", kLanguageArabic},   {"LANGUAGE", "hu:fr", kLanguageHungarian},
        {"LANG", "fr_CA@euro", kLanguageFrench},     {"LANG", "DE_de", kLanguageEnglish},
        {"LANG", "ko-KR", kLanguageKorean},          {"LANG", "esperanto", kLanguageEnglish},
    };
    // The LocaleEnvironment inside the loop is rebuilt for each case, clearing all four variables
    // first and restoring them when the iteration ends.
    TestApplication app;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
        LocaleEnvironment environment;
        setenv(c.variable, c.value, 1);
        EXPECT_EQ(app.getCurrentLanguage(), c.expected);
    }

    // LANGUAGE wins over LANG, as it does for the C library's messages.
    LocaleEnvironment environment;
    setenv("LANG", "ru_RU.UTF-8", 1);
    EXPECT_EQ(app.getCurrentLanguage(), kLanguageRussian);
    setenv("LANGUAGE", "it", 1);
    EXPECT_EQ(app.getCurrentLanguage(), kLanguageItalian);
    // LC_ALL and LC_MESSAGES were cleared by the environment above, so with these two gone nothing
    // is set and English is the default.
    unsetenv("LANG");
    unsetenv("LANGUAGE");
    EXPECT_EQ(app.getCurrentLanguage(), kLanguageEnglish);
}

// The root gains a trailing slash when it lacks one and goes first among the shared search paths.
TEST(ApplicationTest, ResourceRootGoesFirstAmongTheSearchPaths) {
    TestApplication app;
    app.setResourceRootPath("res");
    EXPECT_EQ(app.getResourceRootPath(), "res/");
    const std::vector<std::string>& paths = CCFileUtils::sharedFileUtils()->getSearchPaths();
    ASSERT_FALSE(paths.empty());
    // Only the ending is compared, since the stored path may carry a prefix in front of the root.
    EXPECT_EQ(paths.front().substr(paths.front().size() - 4), "res/");

    app.setResourceRootPath("other/");
    EXPECT_EQ(app.getResourceRootPath(), "other/");
    // An empty root is refused: it would make the working directory the first place to look.
    app.setResourceRootPath("");
    EXPECT_EQ(app.getResourceRootPath(), "other/");
    // Drops the shared file utils so these search paths do not reach other tests.
    CCFileUtils::purgeFileUtils();
}

// Seconds become whole 1/60 s ticks and the period comes from the ticks, not from the request.
// 1/30 s gives 2 ticks and 2/60 = 0.033333335f, while 1/45 s (1.33 ticks) gives 1 tick and the
// one-tick period. Each expected float is what ticks/60 rounds to, so exact comparison holds.
TEST(FrameTimerTest, IntervalBecomesWholeTicksOfASixtiethWithAFloatPeriod) {
    struct Case {
        double seconds;
        int ticks;
        float period;
    } cases[] = {
        {1.0 / 60, 1, 0.016666668f},
        {1.0 / 30, 2, 0.033333335f},
        {0.25, 15, 0.25f},
        {1.0 / 45, 1, 0.016666668f},
        // Below one tick the timer would spin: it is held at one tick.
        {1.0 / 120, 1, 0.016666668f},
        {0.0, 1, 0.016666668f},
    };
    CCDirectorCaller* caller = CCDirectorCaller::sharedDirectorCaller();
    EXPECT_EQ(caller->interval(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        caller->setAnimationInterval(c.seconds);
        EXPECT_EQ(caller->interval(), c.ticks);
        EXPECT_EQ(caller->period(), c.period);
        EXPECT_TRUE(caller->isRunning());
    }
    // end() retires the shared instance. The next sharedDirectorCaller call builds a fresh, idle
    // one that fires at no time.
    caller->end();
    // A fresh instance after the end, with one tick and no timer.
    CCDirectorCaller* fresh = CCDirectorCaller::sharedDirectorCaller();
    EXPECT_EQ(fresh->interval(), 1);
    EXPECT_FALSE(fresh->isRunning());
    EXPECT_FALSE(fresh->fireIfDue(Clock::now() + std::chrono::hours(1)));
    fresh->end();
}

// The result is the first point of the grid due + k × period strictly after now, or due itself
// when now is earlier. With due at 1000 ms and a 20 ms period, now at 1050 ms or at 1040 ms both
// give 1060 ms, so a late frame never brings a burst of catch-up frames.
TEST(FrameTimerTest, LateTicksSkipTheMissedOnesInsteadOfCatchingUp) {
    const Clock::time_point due = Clock::time_point() + milliseconds(1000);
    const Clock::duration period = milliseconds(20);
    // Early: the due time stands.
    EXPECT_EQ(CCDirectorCaller::nextDueAfter(due, due - milliseconds(5), period), due);
    // On time: one period later.
    EXPECT_EQ(CCDirectorCaller::nextDueAfter(due, due, period), due + period);
    // 50 ms late: the ticks at +20 and +40 are skipped, the grid is kept.
    EXPECT_EQ(CCDirectorCaller::nextDueAfter(due, due + milliseconds(50), period), due + milliseconds(60));
    // Exactly on a later grid point: the next one.
    EXPECT_EQ(CCDirectorCaller::nextDueAfter(due, due + milliseconds(40), period), due + milliseconds(60));
}

// Adds an autorelease pool per test on top of GLTest. It purges the texture cache and
// configuration singletons before popping the pool, so they do not carry into the next test.
class FrameTimerFrameTest : public tarra_test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        CCPoolManager::sharedPoolManager()->push();
    }
    void TearDown() override {
        CCTextureCache::purgeSharedTextureCache();
        CCConfiguration::purgeConfiguration();
        CCPoolManager::sharedPoolManager()->pop();
    }
};

// The director's 1/30 s reaches the caller as 2 ticks. A fire 1 ms early does nothing, while one
// 100 ms late draws exactly one frame and moves the due time past the late moment.
TEST_F(FrameTimerFrameTest, FiresOneFramePerDueTickUntilTheDirectorEnds) {
    TestApplication app;
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* glView = CCEGLView::sharedOpenGLView();
    glView->setFrameSize(1136, 640);
    director->setOpenGLView(glView);
    // The director hands its interval to the application's frame timer.
    director->setAnimationInterval(1.0 / 30);
    CCDirectorCaller* caller = CCDirectorCaller::sharedDirectorCaller();
    EXPECT_EQ(caller->interval(), 2);
    ASSERT_TRUE(caller->isRunning());

    Clock::time_point due = caller->nextFireTime();
    EXPECT_FALSE(caller->fireIfDue(due - milliseconds(1)));
    EXPECT_EQ(director->getTotalFrames(), 0u);
    EXPECT_TRUE(caller->fireIfDue(due + milliseconds(100)));
    EXPECT_EQ(director->getTotalFrames(), 1u);
    EXPECT_GT(caller->nextFireTime(), due + milliseconds(100));

    // Ending the director: the next tick purges it, which ends the GL view and with it the timer;
    // no frame follows.
    director->end();
    EXPECT_TRUE(caller->fireIfDue(caller->nextFireTime()));
    // The timer has ended, so the shared instance is fetched anew rather than reusing caller.
    CCDirectorCaller* after = CCDirectorCaller::sharedDirectorCaller();
    EXPECT_FALSE(after->isRunning());
    EXPECT_FALSE(after->fireIfDue(Clock::now() + std::chrono::hours(1)));
    after->end();
}

// A failed launch makes run() return 0 with the timer off; end() then retires the instance this
// check created.
TEST_F(FrameTimerFrameTest, RunWithoutASuccessfulLaunchStartsNoTimer) {
    TestApplication app;
    app.launches = false;
    EXPECT_EQ(app.run(), 0);
    CCDirectorCaller* caller = CCDirectorCaller::sharedDirectorCaller();
    EXPECT_FALSE(caller->isRunning());
    caller->end();
}

}  // namespace
