/*
 * Turns the command line into options and drives the game with one of two loops. Both set clock
 * and seed, install input, call the start callback once, feed touches to Input ahead of each
 * Engine::Frame, and end with ApplicationQuit followed by Shutdown. The headless loop takes its
 * touches from a parsed script and a constant time step; the window loop takes touches from SDL
 * events and measures its time step. The integer they return tells a normal end (0) from the kinds
 * of failure.
 */
#include "platform/runtime/runtime.h"

#include <SDL.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <string>

#include "platform/engine/data_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/runtime/script.h"

namespace qv {
namespace {
// While this is empty, a press step finds nothing and counts as a failure.
Runtime::PressResolver g_press;

// Accepts only text that strtoll used up whole: "12x" stops at the x and "" leaves end at s, so
// both are refused. A number too large for long long comes back clamped to the type's limit, which
// the callers' range tests then reject.
bool ParseInt(const char* s, long long& out) {
    char* end = nullptr;
    out = std::strtoll(s, &end, 10);
    return end && *end == '\0' && end != s;
}

// Runs before either backend so that their error lines already reach the log file.
void Prepare(const RunOptions& opt) {
    // The console shows what needs a look; the log file keeps everything.
    Log::SetStderrLevel(opt.verbose ? LogLevel::Info : LogLevel::Warning);
    // Must come before the log is opened, since DataDir::File decides where the log goes.
    if (!opt.dataDir.empty()) DataDir::SetOverride(opt.dataDir);
    Log::OpenFile(DataDir::File("quorvel.log"));
    Application::targetFrameRate = 60;
}

// Returns 2 when the script is refused, 1 when a press found no object or a capture failed,
// otherwise 0. A failed press or capture is counted and the run goes on.
int RunHeadless(const RunOptions& opt, const std::function<void(const RunOptions&)>& start) {
    ScriptParse script;
    if (!opt.scriptPath.empty()) {
        // Read first, so a refused script ends the run before the clock, the input or the game is
        // set up.
        script = LoadScript(opt.scriptPath);
        if (!script.ok()) {
            Log::Error("script " + opt.scriptPath + ": " + script.error);
            return 2;
        }
    }
    // The clock is fake even without --clock: it then starts at the present time and is moved on
    // by the Advance calls below.
    Clock::SetFake(opt.clock ? *opt.clock : Clock::Now());
    Random::InitState(opt.seed ? *opt.seed : 1u);
    Input::Install();
    start(opt);

    int frames = opt.frames;
    // Frames count from 0, so a script whose last step is at frame 30 needs 31 of them. The steps
    // are sorted, so the last one holds the highest frame, and kMaxScriptFrame keeps the + 1
    // within int.
    if (frames < 0) frames = script.steps.empty() ? 120 : script.steps.back().frame + 1;
    std::vector<ScriptStep> steps = script.steps;
    int failures = 0;
    size_t next = 0;
    std::vector<std::pair<int, Vector2>> pendingUps;  // the second half of taps
    constexpr double kDt = 1.0 / 60;
    for (int f = 0; f < frames && !Application::quitRequested; ++f) {
        // Releases go out before the frame's own steps. Taps at frames 5 and 6 give a down at 5,
        // then an up and a new down at 6, so touch 0 is lifted before it is pressed again.
        for (auto it = pendingUps.begin(); it != pendingUps.end();) {
            if (it->first == f) {
                Input::FeedUp(0, it->second);
                it = pendingUps.erase(it);
            } else {
                ++it;
            }
        }
        std::vector<std::string> captures;
        bool quit = false;
        // One index is enough because the steps are sorted and f rises by one from 0. Unsorted
        // steps would leave it stuck on a frame already past.
        for (; next < steps.size() && steps[next].frame == f; ++next) {
            const ScriptStep& s = steps[next];
            Vector2 p = Input::FromTopLeft(s.x, s.y);
            switch (s.kind) {
                case ScriptStep::Kind::Down: Input::FeedDown(0, p); break;
                case ScriptStep::Kind::Move: Input::FeedMove(0, p); break;
                case ScriptStep::Kind::Up: Input::FeedUp(0, p); break;
                case ScriptStep::Kind::Tap:
                    Input::FeedDown(0, p);
                    // The release waits for the next frame so that Engine::Frame runs once between
                    // down and up.
                    pendingUps.push_back({f + 1, p});
                    break;
                case ScriptStep::Kind::Press: {
                    // The name is looked up when its frame comes, before Engine::Frame, so the
                    // object has to be active by the end of the frame before. The position already
                    // has its origin at the bottom left and needs no FromTopLeft.
                    std::optional<Vector2> at = g_press ? g_press(s.text) : std::nullopt;
                    if (!at) {
                        Log::Error("script line " + std::to_string(s.line) + ": press " + s.text +
                                   ": no active interface object of that name");
                        ++failures;
                        break;
                    }
                    Input::FeedDown(0, *at);
                    pendingUps.push_back({f + 1, *at});
                    break;
                }
                case ScriptStep::Kind::Back: Input::FeedBack(); break;
                case ScriptStep::Kind::Clock: Clock::Advance(s.seconds); break;
                // Only noted here: the picture is taken after Engine::Frame, so it shows the
                // effect of this frame's touches.
                case ScriptStep::Kind::Capture: captures.push_back(s.text); break;
                case ScriptStep::Kind::Quit: quit = true; break;
            }
        }
        // Checked once the frame's steps are all read; the frame that holds the quit step is not
        // simulated.
        if (quit) break;
        Engine::Frame(kDt);
        // Moved on after the frame, so this loop has added f/60 s when frame f runs: nothing at
        // frame 0, 2 s at frame 120, with any clock steps on top.
        Clock::Advance(kDt);
        for (auto& c : captures)
            if (!SceneRenderer::CapturePng(c)) ++failures;
    }
    Log::Info("headless run ended after frame " + std::to_string(Time::frameCount));
    const Scene* scene = SceneManager::GetActiveScene();
    std::printf("quorvel: headless run stopped at frame %d in scene %s\n", Time::frameCount,
                scene ? scene->name.c_str() : "(none)");
    std::fflush(stdout);
    Engine::ApplicationQuit();
    Engine::Shutdown();
    return failures ? 1 : 0;
}

// Returns 2 when there is no display to use, 3 when the window or its renderer cannot be made, 0
// after a normal end. The frame count and script path of the options are not read here.
int RunWindow(const RunOptions& opt, const std::function<void(const RunOptions&)>& start) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("window: SDL_Init failed: ") + SDL_GetError());
        std::fprintf(stderr, "quorvel: no window can be opened here (%s); run with --headless\n", SDL_GetError());
        return 2;
    }
    // With no display SDL falls back to drivers that draw nowhere: a window nobody sees.
    const char* driver = SDL_GetCurrentVideoDriver();
    // A driver named in the environment was asked for, so "dummy" or "offscreen" is accepted then
    // and refused only when SDL picked it itself.
    const bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!chosen && driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) {
        std::fprintf(stderr, "quorvel: there is no display to open the game's window on; run with --headless "
                             "(see --help)\n");
        SDL_Quit();
        return 2;
    }
    // Portrait design screen, scaled to fit the display.
    int w = SceneRenderer::kWidth, h = SceneRenderer::kHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        // Shrinks but never enlarges, keeping 60 pixels of the usable height free. For a 720 x
        // 1280 design on a usable 1920 x 1080, the height gives 1020 / 1280 = 0.797 and the window
        // becomes 573 x 1020. At a scale of 0.2 or less the full size stays.
        float scale = std::min(1.f, std::min(float(usable.h - 60) / h, float(usable.w) / w));
        if (scale > 0.2f) {
            w = int(w * scale);
            h = int(h * scale);
        }
    }
    SDL_Window* win = SDL_CreateWindow("Quorvel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!win) {
        Log::Error(std::string("window: cannot open: ") + SDL_GetError());
        SDL_Quit();
        return 3;
    }
    SDL_Renderer* ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software fallback asks for no vsync; the sleep at the end of the loop paces it.
    if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!ren) {
        Log::Error(std::string("window: no renderer: ") + SDL_GetError());
        SDL_DestroyWindow(win);
        SDL_Quit();
        return 3;
    }
    // SDL scales the drawing to the window and also converts mouse event positions to this logical
    // size, so the handlers below can treat them as design coordinates whatever the window's size.
    SDL_RenderSetLogicalSize(ren, SceneRenderer::kWidth, SceneRenderer::kHeight);
    if (opt.clock) Clock::SetFake(*opt.clock);
    // Without --seed each start takes the low 32 bits of the system time, unlike the fixed 1 of a
    // headless run.
    Random::InitState(opt.seed ? *opt.seed : uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
    Input::Install();
    start(opt);

    using clk = std::chrono::steady_clock;
    // Taken after start returns, so loading time stays out of the first dt. A steady clock keeps
    // dt from turning negative when the system time is set back.
    auto last = clk::now();
    const auto frameTime = std::chrono::microseconds(1000000 / 60);
    bool mouseDown = false;
    bool running = true;
    while (running && !Application::quitRequested) {
        auto frameStart = clk::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                // The pass in progress still runs and draws its frame before the loop ends.
                case SDL_QUIT: running = false; break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) {
                        mouseDown = true;
                        Input::FeedDown(0, Input::FromTopLeft(float(e.button.x), float(e.button.y)));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    // Motion counts only while the left button is held, so hovering does not pass
                    // for a dragged touch.
                    if (mouseDown) Input::FeedMove(0, Input::FromTopLeft(float(e.motion.x), float(e.motion.y)));
                    break;
                case SDL_MOUSEBUTTONUP:
                    // The flag pairs each up with a down fed earlier.
                    if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                        mouseDown = false;
                        Input::FeedUp(0, Input::FromTopLeft(float(e.button.x), float(e.button.y)));
                    }
                    break;
                case SDL_KEYDOWN:
                    // A held key sends repeats; only the first press counts as a step back.
                    if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE))
                        Input::FeedBack();
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Engine::ApplicationPause(true);
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED) Engine::ApplicationPause(false);
                    break;
                default: break;
            }
        }
        auto now = clk::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        Engine::Frame(dt);
        SceneRenderer::Draw(ren);
        SDL_RenderPresent(ren);
        auto spent = clk::now() - frameStart;
        // Waits out the rest of 16,666 microseconds: a pass that took 10 ms sleeps about 6.7 ms.
        // When vsync has already used up the time, there is no sleep.
        if (spent < frameTime) std::this_thread::sleep_for(frameTime - spent);
    }
    // The engine stops while window and renderer still exist. ReleaseRenderer needs ren alive, so
    // it precedes SDL_DestroyRenderer, and the window goes after its renderer.
    Engine::ApplicationQuit();
    Engine::Shutdown();
    SceneRenderer::ReleaseRenderer(ren);
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
}  // namespace

// Stops at the first bad flag. A repeated flag overrides the earlier one, and --help does not end
// the reading, so a bad flag after it is still an error.
std::optional<RunOptions> ParseArgs(int argc, char** argv, std::string& error) {
    RunOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i past the value so the loop does not read it as a flag. The next argument is
        // taken whatever it looks like, even with leading dashes.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        long long n;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--frames") {
            const char* v = value();
            if (!v) return std::nullopt;
            // Zero is allowed: start is called and no frame runs. The upper bound makes the cast
            // to int exact.
            if (!ParseInt(v, n) || n < 0 || n > INT_MAX) {
                error = "--frames needs a whole number from 0 to " + std::to_string(INT_MAX);
                return std::nullopt;
            }
            o.frames = int(n);
        } else if (a == "--seed") {
            const char* v = value();
            if (!v) return std::nullopt;
            // The bound is the largest uint32_t, 4294967295, so no seed is cut short by the cast.
            if (!ParseInt(v, n) || n < 0 || n > 0xffffffffLL) { error = "--seed needs a whole number"; return std::nullopt; }
            o.seed = uint32_t(n);
        } else if (a == "--data-dir") {
            const char* v = value();
            if (!v) return std::nullopt;
            if (!*v) { error = "--data-dir needs a folder"; return std::nullopt; }
            o.dataDir = v;
        } else if (a == "--clock") {
            const char* v = value();
            if (!v) return std::nullopt;
            o.clock = DateTime::ParseIso(v);
            if (!o.clock) { error = "--clock needs a time like 2026-12-27T10:00:00"; return std::nullopt; }
        } else if (a == "--script") {
            const char* v = value();
            if (!v) return std::nullopt;
            if (!*v) { error = "--script needs a file"; return std::nullopt; }
            o.scriptPath = v;
        } else {
            error = "unknown flag " + a;
            return std::nullopt;
        }
    }
    return o;
}

// Written by hand: a change to the flags in ParseArgs or the steps in ParseScript has to be made
// here too.
const char* UsageText() {
    return "usage: quorvel [flags]\n"
           "  --headless             no window: fixed 1/60 s frames, a fake clock, scripted touches\n"
           "  --frames N             headless: run N frames, then exit 0\n"
           "  --seed S               seed of the one random source (headless default 1)\n"
           "  --data-dir DIR         keep the player's data in DIR\n"
           "  --clock 2026-12-27T10:00:00\n"
           "                         start the clock at that time (fake clock)\n"
           "  --script FILE          headless: play the steps of FILE\n"
           "  --debug                the host answers the debug-mode query with \"true\"\n"
           "  --verbose              information lines on the console too (they always go to the log)\n"
           "  --help                 this text\n"
           "script steps, one a line, each starting with its frame (# starts a comment):\n"
           "  F down X Y | F move X Y | F up X Y | F tap X Y   (design coordinates, 720 x 1280, top left)\n"
           "  F press NAME           a tap on the active interface object of that name\n"
           "  F back                 the back key\n"
           "  F clock +SECONDS       move the clock on\n"
           "  F capture FILE.png     draw the frame to a picture\n"
           "  F quit\n";
}

void Runtime::SetPressResolver(PressResolver r) { g_press = std::move(r); }

// Neither backend acts on opt.help or opt.debug; help is left to the caller, and start receives
// the whole options.
int Runtime::Run(const RunOptions& opt, const std::function<void(const RunOptions&)>& start) {
    Prepare(opt);
    return opt.headless ? RunHeadless(opt, start) : RunWindow(opt, start);
}

}  // namespace qv
