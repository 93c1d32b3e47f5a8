#include "platform/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

#include "platform/scene/Director.h"
#include "platform/scene/TextInput.h"
#include "platform/scene/TouchDispatcher.h"

#ifdef __SANITIZE_ADDRESS__
// Keeps the graphics driver loaded to the end. Once it is unloaded, what its globals held counts as leaked, and by a
// module without a name, which no suppression can match.
extern "C" int dlclose(void*) noexcept {
    return 0;
}
#endif

namespace engine {

namespace {
constexpr float kShareOfDesktop = 0.92f;
constexpr int kIdleWaitMs = 250;

Director* director() {
    return Director::getInstance();
}

/// As tall as the desktop lets it be, and of the design's shape.
Size startingSize() {
    const Size design = director()->getDesignSize();
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return design;
    const float height = std::min(design.height, static_cast<float>(desktop.h) * kShareOfDesktop);
    return ScreenFit::of(design, ResolutionPolicy::ShowAll, {desktop.w, height}).area.size;
}

void startVideo(bool offscreen) {
    if (offscreen) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Where Wayland cannot be, trying it only makes its library print a complaint of its own.
    if (!SDL_getenv("XDG_RUNTIME_DIR") && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // With no display, SDL falls back on a driver that shows nothing.
    const std::string_view driver = started ? SDL_GetCurrentVideoDriver() : "";
    const bool blind = (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
    if (!started || blind) throw std::runtime_error("no display was found; run the game from a desktop");
}

SDL_Window* makeWindow(const std::string& title, Size size) {
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width),
                            static_cast<int>(size.height),
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

void pressKey(const SDL_Keysym& key) {
    static const std::map<SDL_Keycode, EditKey> kKeys{
        {SDLK_BACKSPACE, EditKey::Backspace}, {SDLK_DELETE, EditKey::Delete},  {SDLK_LEFT, EditKey::Left},
        {SDLK_RIGHT, EditKey::Right},         {SDLK_HOME, EditKey::Home},      {SDLK_END, EditKey::End},
        {SDLK_RETURN, EditKey::Enter},        {SDLK_KP_ENTER, EditKey::Enter}, {SDLK_ESCAPE, EditKey::Escape}};
    if (const auto found = kKeys.find(key.sym); found != kKeys.end()) return TextInput::press(found->second);
    if (key.sym == SDLK_v && (key.mod & (KMOD_CTRL | KMOD_GUI))) {
        char* pasted = SDL_GetClipboardText();
        TextInput::commit(pasted);
        SDL_free(pasted);
    }
}
}  // namespace

struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool minimised = false;
    bool closed = false;
    std::function<void()> onResize;
    /// The edit field that has the keyboard, in the scene's points.
    std::optional<Rect> inputField;

    ~Handles() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    /// Where the scene lies in the window, in the units of mouse events.
    ScreenFit sceneArea() const {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        ScreenFit fit = director()->fitInto({width, height});
        // The director's own, from the surface's pixels, so that a touch lands in the scene that is drawn.
        fit.visible = director()->getVisibleSize();
        return fit;
    }

    Vec2 toScene(int x, int y) const { return sceneArea().toScene({x, y}); }

    void switchInputMethod(const Rect* field) {
        inputField = field ? std::optional(*field) : std::nullopt;
        if (!field) return SDL_StopTextInput();
        const Rect place = sceneArea().toFrame(*field);
        const SDL_Rect box{static_cast<int>(place.origin.x), static_cast<int>(place.origin.y),
                           static_cast<int>(place.size.width), static_cast<int>(place.size.height)};
        SDL_SetTextInputRect(&box);
        SDL_StartTextInput();
    }

    void resized() {
        if (onResize) onResize();
        // The input method's window follows the new scale; the field gives its new place at its next focus.
        if (inputField) switchInputMethod(&*inputField);
    }

    void handleMouse(const SDL_Event& event) const {
        TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
        if (event.type == SDL_MOUSEWHEEL) {
            return touches.wheel(toScene(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY);
        }
        if (event.type == SDL_MOUSEMOTION) return touches.moved(toScene(event.motion.x, event.motion.y));
        if (event.button.button != SDL_BUTTON_LEFT) return;
        const Vec2 location = toScene(event.button.x, event.button.y);
        if (event.type == SDL_MOUSEBUTTONUP) return touches.ended(location);
        if (Rect({}, director()->getVisibleSize()).containsPoint(location)) touches.began(location);
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: closed = true; break;
            case SDL_WINDOWEVENT:
                minimised = SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED;
                // At once, so that the clicks that follow in the same batch land in the scene as it now lies.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                    resized();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEWHEEL: handleMouse(event); break;
            case SDL_KEYDOWN: pressKey(event.key.keysym); break;
            case SDL_TEXTINPUT: TextInput::commit(event.text.text); break;
            case SDL_TEXTEDITING: TextInput::compose(event.edit.text); break;
            case SDL_TEXTEDITING_EXT:
                TextInput::compose(event.editExt.text);
                SDL_free(event.editExt.text);
                break;
            default: break;
        }
    }
};

Window::Window(const std::string& title, bool offscreen) : handles_(std::make_unique<Handles>()) {
    startVideo(offscreen);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel :
         {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    offscreen_ = offscreen;
    const Size size = offscreen ? director()->getDesignSize() : startingSize();
    handles_->window = makeWindow(title, size);
    if (handles_->window) handles_->context = SDL_GL_CreateContext(handles_->window);
    if (!handles_->context) throw std::runtime_error(std::string("OpenGL ES 2 is not available: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(handles_->window, 150, 267);
    SDL_GL_SetSwapInterval(1);
    SDL_StopTextInput();
    TextInput::setFocusObserver([this](const Rect* field) { handles_->switchInputMethod(field); });
}

Window::~Window() {
    TextInput::setFocusObserver(nullptr);
}

bool Window::handleEvents(bool wait) {
    if (wait) SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
    for (SDL_Event event; SDL_PollEvent(&event);) handles_->handle(event);
    TextInput::endOfEvents();
    return !handles_->closed;
}

bool Window::isMinimised() const {
    return handles_->minimised;
}

void Window::present() {
    SDL_GL_SwapWindow(handles_->window);
}

Size Window::surfaceSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(handles_->window, &width, &height);
    return {width, height};
}

void Window::setResizeObserver(std::function<void()> observer) {
    handles_->onResize = std::move(observer);
}

void Window::resize(Size size) {
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    if (!offscreen_) return SDL_SetWindowSize(handles_->window, width, height);
    // Without a display, the surface keeps the size that it was made with; one of the new size takes its place, and
    // the context with all that it holds goes over to it.
    SDL_Window* replacement = makeWindow(SDL_GetWindowTitle(handles_->window), size);
    if (!replacement || SDL_GL_MakeCurrent(replacement, handles_->context) != 0) {
        throw std::runtime_error(std::string("the window cannot be resized: ") + SDL_GetError());
    }
    SDL_DestroyWindow(std::exchange(handles_->window, replacement));
    handles_->resized();
}

}  // namespace engine
