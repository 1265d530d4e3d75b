// VideoClip: a card-tutorial video found by name in the resource folder "Videos" (any file whose
// name without extension is the clip's name). Playing it is the screen's business.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct VideoClip {
    std::string name;
    std::filesystem::path file;
};

using VideoClipPtr = std::shared_ptr<const VideoClip>;
