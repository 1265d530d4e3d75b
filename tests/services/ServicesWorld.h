// The world of the service tests: the shipped tables (with a test's own rows in place of a table),
// a fresh save, and one of each platform stand-in writing its trace into the harness's data folder,
// current for the game's wrappers; the lines an SDK's trace holds, by call.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/GlobalData.h"
#include "engine/io/Http.h"
#include "engine/io/Json.h"
#include "platform/PlatformServices.h"
#include "platform/Trace.h"
#include "support/GameWorld.h"

namespace servicestest {

// A root that holds no table: every table not overridden comes from the shipped resources.
inline std::filesystem::path ShippedOnly() {
    return "/nonexistent-tables";
}

class ServicesWorld : public gametest::GameWorld<gametest::ScopedTables, gametest::ScopedSave> {
protected:
    explicit ServicesWorld(gametest::TableTexts texts = {}, platform::PlatformSettings settings = {},
                           engine::Http* http = nullptr)
        : GameWorld(engine::testing::HarnessOptions{}, std::move(texts), ShippedOnly()),
          services(std::make_unique<platform::PlatformServices>(settings, http)) {
        platform::PlatformServices::SetCurrent(services.get());
    }
    ~ServicesWorld() override {
        if (GlobalData::Data() != nullptr) GlobalData::Data()->TestMode = false;
        DropServices();
    }

    // Stand-ins of these settings over that client (which must outlive them) in place of the first.
    void UseServices(const platform::PlatformSettings& settings, engine::Http* http) {
        DropServices();
        services = std::make_unique<platform::PlatformServices>(settings, http);
        platform::PlatformServices::SetCurrent(services.get());
    }
    // The stand-ins go before the harness's run, whose objects the wrappers are (and before a
    // test's own HTTP client).
    void DropServices() {
        platform::PlatformServices::SetCurrent(nullptr);
        services.reset();
    }

    // The lines of a trace whose "call" is `call`, in order.
    static std::vector<engine::Json> Calls(const platform::Trace& trace, const std::string& call) {
        std::vector<engine::Json> found;
        for (engine::Json& line : platform::Trace::ReadLines(trace.Path()))
            if (line.value("call", std::string()) == call) found.push_back(std::move(line));
        return found;
    }
    // The "name" of each such line.
    static std::vector<std::string> Names(const platform::Trace& trace, const std::string& call) {
        std::vector<std::string> names;
        for (const engine::Json& line : Calls(trace, call))
            names.push_back(line.value("name", std::string()));
        return names;
    }

    std::unique_ptr<platform::PlatformServices> services;
};

}  // namespace servicestest
