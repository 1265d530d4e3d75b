// The fuzz targets' log: one capturing sink for the whole process, emptied before each input, so the
// readers' warnings are kept out of the fuzzer's output and a target can check what was said.
#pragma once

#include <memory>

#include "engine/base/Log.h"

inline std::shared_ptr<engine::CaptureLogSink> QuietCapture() {
    static std::shared_ptr<engine::CaptureLogSink> capture = [] {
        auto sink = std::make_shared<engine::CaptureLogSink>();
        engine::Log::SetSinks({sink});
        return sink;
    }();
    capture->Clear();
    return capture;
}
