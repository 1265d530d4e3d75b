// Exception-free JSON parsing and printing.
#include "engine/io/Json.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
namespace {

using ObjectVector = Json::object_t::Container;

// Builds the value from parser events. Unlike inserting through the object's own operator[],
// which searches every earlier member, duplicate keys are found through a hash index once an
// object grows large, so a table of thousands of rows parses in linear time. A repeated key keeps
// its first place and takes the last value.
class DomBuilder {
public:
    explicit DomBuilder(Json& root) : root_(root) {}

    bool null() { return Put(Json(nullptr)) != nullptr; }
    bool boolean(bool value) { return Put(Json(value)) != nullptr; }
    bool number_integer(Json::number_integer_t value) { return Put(Json(value)) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(Json(value)) != nullptr; }
    bool number_float(Json::number_float_t value, const std::string&) { return Put(Json(value)) != nullptr; }
    bool string(std::string& value) { return Put(Json(std::move(value))) != nullptr; }
    bool binary(Json::binary_t&) { return Fail("binary values are not JSON"); }

    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string& name) {
        Level& level = levels_[depth_ - 1];
        ObjectVector& members = static_cast<ObjectVector&>(level.value->get_ref<Json::object_t&>());
        size_t existing = level.Find(members, name);
        if (existing != kNone) {
            pending_ = &members[existing].second;
            *pending_ = nullptr;
            return true;
        }
        members.emplace_back(std::move(name), nullptr);
        level.Added(members);
        pending_ = &members.back().second;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& failure) {
        std::string what = failure.what();
        // The library's text starts with its own error id; keep only the description.
        if (what.compare(0, 5, "[json") == 0) {
            size_t cut = what.find("] ");
            if (cut != std::string::npos) what = what.substr(cut + 2);
        }
        error_ = "not valid JSON at byte " + std::to_string(position) + ": " + what;
        return false;
    }

    const std::string& Error() const { return error_; }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    static constexpr size_t kIndexFrom = 16;  // members before an object gets a hash index

    struct Level {
        Json* value = nullptr;
        std::vector<uint32_t> index;  // open addressing: member position + 1, 0 is empty

        void Reset(Json* target) {
            value = target;
            index.clear();
        }
        size_t Find(const ObjectVector& members, std::string_view name) const {
            if (index.empty()) {
                for (size_t i = 0; i < members.size(); ++i) {
                    if (members[i].first == name) return i;
                }
                return kNone;
            }
            size_t mask = index.size() - 1;
            for (size_t at = std::hash<std::string_view>{}(name)&mask;; at = (at + 1) & mask) {
                uint32_t entry = index[at];
                if (entry == 0) return kNone;
                if (members[entry - 1].first == name) return entry - 1;
            }
        }
        void Added(const ObjectVector& members) {
            if (members.size() < kIndexFrom) return;
            if (index.empty() || members.size() * 2 > index.size()) {
                index.assign(std::max<size_t>(64, index.size() * 2), 0);
                for (size_t i = 0; i < members.size(); ++i)
                    Insert(members, i);
            } else {
                Insert(members, members.size() - 1);
            }
        }
        void Insert(const ObjectVector& members, size_t position) {
            size_t mask = index.size() - 1;
            size_t at = std::hash<std::string_view>{}(members[position].first) & mask;
            while (index[at] != 0)
                at = (at + 1) & mask;
            index[at] = static_cast<uint32_t>(position + 1);
        }
    };

    // Places a value where the parser is: the root, the next array element or the pending member.
    Json* Put(Json&& value) {
        if (depth_ == 0) {
            if (rootDone_) return nullptr;
            rootDone_ = true;
            root_ = std::move(value);
            return &root_;
        }
        Json* parent = levels_[depth_ - 1].value;
        if (parent->is_array()) {
            auto& elements = parent->get_ref<Json::array_t&>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        Json* target = pending_;
        pending_ = nullptr;
        if (target == nullptr) return nullptr;
        *target = std::move(value);
        return target;
    }
    bool Open(Json::value_t kind) {
        if (depth_ >= kJsonMaxDepth)
            return Fail("nested deeper than " + std::to_string(kJsonMaxDepth) + " levels");
        Json* placed = Put(Json(kind));
        if (placed == nullptr) return false;
        if (levels_.size() <= depth_) levels_.emplace_back();
        levels_[depth_].Reset(placed);
        ++depth_;
        return true;
    }
    bool Close() {
        if (depth_ == 0) return false;
        --depth_;
        return true;
    }
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    Json& root_;
    std::vector<Level> levels_;
    size_t depth_ = 0;
    Json* pending_ = nullptr;
    bool rootDone_ = false;
    std::string error_;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    // The library's lexer takes a NUL byte for the end of the text and would ignore what follows;
    // valid JSON never holds one.
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
        if (error) *error = "not valid JSON at byte " + std::to_string(nul) + ": a NUL byte";
        return std::nullopt;
    }
    Json root;
    DomBuilder builder(root);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true,
                             false);
    } catch (const std::exception& failure) {
        if (error) *error = std::string("not valid JSON: ") + failure.what();
        return std::nullopt;
    }
    if (!ok) {
        if (error) *error = builder.Error().empty() ? "not valid JSON" : builder.Error();
        return std::nullopt;
    }
    return root;
}

std::string DumpJson(const Json& value, JsonTextStyle style) {
    try {
        return value.dump(style.indent, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception&) {
        // Only allocation can still fail here.
        return {};
    }
}

std::string JsonPointerEscape(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace engine
