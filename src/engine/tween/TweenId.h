// TweenId: the id a tween can be killed or completed by when it has no object to be found by
// (a text such as "music" or a number). An empty id matches nothing.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

class TweenId {
public:
    TweenId() = default;
    TweenId(int id) : value_(static_cast<int64_t>(id)) {}
    TweenId(int64_t id) : value_(id) {}
    TweenId(const char* id) : value_(std::string(id ? id : "")) {}
    TweenId(std::string id) : value_(std::move(id)) {}

    bool Empty() const { return std::holds_alternative<std::monostate>(value_); }
    bool operator==(const TweenId& other) const { return !Empty() && value_ == other.value_; }

private:
    std::variant<std::monostate, int64_t, std::string> value_;
};

}  // namespace engine
