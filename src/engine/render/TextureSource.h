// TextureSource: where the pixels of a texture come from (a picture file, painted placeholder art,
// a text run, a picture made in code). Backends turn a source into a device texture when it is
// first drawn and cache it by the source's id.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Bitmap.h"

namespace engine {

class TextureSource {
public:
    TextureSource();
    virtual ~TextureSource() = default;
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    // Unique for the life of the process, never reused.
    uint64_t Id() const { return id_; }
    // Size in pixels; (0, 0) when the picture cannot be made.
    virtual glm::ivec2 Size() const = 0;
    // The pixels, or nullopt when they cannot be made (the source logs why, once).
    virtual std::optional<Bitmap> Load() const = 0;
    // For log lines: the file, the placeholder's name, the text.
    virtual std::string Describe() const = 0;

private:
    uint64_t id_;
};

// A picture file, loaded when first needed. The size is read from the file unless given.
class FileTextureSource final : public TextureSource {
public:
    explicit FileTextureSource(std::filesystem::path path,
                               std::optional<glm::ivec2> knownSize = std::nullopt);
    glm::ivec2 Size() const override;
    std::optional<Bitmap> Load() const override;
    std::string Describe() const override { return path_.string(); }

private:
    std::filesystem::path path_;
    mutable std::optional<glm::ivec2> size_;
    mutable bool failed_ = false;
};

// A picture already in memory.
class BitmapTextureSource final : public TextureSource {
public:
    BitmapTextureSource(std::string name, Bitmap image) : name_(std::move(name)), image_(std::move(image)) {}
    glm::ivec2 Size() const override { return {image_.Width(), image_.Height()}; }
    std::optional<Bitmap> Load() const override { return image_; }
    std::string Describe() const override { return name_; }
    const Bitmap& Picture() const { return image_; }

private:
    std::string name_;
    Bitmap image_;
};

}  // namespace engine
