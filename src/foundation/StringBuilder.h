// StringBuilder: a text builder lent out by Util::GetStringBuilder from a small shared set. A
// builder goes back to the set when its handle is dropped, so one asked for while another is still
// being filled (a nested use) is a different builder and neither text is disturbed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/TextForm.h"

class StringBuilder {
public:
    StringBuilder(StringBuilder&& other) noexcept = default;
    StringBuilder& operator=(StringBuilder&& other) noexcept;
    StringBuilder(const StringBuilder&) = delete;
    StringBuilder& operator=(const StringBuilder&) = delete;
    ~StringBuilder();

    // Each part's plain text form in turn (texts as they are, numbers in decimal, True/False).
    template <class... Parts>
    StringBuilder& Append(const Parts&... parts) {
        (AppendText(FoundationDetail::ToText(parts)), ...);
        return *this;
    }
    size_t Length() const { return buffer_->size(); }
    void Clear() { buffer_->clear(); }
    std::string ToString() const { return *buffer_; }
    const std::string& Text() const { return *buffer_; }

private:
    friend class Util;
    explicit StringBuilder(std::unique_ptr<std::string> buffer) : buffer_(std::move(buffer)) {}
    void AppendText(std::string_view text) { buffer_->append(text); }
    void GiveBack();

    std::unique_ptr<std::string> buffer_;
};
