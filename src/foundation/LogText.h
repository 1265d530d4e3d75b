// LogText: a text argument of the log front ends; a null C string reads as the empty text.
#pragma once

#include <string>
#include <string_view>

namespace FoundationDetail {

class LogText {
public:
    LogText(const char* text) : view_(text ? std::string_view(text) : std::string_view()) {}
    LogText(std::string_view text) : view_(text) {}
    LogText(const std::string& text) : view_(text) {}

    std::string_view View() const { return view_; }

private:
    std::string_view view_;
};

}  // namespace FoundationDetail
