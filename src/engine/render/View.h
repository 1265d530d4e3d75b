// View: everything the game shows and takes input through, set up once for a runtime: the
// backend (an SDL window, an offscreen surface, or nothing for headless runs), the screen, the
// sorting layers, sprites, fonts, input and the frame systems that read input (events step),
// dispatch pointer events (pointer step), lay the UI out (after the late update) and draw.
//
//     engine::Runtime runtime(std::move(runtimeOptions));
//     auto view = engine::View::Create(runtime, viewOptions);  // throws on a missing font or window
//     runtime.Run();
//
// One view exists at a time; engine statics (Screen::Current, Input, SpriteLibrary::Current, ...)
// read it. The view must be destroyed before its runtime.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Color.h"
#include "engine/render/FontFinder.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

class DrawSystem;
class FontLibrary;
class InputSystem;
class LayoutSystem;
class PointerEventSystem;
class RenderBackend;
class Runtime;
class SdlWindow;
class WorldPicker;

enum class ViewBackend { Null, Window, Offscreen };

struct ViewOptions {
    ViewBackend backend = ViewBackend::Null;
    // The window's or surface's size in pixels, and the screen size of a null backend.
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    // 0: the display's, or 96 when it does not say.
    float dpi = 0;
    std::string title = "Deepvault";
    // Bottom to top, "Default" first; empty: only "Default".
    std::vector<std::string> sortingLayers;
    // Atlas files; nullopt: <asset root>/Sprites. A missing folder loads no atlas.
    std::optional<std::filesystem::path> spriteFolder;
    // The faces; nullopt: found at the Debian paths or through fontconfig.
    std::optional<FontFile> primaryFont;
    std::optional<FontFile> fallbackFont;
    // What shows where no camera draws.
    Color clearColor{0.05f, 0.05f, 0.06f, 1.0f};
    // World hits go through the physics point query unless a picker is given here.
    std::shared_ptr<WorldPicker> worldPicker;
};

class View {
public:
    // Throws std::runtime_error when a font is missing or the window or surface cannot be made.
    static std::unique_ptr<View> Create(Runtime& runtime, ViewOptions options = {});
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    static View* Current() { return current_; }

    ViewBackend BackendKind() const { return kind_; }
    Screen& GetScreen() { return screen_; }
    SortingLayers& Layers() { return layers_; }
    SpriteLibrary& Sprites() { return sprites_; }
    FontLibrary* Fonts() { return fonts_.get(); }
    InputState& GetInput() { return input_; }
    PointerEventSystem& Pointer() { return *pointer_; }
    DrawSystem& Drawing() { return *draw_; }
    RenderBackend& Backend() { return *backend_; }
    // Null unless the backend is a window.
    SdlWindow* Window() { return window_.get(); }

    // The scene as it is now, drawn into a picture of the screen's size with the software renderer
    // (whatever the backend); nullopt when it cannot be drawn.
    std::optional<Bitmap> CaptureFrame();
    // CaptureFrame written as a PNG; false (logged) on failure.
    bool SaveScreenshot(const std::filesystem::path& path);

private:
    View(Runtime& runtime, ViewOptions options);

    static View* current_;
    Runtime& runtime_;
    ViewBackend kind_;
    Screen screen_;
    SortingLayers layers_;
    SpriteLibrary sprites_;
    std::unique_ptr<FontLibrary> fonts_;
    InputState input_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<InputSystem> inputSystem_;
    std::unique_ptr<PointerEventSystem> pointer_;
    std::unique_ptr<LayoutSystem> layout_;
    std::unique_ptr<DrawSystem> draw_;
};

}  // namespace engine
