/*
 * Connects the application to SDL: window or headless surface, renderer, input events, clipboard,
 * picture decoding and frame pacing. The constructor sets up SDL and the renderer first and then
 * builds the render device on it; the destructor goes the other way. pumpEvents() drains SDL's
 * queue and turns each event it handles into a call on the touch processor, the focused text
 * input, the application or the device. Positions travel from window points through output pixels
 * to stage points, and stageToWindow() makes the way back for the text input area.
 */
#include "runtime/backend/sdl/SdlBackend.h"

#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "runtime/app/Application.h"
#include "runtime/system/Gallery.h"
#include "runtime/ui/TextInput.h"

namespace rt {

namespace {
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}
// A GL that rasterises on the CPU (Mesa's llvmpipe on a machine without a GPU, or under a
// virtual X server) brings a code generator, a thread per core and its own copy of every
// texture, and draws a 2D stage no faster than SDL's own software renderer. It cannot be
// unloaded once loaded, so a short-lived child process asks for it.
bool glRasterisesOnTheCpu() {
    // The child sends its one-character answer through this pipe. If the pipe or the fork fails,
    // the answer is false and the accelerated renderer is tried as usual.
    int answer[2];
    if (pipe(answer) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        char software = '0';
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
            SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
            using GetString = const unsigned char* (*)(unsigned);
            // Looked up at run time through SDL, so nothing here has to link against a GL library.
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            constexpr unsigned GL_RENDERER_NAME = 0x1F01;
            const char* name =
                r && getString ? reinterpret_cast<const char*>(getString(GL_RENDERER_NAME)) : "";
            if (name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
                         std::strstr(name, "Software Rasterizer")))
                software = '1';
        }
        [[maybe_unused]] ssize_t n = write(answer[1], &software, 1);
        // Leaves without running the exit handlers or flushing the stream buffers that the child
        // inherited from its parent.
        _exit(0);
    }
    // The parent must give up its own writing end: otherwise, if the child died without answering,
    // read() would wait for ever and not report the end of the pipe. In that case software keeps
    // its '0'.
    close(answer[1]);
    char software = '0';
    if (child > 0) {
        // A signal may interrupt the wait before anything arrives, and the read is then simply
        // repeated.
        while (read(answer[0], &software, 1) < 0 && errno == EINTR) {
        }
        // Collects the child's exit status, so that it does not linger as a zombie.
        waitpid(child, nullptr, 0);
    }
    close(answer[0]);
    return software == '1';
}

}  // namespace

SdlBackend::SdlBackend(const AppConfig& config) : headless_(config.headless) {
    if (headless_) {
        // No video driver at all: the software renderer draws into a stage-sized surface.
        // Sound goes to SDL's silent driver so that a headless run never touches a device.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) fail("cannot start SDL events");
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, Stage::WIDTH, Stage::HEIGHT, 32,
                                                  SDL_PIXELFORMAT_RGBA32);
        if (!surface_) fail("cannot create the headless surface");
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) fail("cannot create the software renderer");
    } else {
        // Naming a driver turns SDL's batching off unless it is asked for explicitly.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
        // Asked before this process starts its own video, so the child inherits no display
        // connection and a software GL is not loaded here by the question.
        const bool softwareGl = glRasterisesOnTheCpu();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            fail("cannot start SDL video");
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, config.windowWidth, config.windowHeight,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) fail("cannot open the window");
        // Skipping this leaves renderer_ null, so a software GL takes the same path below as an
        // accelerated renderer that could not be created.
        if (!softwareGl)
            renderer_ = SDL_CreateRenderer(window_, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            // SDL's own window framebuffer, not one presented through GL.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) fail("cannot create a renderer");
        SDL_StopTextInput();  // only a focused text input takes typed text
    }
    device_ = std::make_unique<SdlRenderDevice>(renderer_);
    fonts_ = std::make_unique<SdlFontRasterizer>();
    // Headless runs keep every picture's pixels at hand for the frames they read back.
    device_->setKeepsPixels(headless_);
}

SdlBackend::~SdlBackend() {
    // Order matters from here on: the device works on the renderer and goes before it, and the
    // renderer draws into the surface or window and goes before those. The subsystems named at the
    // end are the ones the constructor started for the same mode.
    audio_.close();
    fonts_.reset();
    device_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(headless_ ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Output pixels per window point: a window 480 points wide with an output of 960 pixels gives 2.
// Without a window it is 1.
float SdlBackend::pixelRatio() const {
    if (!window_) return 1;
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return ww > 0 ? float(ow) / float(ww) : 1;
}

Point SdlBackend::toStage(float windowX, float windowY) const {
    // SDL reports the mouse in window points while the device maps output pixels. At ratio 2, a
    // click at (100, 50) is looked up at (200, 100).
    float ratio = pixelRatio();
    return device_->outputToStage(windowX * ratio, windowY * ratio);
}

SDL_Rect SdlBackend::stageToWindow(const Rect& stageArea, const SdlRenderDevice& device,
                                   float pixelRatio) {
    Point a = device.stageToOutput(stageArea.x, stageArea.y);
    Point b = device.stageToOutput(stageArea.right(), stageArea.bottom());
    float r = pixelRatio > 0 ? pixelRatio : 1;
    // Left and top round down, right and bottom round up, so the result covers the whole area.
    // Output pixels 101 to 250 at ratio 2 are 50.5 to 125, which gives left 50 and width 75.
    int l = int(std::floor(a.x / r)), t = int(std::floor(a.y / r));
    return {l, t, int(std::ceil(b.x / r)) - l, int(std::ceil(b.y / r)) - t};
}

void SdlBackend::startTextInput(const Rect& stageArea) {
    if (!window_) return;
    SDL_Rect area = stageToWindow(stageArea, *device_, pixelRatio());
    SDL_SetTextInputRect(&area);  // where the IME shows its candidates
    SDL_StartTextInput();
}

void SdlBackend::stopTextInput() {
    if (window_) SDL_StopTextInput();
}

void SdlBackend::pumpEvents(Application& app) {
    SDL_Event e;
    TouchProcessor& touches = app.stage().touches();
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                app.quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also makes mouse events out of touches. Those are dropped, as the finger
                // events below already report the same touch.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                if (Point p = toStage(float(e.button.x), float(e.button.y));
                    e.type == SDL_MOUSEBUTTONDOWN)
                    touches.began(0, p.x, p.y);
                else
                    touches.ended(0, p.x, p.y);
                break;
            case SDL_MOUSEMOTION:
                // Movement counts as a drag only while the left button is held; plain hovering
                // reaches no touch.
                if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK)) {
                    Point p = toStage(float(e.motion.x), float(e.motion.y));
                    touches.moved(0, p.x, p.y);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are fractions of the window, so 0.5 in a window 480 wide is
                // point 240. They are scaled to window points first so that toStage() can treat
                // them like the mouse.
                int ww = Stage::WIDTH, wh = Stage::HEIGHT;
                if (window_) SDL_GetWindowSize(window_, &ww, &wh);
                Point p = toStage(e.tfinger.x * ww, e.tfinger.y * wh);
                // The remainder brings SDL's 64-bit id into int range: finger 3000005 becomes 5
                // and then 6.
                int id = static_cast<int>(e.tfinger.fingerId % 1000000) + 1;  // 0 is the mouse
                if (e.type == SDL_FINGERDOWN) touches.began(id, p.x, p.y);
                if (e.type == SDL_FINGERMOTION) touches.moved(id, p.x, p.y);
                if (e.type == SDL_FINGERUP) touches.ended(id, p.x, p.y);
                break;
            }
            case SDL_KEYDOWN: {
                TextInput* input = app.runtime().textFocus().focused();
                SDL_Keycode k = e.key.keysym.sym;
                // The order of these tests decides who gets the key. A focused input takes editing
                // keys, repeats included; other repeats are dropped, and Return goes to the input.
                // While an input has focus, only Escape and Back still reach the application, and
                // characters arrive separately as SDL_TEXTINPUT.
                auto editKey = input ? TextInput::editKeyNamed(SDL_GetKeyName(k)) : std::nullopt;
                if (editKey)
                    input->edit(*editKey);  // held down, editing keys repeat
                else if (e.key.repeat)
                    break;
                else if (input && (k == SDLK_RETURN || k == SDLK_KP_ENTER))
                    input->enter();
                else if (!input || k == SDLK_ESCAPE || k == SDLK_AC_BACK)
                    app.pressKey(SDL_GetKeyName(k));
                break;
            }
            case SDL_TEXTINPUT:
                if (TextInput* input = app.runtime().textFocus().focused())
                    input->commitText(e.text.text);
                break;
            case SDL_DROPFILE:
                if (e.drop.file) app.runtime().gallery().drop(e.drop.file);
                // SDL allocates the path for the receiver of the event, who has to free it once
                // the gallery has been called.
                SDL_free(e.drop.file);
                break;
            case SDL_TEXTEDITING:
                // Text still being composed in the input method; it is shown as provisional until
                // SDL_TEXTINPUT commits it.
                if (TextInput* input = app.runtime().textFocus().focused())
                    input->setComposition(e.edit.text);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        app.deactivate();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        app.activate();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // The viewport is updated before RESIZE goes out, so listeners that
                        // convert positions already work with the new size.
                        device_->updateViewport();
                        device_->invalidate();
                        app.stage().dispatchEventWith(Event::RESIZE);
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        device_->invalidate();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // The GPU copies are gone; every texture is uploaded again from its pixels.
                device_->releaseAll();
                break;
            default:
                break;
        }
    }
}

bool SdlBackend::hasClipboard() const {
    return window_ != nullptr;
}

std::string SdlBackend::clipboardText() const {
    char* raw = SDL_GetClipboardText();  // never null; "" when empty or on failure
    std::string out = raw ? raw : "";
    SDL_free(raw);
    return out;
}

bool SdlBackend::setClipboardText(const std::string& utf8) {
    return SDL_SetClipboardText(utf8.c_str()) == 0;
}

std::string SdlBackend::preferredLocale() const {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    std::string found;
    if (locales[0].language) {
        // Gives the first, most preferred entry, as "en-US" or just "en" when no country is known.
        found = locales[0].language;
        if (locales[0].country) found += std::string("-") + locales[0].country;
    }
    SDL_free(locales);
    return found;
}

void SdlBackend::keepScreenOn(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

std::optional<Bitmap> SdlBackend::decodePicture(std::string_view bytes) const {
    // The stream reads straight from bytes without copying them, so they have to stay valid until
    // the picture is loaded.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return std::nullopt;
    // The 1 makes SDL_image close the stream, also when loading fails, so no path below has to do
    // it.
    SDL_Surface* loaded = IMG_Load_RW(stream, 1);
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Bitmap bitmap{rgba->w, rgba->h, std::vector<std::uint8_t>(std::size_t(rgba->w) * rgba->h * 4)};
    SDL_LockSurface(rgba);
    // Rows are copied one by one because the surface may pad them: a picture 3 wide needs 12 bytes
    // a row, but pitch can be larger.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy_n(row, std::size_t(rgba->w) * 4, bitmap.at(0, y));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return bitmap;
}

void SdlBackend::waitFrame(int fps) {
    if (headless_ || fps <= 0) return;
    std::uint64_t now = SDL_GetTicks64();
    std::uint64_t frame = 1000 / static_cast<std::uint64_t>(fps);
    // Deadlines advance by whole frames, so a slightly late frame shortens the next wait. At 60
    // fps a frame is 16 ms: with nextFrame_ at 1000 and now at 1005, the deadline becomes 1016 and
    // the wait 11 ms. At 1040 more than a frame is lost, so the count restarts from now instead of
    // rushing through the missed frames.
    if (nextFrame_ == 0 || now > nextFrame_ + frame) nextFrame_ = now;
    nextFrame_ += frame;
    if (nextFrame_ > now) SDL_Delay(static_cast<std::uint32_t>(nextFrame_ - now));
}

}  // namespace rt
