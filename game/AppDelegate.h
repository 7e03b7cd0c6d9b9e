// The engine-side application delegate: hands the GL view to the director, picks the design
// resolution, resource folder and content scale from the frame size, and runs the main menu.
#pragma once

#include <string>

#include "base/CCGeometry.h"
#include "platform/CCApplication.h"

namespace tarravel {

// One supported resolution: its size in pixels and its resource folder.
struct ResolutionResource {
    tarra::CCSize size;
    char directory[100];
};

// What the frame size decides at start-up.
struct ResolutionChoice {
    tarra::CCSize designSize;
    std::string searchPath;
    float contentScale;
};

class AppDelegate : private tarra::CCApplication {
public:
    AppDelegate() = default;
    // The game has ended: closes what the audio opened.
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The first row that holds, comparing strictly: taller than 768, taller than 640, taller
    // than 320 and wider than 960, taller than 320, otherwise the small record.
    static ResolutionChoice ChooseResolution(const tarra::CCSize& frameSize);
    // The smaller of the record's ratios to the design size 960 x 640, the height ratio on a tie.
    static float ContentScaleOf(const ResolutionResource& resource);
};

}  // namespace tarravel
