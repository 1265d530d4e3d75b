// Text runs as texture sources.
#include "engine/render/GlyphRun.h"

namespace engine {

GlyphRun::GlyphRun(std::shared_ptr<FontFace> face, std::string text)
    : face_(std::move(face)), text_(std::move(text)), size_(face_->Measure(text_)) {}

}  // namespace engine
