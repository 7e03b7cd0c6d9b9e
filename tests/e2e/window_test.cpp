// End to end: the engine's window on a private Xvfb display, driven by xdotool like a person would
// drive it, photographed with ImageMagick's import. Every process started here is waited for and,
// when it overstays its time, killed by its own id. Every wait polls for the state it needs (text
// logged, window mapped, geometry changed, pixels drawn) until a generous deadline.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Polling.h"
#include "XDisplay.h"
#include "platform/CCImage.h"

namespace {

using std::chrono::milliseconds;
using tarra_test::kPatience;
using tarra_test::pollUntil;

bool onPath(const char* program) {
    const char* path = getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// A child process with its standard output (and error) on a pipe. It is ended when the test
// process dies, however it dies (a crash, a kill at ctest's timeout), so nothing outlives the test.
class Child {
public:
    // `inheritFd`, when given, stays open in the child under the same number.
    bool start(const std::vector<std::string>& args, const std::string& display, int inheritFd = -1) {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return false;
        const pid_t parent = getpid();
        m_pid = fork();
        if (m_pid < 0) {
            close(out[0]);
            close(out[1]);
            return false;
        }
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(127);  // the parent died before the line above
            if (inheritFd >= 0) fcntl(inheritFd, F_SETFD, 0);
            dup2(out[1], STDOUT_FILENO);
            dup2(out[1], STDERR_FILENO);
            if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        m_fd = out[0];
        return true;
    }

    ~Child() { stop(); }

    // Reads its output until `done` holds, the output ends or the deadline passes.
    bool readUntil(const std::function<bool(const std::string&)>& done, milliseconds timeout = kPatience) {
        bool ended = false;
        bool held = tarra_test::readUntil(m_fd, &m_output, done, timeout, &ended);
        if (ended && m_fd >= 0) {
            close(m_fd);
            m_fd = -1;
        }
        return held;
    }

    // Reads what arrives within a moment.
    void drain() { readUntil(never, milliseconds(100)); }

    bool waitForText(const std::string& text) {
        return readUntil([&](const std::string& out) { return out.find(text) != std::string::npos; });
    }

    // The exit status, or -1 when it had to be killed after the timeout.
    int wait(milliseconds timeout = kPatience) {
        int status = 0;
        bool exited = pollUntil([&] { return m_pid <= 0 || waitpid(m_pid, &status, WNOHANG) == m_pid; },
                                [&] {
                                    if (m_fd >= 0) {
                                        readUntil(never, milliseconds(20));
                                    } else {
                                        std::this_thread::sleep_for(milliseconds(20));
                                    }
                                },
                                timeout);
        if (!exited || m_pid <= 0) {
            stop();
            return -1;
        }
        m_pid = -1;
        // What it wrote last may still be in the pipe: read up to the end of its output.
        readUntil(never);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // Ends the process if it still runs: SIGTERM, a few seconds to go, then SIGKILL.
    void stop() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            if (!pollUntil([&] { return waitpid(m_pid, nullptr, WNOHANG) != 0; }, milliseconds(20),
                           milliseconds(5000))) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, nullptr, 0);
            }
            m_pid = -1;
            // What it wrote last (a sanitizer report, say) is still in the pipe.
            readUntil(never, milliseconds(2000));
        }
        if (m_fd >= 0) {
            close(m_fd);
            m_fd = -1;
        }
    }

    const std::string& output() const { return m_output; }
    pid_t pid() const { return m_pid; }

    bool running() {
        if (m_pid <= 0) return false;
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return false;
        }
        return true;
    }

private:
    static bool never(const std::string&) { return false; }

    pid_t m_pid = -1;
    int m_fd = -1;
    std::string m_output;
};

// Runs a short command on the display; returns its output, empty on failure.
std::string command(const std::vector<std::string>& args, const std::string& display, int* status = nullptr) {
    Child child;
    if (!child.start(args, display)) return "";
    int rc = child.wait();
    if (status) *status = rc;
    return child.output();
}

struct TouchLine {
    std::string phase;
    float x, y;
};

std::vector<TouchLine> touches(const std::string& log) {
    std::vector<TouchLine> result;
    size_t pos = 0;
    while ((pos = log.find("touch ", pos)) != std::string::npos) {
        char phase[16] = {};
        float x = 0, y = 0;
        if (sscanf(log.c_str() + pos, "touch %15s %f %f", phase, &x, &y) == 3)
            result.push_back({phase, x, y});
        pos += 6;
    }
    return result;
}

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startXvfb("2400x1400x24"); }

    // A private display with one screen of the size ("WIDTHxHEIGHTxDEPTH").
    static void startXvfb(const char* screen) {
        if (!onPath("Xvfb")) return;
        // A private display: Xvfb picks a free number itself and writes it to the pipe once it
        // accepts connections, so parallel tests never race for a number.
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) return;
        auto* xvfb = new Child();
        bool started = xvfb->start({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", screen,
                                    "-nolisten", "tcp", "-noreset"},
                                   "", ready[1]);
        close(ready[1]);
        std::string number;
        if (started) {
            tarra_test::readUntil(ready[0], &number, [](const std::string& text) {
                return text.find('\n') != std::string::npos;
            });
        }
        close(ready[0]);
        std::string display = ":" + number.substr(0, number.find('\n'));
        if (number.find('\n') == std::string::npos || !tarra_test::displayAnswers(display.c_str())) {
            delete xvfb;
            return;
        }
        s_xvfb = xvfb;
        s_display = display;
    }

    static std::string xvfbOutput() {
        s_xvfb->drain();
        return s_xvfb->output();
    }

    static void TearDownTestSuite() {
        delete s_xvfb;
        s_xvfb = nullptr;
        s_display.clear();
    }

    void SetUp() override {
        if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
        ASSERT_FALSE(s_display.empty()) << "no Xvfb display could be started";
    }

    // A sanitizer report from the application is a failure even when the test saw what it wanted.
    void TearDown() override {
        app.stop();
        for (const char* report : {"runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer"}) {
            EXPECT_EQ(app.output().find(report), std::string::npos) << app.output();
        }
    }

    // Starts the application and waits for its first frames and its window. Without a zoom the
    // application sets none, so nothing but the engine places the window.
    void launch(const char* zoom) {
        // glfwTerminate unloads the GL driver, whose own allocations then show up as leaks from an
        // unknown module that no suppression can name; the engine's leaks are the unit tests' job.
        // Any other report ends the application, and TearDown fails the test on it.
        setenv("ASAN_OPTIONS", "detect_leaks=0:halt_on_error=1", 1);
        setenv("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1", 1);
        std::vector<std::string> args{TARRA_E2E_APP};
        if (zoom) args.push_back(zoom);
        ASSERT_TRUE(app.start(args, s_display));
        unsetenv("ASAN_OPTIONS");
        unsetenv("UBSAN_OPTIONS");
        ASSERT_TRUE(app.waitForText("ready"))
            << app.output() << "\nXvfb on " << s_display << ": " << xvfbOutput();
        // The server may map the window after the first frames: search until it is there.
        pollUntil(
            [&] {
                std::string found =
                    command({"xdotool", "search", "--onlyvisible", "--name", "TarraE2E"}, s_display);
                window = found.substr(0, found.find('\n'));
                return !window.empty();
            },
            milliseconds(100));
        ASSERT_FALSE(window.empty()) << "no window: " << app.output();
    }

    void xdotool(const std::vector<std::string>& args) {
        std::vector<std::string> full{"xdotool"};
        full.insert(full.end(), args.begin(), args.end());
        int status = 0;
        std::string out = command(full, s_display, &status);
        EXPECT_EQ(status, 0) << out;
    }

    // A press at `from`, a drag to `to` and the release there, in window coordinates.
    void clickAndDrag(int fromX, int fromY, int toX, int toY) {
        xdotool({"mousemove", "--window", window, std::to_string(fromX), std::to_string(fromY)});
        xdotool({"mousedown", "1"});
        xdotool({"mousemove", "--window", window, std::to_string(toX), std::to_string(toY)});
        xdotool({"mouseup", "1"});
        ASSERT_TRUE(app.waitForText("touch ended")) << app.output();
    }

    // The window's pixels, top row first; null when they could not be taken (the reason in
    // lastImportOutput).
    tarra::CCImage* screenshot() {
        std::string path = "/tmp/tarra_e2e_" + std::to_string(getpid()) + ".png";
        int status = 0;
        lastImportOutput = command({"import", "-window", window, path}, s_display, &status);
        if (status != 0) {
            unlink(path.c_str());
            return nullptr;
        }
        auto* image = new tarra::CCImage();
        bool ok = image->initWithImageFile(path.c_str(), tarra::CCImage::kFmtPng);
        unlink(path.c_str());
        if (!ok) {
            image->release();
            return nullptr;
        }
        return image;
    }

    static ::testing::AssertionResult colourNear(tarra::CCImage* image, int x, int y, int r, int g, int b,
                                                 int tolerance) {
        if (x < 0 || y < 0 || x >= image->getWidth() || y >= image->getHeight()) {
            return ::testing::AssertionFailure() << "(" << x << "," << y << ") is outside the screenshot";
        }
        const unsigned char* p = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * 4;
        if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
            std::abs(p[2] - b) <= tolerance) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "(" << x << "," << y << ") is " << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
               << ", expected " << r << "," << g << "," << b;
    }

    // Asks for the window's geometry until it names `text` (a size, a position) or a deadline
    // passes (the server may still be applying a change under load); returns the last answer.
    std::string waitForGeometry(const std::string& text) {
        std::string geometry;
        pollUntil(
            [&] {
                geometry = command({"xdotool", "getwindowgeometry", window}, s_display);
                return geometry.find(text) != std::string::npos;
            },
            milliseconds(50));
        return geometry;
    }

    // Launches without a zoom and expects the 1136 x 640 window at the position. No window
    // manager runs on the test display: the window has no decorations and lands exactly where
    // the engine puts it.
    void expectOpensAt(const std::string& position) {
        launch(nullptr);
        std::string geometry = waitForGeometry(position);
        EXPECT_NE(geometry.find(position), std::string::npos) << geometry;
        EXPECT_NE(geometry.find("Geometry: 1136x640"), std::string::npos) << geometry;
        quit();
    }

    // Types a key into the window. xdotool presses it in the server (XTEST) when the window has the
    // focus, and decides again for the release; when the window has lost the focus (full screen)
    // or is gone (quit) by then, the release goes elsewhere or fails, and the key left down would
    // repeat into this and the next test's window. So the key is released once more afterwards; a
    // release of a key that is up changes nothing.
    void key(const std::string& name, bool releaseMayFail = false) {
        int status = 0;
        std::string out = command({"xdotool", "key", "--window", window, name}, s_display, &status);
        if (!releaseMayFail) {
            EXPECT_EQ(status, 0) << out;
        }
        xdotool({"keyup", name});
    }

    // Asks the application to end through its queued key and expects a clean exit.
    void quit() {
        key("q", true);
        EXPECT_EQ(app.wait(), 0) << app.output();
        EXPECT_NE(app.output().find("exited"), std::string::npos) << app.output();
    }

    static Child* s_xvfb;
    static std::string s_display;
    Child app;
    std::string window;
    std::string lastImportOutput;
};

Child* WindowTest::s_xvfb = nullptr;
std::string WindowTest::s_display;

void expectTouches(const std::string& log, float beganX, float beganY, float endX, float endY) {
    std::vector<TouchLine> t = touches(log);
    ASSERT_GE(t.size(), 3u) << log;
    EXPECT_EQ(t.front().phase, "began");
    EXPECT_EQ(t.back().phase, "ended");
    for (size_t i = 1; i + 1 < t.size(); ++i) EXPECT_EQ(t[i].phase, "moved") << log;
    // The three-dimensional projection's plane spans 0.998 of the window: within a point or so.
    EXPECT_NEAR(t.front().x, beganX, 1.5f) << log;
    EXPECT_NEAR(t.front().y, beganY, 1.5f) << log;
    EXPECT_NEAR(t.back().x, endX, 1.5f) << log;
    EXPECT_NEAR(t.back().y, endY, 1.5f) << log;
}

// At zoom 1 and 2: the window, the viewport and the mouse scale together.
class WindowZoomTest : public WindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(WindowZoomTest, ClickAndDragReachTheTargetedHandlerAtGLPointsAndTheLayersShow) {
    const int z = GetParam();
    launch(std::to_string(z).c_str());
    // The same GL points at every zoom; GL coordinates count y from the bottom of the 640-point
    // view.
    clickAndDrag(100 * z, 50 * z, 300 * z, 150 * z);
    expectTouches(app.output(), 100, 590, 300, 490);

    // Blue colour layer on the left, the gradient on the right: white at the top to black.
    auto layersShow = [z](tarra::CCImage* image) {
        ::testing::AssertionResult all = ::testing::AssertionSuccess();
        for (auto result : {colourNear(image, 50 * z, 320 * z, 0, 0, 255, 2),
                            colourNear(image, 500 * z, 600 * z, 0, 0, 255, 2),
                            colourNear(image, 900 * z, 3 * z, 255, 255, 255, 4),
                            colourNear(image, 900 * z, 320 * z, 128, 128, 128, 4),
                            colourNear(image, 900 * z, 636 * z, 0, 0, 0, 4)}) {
            if (!result) all = result;
        }
        return all;
    };
    // The screen is photographed until the frame shows, at its full size.
    tarra::CCImage* image = nullptr;
    pollUntil(
        [&] {
            if (image) image->release();
            image = screenshot();
            return image && image->getWidth() == 1136 * z && image->getHeight() == 640 * z &&
                   layersShow(image);
        },
        milliseconds(200));
    ASSERT_NE(image, nullptr) << lastImportOutput;
    EXPECT_EQ(image->getWidth(), 1136 * z);
    EXPECT_EQ(image->getHeight(), 640 * z);
    EXPECT_TRUE(layersShow(image));
    image->release();

    quit();
    EXPECT_NE(app.output().find("key 81"), std::string::npos) << app.output();
}

INSTANTIATE_TEST_SUITE_P(Zoom, WindowZoomTest, ::testing::Values(1, 2));

TEST_F(WindowTest, RightButtonAndWheelGoToTheEventQueueAndNeverBecomeTouches) {
    launch("1");
    xdotool({"mousemove", "--window", window, "400", "300"});
    xdotool({"click", "3"});
    xdotool({"click", "4"});
    ASSERT_TRUE(app.waitForText("mouse scroll")) << app.output();
    EXPECT_NE(app.output().find("mouse rightDown 400 300"), std::string::npos) << app.output();
    EXPECT_NE(app.output().find("mouse rightUp 400 300"), std::string::npos) << app.output();
    EXPECT_NE(app.output().find("mouse scroll 400 300 1"), std::string::npos) << app.output();
    EXPECT_TRUE(touches(app.output()).empty()) << app.output();
    quit();
}

TEST_F(WindowTest, TypedTextReachesTheAttachedTextInput) {
    launch("1");
    xdotool({"type", "--window", window, "hi"});
    key("BackSpace");
    key("Return");
    ASSERT_TRUE(app.waitForText("text \n")) << app.output();
    const std::string out = app.output();
    const size_t h = out.find("text h");
    const size_t e = out.find("text i");
    const size_t del = out.find("delete");
    ASSERT_NE(h, std::string::npos) << out;
    ASSERT_NE(e, std::string::npos) << out;
    ASSERT_NE(del, std::string::npos) << out;
    EXPECT_LT(h, e);
    EXPECT_LT(e, del);
    quit();
}

TEST_F(WindowTest, FullScreenAndBackWithEscape) {
    launch("1");
    key("f");
    ASSERT_TRUE(app.waitForText("key 70")) << app.output();
    std::string geometry = waitForGeometry("2400x1400");
    EXPECT_NE(geometry.find("2400x1400"), std::string::npos) << geometry;

    key("Escape");
    ASSERT_TRUE(app.waitForText("key 256")) << app.output();
    geometry = waitForGeometry("1136x640");
    EXPECT_NE(geometry.find("1136x640"), std::string::npos) << geometry;
    quit();
}

TEST_F(WindowTest, ClosingTheWindowEndsTheDirectorAndTheProgram) {
    launch("1");
    ASSERT_TRUE(tarra_test::sendCloseRequest(s_display.c_str(), strtoul(window.c_str(), nullptr, 10)));

    EXPECT_EQ(app.wait(), 0) << app.output();
    EXPECT_NE(app.output().find("exited"), std::string::npos) << app.output();
}

// Whatever ends the test process, a program it started does not live on.
TEST(ChildProcessTest, EndsWhenTheProcessThatStartedItIsKilled) {
    int pidPipe[2];
    ASSERT_EQ(pipe(pidPipe), 0);
    pid_t starter = fork();
    ASSERT_GE(starter, 0);
    if (starter == 0) {
        close(pidPipe[0]);
        Child sleeper;
        if (!sleeper.start({"sleep", "60"}, "")) _exit(1);
        pid_t pid = sleeper.pid();
        if (write(pidPipe[1], &pid, sizeof pid) != sizeof pid) _exit(1);
        pause();
        _exit(0);
    }
    close(pidPipe[1]);
    pid_t sleeper = -1;
    ASSERT_EQ(read(pidPipe[0], &sleeper, sizeof sleeper), static_cast<ssize_t>(sizeof sleeper));
    close(pidPipe[0]);

    kill(starter, SIGKILL);
    waitpid(starter, nullptr, 0);

    // Gone, or a zombie waiting for whoever adopted it.
    auto alive = [sleeper] {
        FILE* stat = fopen(("/proc/" + std::to_string(sleeper) + "/stat").c_str(), "r");
        if (!stat) return false;
        char state = 'Z';
        int fields = fscanf(stat, "%*d (%*[^)]) %c", &state);
        fclose(stat);
        return fields == 1 && state != 'Z' && state != 'X';
    };
    bool leftRunning = !pollUntil([&] { return !alive(); }, milliseconds(20));
    if (leftRunning) kill(sleeper, SIGKILL);
    EXPECT_FALSE(leftRunning) << "sleep " << sleeper << " outlived the process that started it";
}

// The application asks for its window at (200, 200).
TEST_F(WindowTest, AWindowThatFitsOnTheScreenOpensWhereAsked) { expectOpensAt("Position: 200,200"); }

class SmallScreenWindowTest : public WindowTest {
protected:
    static void SetUpTestSuite() { startXvfb("1280x800x24"); }
};

// At (200, 200) the window's right and bottom edges would be off a 1280 x 800 screen.
TEST_F(SmallScreenWindowTest, AWindowThatWouldRunOffTheScreenOpensCentredOnIt) {
    expectOpensAt("Position: 72,80");
}

}  // namespace
