// SettingsAsset<T>: first-use loading of a settings asset from the built-in resources by its
// resource path, cached for the rest of the run (settings are never written back; a new runtime
// reads it again).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/io/JsonReader.h"
#include "engine/io/Resources.h"
#include "foundation/LogEx.h"
#include "foundation/RunState.h"

// T derives from SettingsAsset<T>, binds its fields with DEEPVAULT_JSON_FIELDS and names its path
// in `static constexpr const char* kResourcePath`.
template <class T>
class SettingsAsset {
public:
    // The cached asset; else the asset at T's path, kept when it reads whole as a T (a missing
    // member keeps the constructor's default). A missing asset, or one that is no T, gives null and
    // is looked up again on the next call; the cause is logged once until it changes.
    static T* In() {
        State& state = S();
        if (state.cached) return state.cached.get();
        std::string error;
        if (auto text = engine::Resources::LoadText(T::kResourcePath)) {
            if (std::optional<T> read = engine::ReadJsonText<T>(*text, &error)) {
                state.cached = std::make_unique<T>(std::move(*read));
                state.lastError.clear();
                return state.cached.get();
            }
            error = std::string(T::kResourcePath) + ": " + error;
        } else {
            error = text.Error();
        }
        if (error != state.lastError) {
            state.lastError = error;
            LogEx::E(Log::Resources, "settings asset not loaded: {0}", error);
        }
        return nullptr;
    }

    // In, or an instance with the constructor's defaults while the asset is missing: for readers
    // that must go on without it.
    static const T& InOrDefault() {
        if (T* loaded = In()) return *loaded;
        static const T defaults{};
        return defaults;
    }

    // Drops the cached asset so the next In loads it again (tests and content tools).
    static void Forget() {
        State& state = S();
        state.cached.reset();
        state.lastError.clear();
    }

private:
    // The asset as read in this run: a new runtime reads it again.
    struct State {
        std::unique_ptr<T> cached;
        std::string lastError;
    };
    static State& S() { return RunState<State>(); }
};
