// Setting the view up for a runtime, and taking screenshots.
#include "engine/render/View.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Resources.h"
#include "engine/render/DrawSystem.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SdlWindow.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/PointerEventSystem.h"
#include "engine/ui/WorldPicker.h"

namespace engine {

// Sets up a view in dependency order: fonts, backend, sprites, then the four systems, which it
// registers with the runtime. The constructor sets current_ as its last step and the destructor
// clears it, so a setup that throws leaves it null and Create can be tried again. Screenshots go
// through the same draw system as normal frames.
View* View::current_ = nullptr;

std::unique_ptr<View> View::Create(Runtime& runtime, ViewOptions options) {
    if (current_) throw std::logic_error("only one view can exist at a time");
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<View>(new View(runtime, std::move(options)));
}

View::View(Runtime& runtime, ViewOptions options)
    : runtime_(runtime),
      kind_(options.backend),
      screen_(options.width, options.height, options.dpi),
      layers_(options.sortingLayers) {
    fonts_ =
        std::make_unique<FontLibrary>(options.primaryFont ? *options.primaryFont : FontFinder::Primary(),
                                      options.fallbackFont ? *options.fallbackFont : FontFinder::Fallback());
    switch (kind_) {
        case ViewBackend::Null:
            backend_ = std::make_unique<NullRenderBackend>();
            break;
        case ViewBackend::Offscreen:
            backend_ = SdlRenderBackend::Offscreen(screen_.Width(), screen_.Height());
            break;
        case ViewBackend::Window: {
            window_ = std::make_unique<SdlWindow>(options.title, screen_.Width(), screen_.Height());
            backend_ = SdlRenderBackend::ForWindow(window_->Handle());
            // The output can differ in pixels from the size asked for, so the screen takes the
            // backend's figure.
            glm::ivec2 size = backend_->OutputSize();
            screen_.SetSize(size.x, size.y);
            // A dpi given in the options wins over the display's.
            if (options.dpi <= 0) screen_.SetDpi(window_->QueryDpi());
            break;
        }
    }
    sprites_.LoadFolder(options.spriteFolder ? *options.spriteFolder : Resources::Root() / "Sprites");

    // Null without a window, in which case the callback pumps nothing and leaves the input state
    // alone.
    SdlWindow* window = window_.get();
    inputSystem_ = std::make_unique<InputSystem>(input_, [this, window](InputState& state) {
        if (window) window->Pump(state, runtime_, screen_);
    });
    pointer_ = std::make_unique<PointerEventSystem>(input_);
    pointer_->SetWorldPicker(options.worldPicker ? options.worldPicker
                                                 : std::make_shared<PhysicsWorldPicker>());
    layout_ = std::make_unique<LayoutSystem>();
    // draw_ is declared after backend_, so it is destroyed before the backend it was built on.
    draw_ = std::make_unique<DrawSystem>(*backend_);
    draw_->SetClearColor(options.clearColor);

    // Input first in its step; layout after any other late system; drawing is the step's own.
    runtime_.AddSystem(FramePhase::Events, inputSystem_.get(), -100);
    runtime_.AddSystem(FramePhase::Pointer, pointer_.get());
    runtime_.AddSystem(FramePhase::LateUpdate, layout_.get(), 100);
    runtime_.AddSystem(FramePhase::Draw, draw_.get());
    current_ = this;
}

// The runtime was given raw pointers, so the systems are taken out before the members that own
// them are destroyed. This uses runtime_, which must still be alive.
View::~View() {
    runtime_.RemoveSystem(inputSystem_.get());
    runtime_.RemoveSystem(pointer_.get());
    runtime_.RemoveSystem(layout_.get());
    runtime_.RemoveSystem(draw_.get());
    if (current_ == this) current_ = nullptr;
}

std::optional<Bitmap> View::CaptureFrame() {
    try {
        // An offscreen view redraws its own surface and reads it back. The other kinds draw into a
        // temporary surface of the current screen size, so the window's picture is not read.
        if (kind_ == ViewBackend::Offscreen) {
            draw_->RenderNow(*backend_);
            return backend_->ReadPixels();
        }
        auto offscreen = SdlRenderBackend::Offscreen(screen_.Width(), screen_.Height());
        draw_->RenderNow(*offscreen);
        return offscreen->ReadPixels();
    } catch (const std::exception& e) {
        Log::Error(std::string("cannot capture the frame: ") + e.what());
        return std::nullopt;
    }
}

bool View::SaveScreenshot(const std::filesystem::path& path) {
    auto frame = CaptureFrame();
    if (!frame) return false;
    return frame->SavePng(path);
}

}  // namespace engine
