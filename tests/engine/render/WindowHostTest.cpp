// The desktop window host: its answer without a display, and a few frames
// in a real window when one exists (under xvfb-run, for instance).
#include "engine/platform/WindowHost.h"
#include "engine/platform/Clipboard.h"
#include "engine/core/Log.h"
#include "engine/platform/Offscreen.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // A null value removes the variable for the scope. The old value is copied into a string
    // because the pointer from getenv may stop being valid once setenv or unsetenv runs.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that was absent before is removed again, not set to an empty string, since getenv
    // tells the two apart.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests here pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

class RenderWindowHost : public EngineTest {};

TEST_F(RenderWindowHost, WithoutADisplayPointsToHeadless) {
    // Both variables have to go, as either one could name a display. They come back when the test
    // ends, so the tests after it see the real desktop.
    ScopedEnv x("DISPLAY", nullptr), wl("WAYLAND_DISPLAY", nullptr);
    int frames = 0;
    std::string error;
    EXPECT_EQ(WindowHost::Run(
                  WindowOptions{}, [&](double) { ++frames; }, &error),
              1);
    EXPECT_EQ(error, "no display: run with --headless");
    // The run must fail before the first frame, not after it.
    EXPECT_EQ(frames, 0);
}

TEST_F(RenderWindowHost, RunsFramesInAPortraitWindowAndRendersCameras) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    Node* n = Node::Create("Main Camera");
    n->tag = "MainCamera";
    n->AddComponent<Camera>();
    WindowOptions options;
    // The limit makes Run return by itself with code 0; the frame counts below rest on it.
    options.maxFrames = 3;
    int frames = 0, cameras = 0;
    std::string error;
    int code = WindowHost::Run(
        options,
        [&](double dt) {
            EXPECT_GE(dt, 0.0);
            Engine::Frame(dt);
            // The stats are read after Frame and cover that frame alone: one camera over three
            // frames gives 1 + 1 + 1 = 3, where a running total would give 1 + 2 + 3 = 6.
            cameras += Renderer::stats().camerasRendered;
            ++frames;
        },
        &error);
    ASSERT_EQ(code, 0) << error;
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(WindowHost::framesRun(), 3);
    EXPECT_EQ(cameras, 3);
    // The options leave the size alone, so this pins the default window, 450 by 800, a 9:16
    // portrait.
    EXPECT_EQ(Screen::width(), 450);
    EXPECT_EQ(Screen::height(), 800);
    // The offscreen context works again after the window has gone.
    std::string why;
    EXPECT_TRUE(Offscreen::Init(16, 16, &why)) << why;
    Offscreen::Shutdown();
}

TEST_F(RenderWindowHost, TheClipboardIsTheDesktopsWhileTheWindowIsOpen) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    // Set before the window opens, so this text belongs to the engine's own clipboard and must be
    // found there again afterwards.
    Clipboard::SetText("the engine's own");
    WindowOptions options;
    options.maxFrames = 2;
    bool system = false;
    std::string pasted;
    std::string error;
    ASSERT_EQ(WindowHost::Run(
                  options,
                  [&](double dt) {
                      Engine::Frame(dt);
                      // Sampled inside the callback, because the answer changes back as soon as
                      // Run has returned.
                      system = Clipboard::IsSystem();
                      Clipboard::SetText("BW1.copied");
                      pasted = Clipboard::GetText();
                  },
                  &error),
              0)
        << error;
    EXPECT_TRUE(system);
    EXPECT_EQ(pasted, "BW1.copied");
    EXPECT_FALSE(Clipboard::IsSystem()) << "the window is gone";
    // What was copied during the run did not overwrite the text the engine held before it.
    EXPECT_EQ(Clipboard::GetText(), "the engine's own");
}

TEST_F(RenderWindowHost, AWindowWiderThanThePictureShowsItBetweenBars) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    WindowOptions options;
    options.width = 800;
    options.height = 600;
    // The window's 800 / 600 is about 1.33, wider than 0.75, so the picture keeps the full height
    // of 600 and its width becomes 600 * 0.75 = 450.
    options.maxAspect = 0.75f;
    options.maxFrames = 2;
    int w = 0, h = 0;
    std::string error;
    ASSERT_EQ(WindowHost::Run(
                  options,
                  [&](double dt) {
                      Engine::Frame(dt);
                      w = Screen::width();
                      h = Screen::height();
                  },
                  &error),
              0)
        << error;
    EXPECT_EQ(h, 600);
    EXPECT_EQ(w, 450) << "the picture keeps its widest shape, 3:4";
}

} // namespace

// Asked to keep the screen awake, the window host holds off the X11 screen
// saver, and says whether it can; not asked, it leaves the screen alone.
TEST_F(RenderWindowHost, KeepsTheScreenAwakeWhenAskedAndSaysHow) {
    // A Wayland display is not enough here, unlike in the tests above: the message looked for
    // concerns the X11 screen saver.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X11 display";
    WindowOptions options;
    options.maxFrames = 2;
    options.sound = false;
    for (bool asked : {false, true}) {
        Screen::sleepTimeout = asked ? SleepTimeout::NeverSleep : SleepTimeout::SystemSetting;
        // A new capture for each round keeps the message of one round from counting in the other.
        LogCapture capture;
        std::string error;
        // The frame callback is left empty; the host must still run its two frames and return 0.
        ASSERT_EQ(WindowHost::Run(options, {}, &error), 0) << error;
        EXPECT_EQ(capture.Contains("the screen saver is held off"), asked);
        EXPECT_FALSE(capture.Contains("no way to keep the screen awake"));
    }
}
