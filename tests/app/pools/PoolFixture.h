// The fixture of the pool set-up tests: the design tables of tests/fixtures/pools over those of
// tests/fixtures/tables, an open save in the harness's data folder, an empty pool registry, and
// every pool key bound to a bare test kind whose create function records what it makes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolBindings.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/testing/Harness.h"
#include "support/GameWorld.h"

namespace pooltest {

// Stands in for every pooled kind the set-up fills.
struct Pooled : engine::Component {
    std::string param;
};

inline engine::ResourceResult<std::string> FixtureText(std::string_view resourcePath) {
    const std::filesystem::path fixtures(engine::testing::FixturesDir());
    for (const char* folder : {"pools", "tables"}) {
        std::ifstream in(fixtures / folder / (std::string(resourcePath) + ".json"), std::ios::binary);
        if (in) return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return engine::Resources::LoadText(resourcePath);
}

class PoolTables : public gametest::ScopedTables {
public:
    PoolTables() : ScopedTables(FixtureText) {}
};

class PoolSetUpTest : public gametest::GameWorld<PoolTables, gametest::ScopedSave> {
protected:
    PoolSetUpTest() {
        PoolBindings::Clear();
        for (const char* key : kKeys)
            Bind(key);
        Velmora::PoolingSystem::PoolMan::In()->Init();
    }

    // Every key a scene's set-up fills.
    static constexpr const char* kKeys[] = {"POOL_OBJ_UICURVEDABSORB",
                                            "Particle",
                                            "UISlot",
                                            "Card",
                                            "Trap",
                                            "HUD",
                                            "Monster",
                                            "Bullet",
                                            "Skill",
                                            "UIPop",
                                            "POOL_OBJ_Treasure",
                                            "POOL_OBJ_Token",
                                            "POOL_OBJ_UIToken",
                                            "POOL_OBJ_Key",
                                            "POOL_OBJ_GuideRange",
                                            "POOL_OBJ_MergeShotContainer",
                                            "POOL_OBJ_Trigger"};

    void Bind(const std::string& key) {
        PoolBindings::Bind<Pooled>(
            key, [this, key](const std::string& name, const Velmora::PoolingSystem::PoolParam& param) {
                made[key].push_back(name + ":" + param.value_or("none"));
                auto* pooled = engine::Object::Create("made")->AddComponent<Pooled>();
                pooled->param = param.value_or("none");
                return pooled;
            });
    }
    Velmora::PoolingSystem::Pool<Pooled>* PoolOf(const std::string& key) {
        return Velmora::PoolingSystem::PoolMan::In()->FindPool<Pooled>(key);
    }
    size_t Idle(const std::string& key, const std::string& templateName) {
        auto* pool = PoolOf(key);
        return pool != nullptr ? pool->QueueCount(templateName) : 0;
    }
    size_t Errors(std::string_view text) { return harness.LogLines().Count(engine::LogLevel::Error, text); }

    std::map<std::string, std::vector<std::string>> made;  // key -> "template:param", in order
};

}  // namespace pooltest
