// The list of pooled objects that are out: stage-end recycling from the last entry to the first,
// entries destroyed while out (also at a scene change), double entries and removals, also over
// long runs of adds and removes checked against a plain list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/OutPoolMan.h"
#include "app/PoolTestKinds.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Object;
using PoolTestKinds::CountingCreate;
using PoolTestKinds::kKey;
using PoolTestKinds::Thing;
using Velmora::PoolingSystem::Pool;
using Velmora::PoolingSystem::PoolMan;
using IPoolerPtr = Velmora::PoolingSystem::IPooler*;

class OutPoolManTest : public ::testing::Test {
protected:
    OutPoolManTest() {
        Thing::recycled.clear();
        create.registerWhenOut = true;
        PoolMan::In()->Init();
        pool = PoolMan::In()->CreatePool<Thing>(kKey, create.Function());
        pool->Preload("Spark", std::nullopt, 1);
    }
    ~OutPoolManTest() override { Thing::recycled.clear(); }

    // A taken effect, registered by its enable hook; named so the recycle order shows.
    Thing* TakeNamed(const std::string& label) {
        Thing* thing = PoolMan::In()->Get<Thing>(kKey, "Spark", nullptr);
        thing->param = label;
        return thing;
    }

    engine::testing::Harness harness;
    CountingCreate create;
    Pool<Thing>* pool = nullptr;
};

TEST_F(OutPoolManTest, ClearRecyclesFromTheLastAndSkipsADestroyedEntry) {
    Thing* a = TakeNamed("a");
    Thing* gone = TakeNamed("gone");
    Thing* b = TakeNamed("b");
    EXPECT_EQ(OutPoolMan::In()->Count(), 3u);
    Object::Destroy(gone->Owner());
    harness.StepFrames(1);  // freed at the end of the frame: the list must not touch it again

    OutPoolMan::In()->Clear();
    EXPECT_EQ(Thing::recycled, (std::vector<std::string>{"Spark:b", "Spark:a"}));
    EXPECT_EQ(OutPoolMan::In()->Count(), 0u);
    EXPECT_EQ(pool->QueueCount("Spark"), 2u);
    EXPECT_FALSE(a->Owner()->ActiveSelf());
    EXPECT_FALSE(b->Owner()->ActiveSelf());
}

// An effect left under its holder at a scene change is destroyed with the pools while still
// listed; the next stage end must pass over it.
TEST_F(OutPoolManTest, AnEntryDestroyedByDestroyAllIsNeverRecycled) {
    TakeNamed("left under the holder");
    Thing* placed = TakeNamed("placed");
    placed->Owner()->SetParent(Object::Create("Battle"), true);
    PoolMan::In()->DestroyAll();
    harness.StepFrames(2);
    EXPECT_EQ(OutPoolMan::In()->Count(), 1u);

    auto* next = PoolMan::In()->CreatePool<Thing>(kKey, create.Function());
    next->Preload("Spark", std::nullopt, 1);
    OutPoolMan::In()->Clear();
    // Only the live one is recycled, into the new scene's pool.
    EXPECT_EQ(Thing::recycled, (std::vector<std::string>{"Spark:placed"}));
    EXPECT_EQ(next->QueueCount("Spark"), 2u);
}

TEST_F(OutPoolManTest, AnEntryListedTwiceIsRecycledTwiceAndQueuedOnce) {
    Thing* twice = TakeNamed("twice");
    OutPoolMan::In()->Add(twice);
    EXPECT_EQ(OutPoolMan::In()->Count(), 2u);
    OutPoolMan::In()->Clear();
    EXPECT_EQ(Thing::recycled, (std::vector<std::string>{"Spark:twice", "Spark:twice"}));
    EXPECT_EQ(pool->QueueCount("Spark"), 1u);
}

TEST_F(OutPoolManTest, RemoveOfAnObjectNotListedChangesNothing) {
    TakeNamed("a");
    Object* loose = Object::Create("Loose");
    auto* stranger = loose->AddComponent<Thing>();
    OutPoolMan::In()->Remove(stranger);
    OutPoolMan::In()->Remove(nullptr);
    EXPECT_EQ(OutPoolMan::In()->Count(), 1u);
}

TEST_F(OutPoolManTest, DestroyedObjectsLeaveTheList) {
    Thing* a = TakeNamed("a");
    TakeNamed("b");
    Object::Destroy(a->Owner());
    EXPECT_EQ(OutPoolMan::In()->Count(), 1u);
    harness.StepFrames(1);
    // A new object at the freed one's address is not mistaken for it.
    Thing* c = TakeNamed("c");
    OutPoolMan::In()->Remove(c);
    EXPECT_EQ(OutPoolMan::In()->Count(), 1u);
}

// A recycle that takes other entries off the list while Clear runs: no entry is visited twice
// or after it is gone, and the walk ends.
TEST_F(OutPoolManTest, ARecycleThatRemovesOtherEntriesIsSafe) {
    struct Greedy : engine::Component, Velmora::PoolingSystem::IPooler {
        std::vector<IPooler*> victims;
        int recycles = 0;
        void Recycle() override {
            ++recycles;
            for (IPooler* victim : victims)
                OutPoolMan::In()->Remove(victim);
            OutPoolMan::In()->Remove(this);
        }
    };
    Thing* a = TakeNamed("a");
    Thing* b = TakeNamed("b");
    auto* greedy = Object::Create("Greedy")->AddComponent<Greedy>();
    greedy->victims = {a, b};
    OutPoolMan::In()->Add(greedy);
    OutPoolMan::In()->Clear();
    EXPECT_EQ(greedy->recycles, 1);
    EXPECT_TRUE(Thing::recycled.empty());
    EXPECT_EQ(OutPoolMan::In()->Count(), 0u);
}

TEST_F(OutPoolManTest, OnlyLiveComponentsCanBeListed) {
    struct Plain : Velmora::PoolingSystem::IPooler {
        void Recycle() override {}
    } plain;
    OutPoolMan::In()->Add(&plain);
    OutPoolMan::In()->Add(nullptr);
    EXPECT_EQ(OutPoolMan::In()->Count(), 0u);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "OutPoolMan"), 2u);
}

// A long mix of adds, removes (of listed and unlisted objects) and objects destroyed while out,
// with addresses freed and used again, played against the plain list the manager stands for: a
// removal takes the first live entry, destroyed entries drop out, and the stage-end walk recycles
// from the last entry to the first, shifting as each recycle removes the first entry of its object.
TEST(OutPoolManModelTest, LongRunsOfAddsAndRemovesMatchAPlainList) {
    struct Tag : engine::Component, Velmora::PoolingSystem::IPooler {
        int serial = 0;
        std::vector<int>* recycled = nullptr;
        void Recycle() override {
            recycled->push_back(serial);
            OutPoolMan::In()->Remove(this);
        }
    };
    struct ModelEntry {
        IPoolerPtr pooler;
        int serial;
    };
    engine::testing::Harness harness;
    std::vector<int> recycled;
    std::vector<int> live;  // serials of the objects not destroyed
    std::vector<ModelEntry> model;
    const auto alive = [&](int serial) { return std::find(live.begin(), live.end(), serial) != live.end(); };
    const auto dropDead = [&] { std::erase_if(model, [&](const ModelEntry& e) { return !alive(e.serial); }); };
    const auto modelRemove = [&](IPoolerPtr pooler) {
        auto it = std::find_if(model.begin(), model.end(),
                               [&](const ModelEntry& e) { return e.pooler == pooler && alive(e.serial); });
        if (it != model.end()) model.erase(it);
        dropDead();
    };

    int serials = 0;
    const auto make = [&] {
        auto* tag = Object::Create("Tag")->AddComponent<Tag>();
        tag->serial = ++serials;
        tag->recycled = &recycled;
        live.push_back(tag->serial);
        return tag;
    };
    std::vector<Tag*> tags;
    for (int i = 0; i < 40; ++i) tags.push_back(make());

    uint32_t seed = 7;
    const auto next = [&seed](uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    size_t peak = 0;
    for (int step = 0; step < 6000; ++step) {
        // The list grows to several hundred entries, then shrinks: squeezed both ways on the way.
        const uint32_t addShare = step < 3000 ? 60 : 45;
        const uint32_t op = next(100);
        Tag* tag = tags[next(static_cast<uint32_t>(tags.size()))];
        if (op < addShare) {
            OutPoolMan::In()->Add(tag);
            dropDead();
            model.push_back({tag, tag->serial});
        } else if (op < 97) {
            OutPoolMan::In()->Remove(tag);
            modelRemove(tag);
        } else {
            // Destroyed while listed; freed at the frame's end, so a new object may take its address.
            std::erase(live, tag->serial);
            Object::Destroy(tag->Owner());
            harness.StepFrames(1);
            std::replace(tags.begin(), tags.end(), tag, make());
        }
        const size_t expected = static_cast<size_t>(
            std::count_if(model.begin(), model.end(), [&](const ModelEntry& e) { return alive(e.serial); }));
        ASSERT_EQ(OutPoolMan::In()->Count(), expected) << "after step " << step;
        peak = std::max(peak, model.size());
    }
    ASSERT_GT(peak, 100u);  // long enough for the list to have been squeezed on the way
    ASSERT_FALSE(model.empty());

    std::vector<int> expectedOrder;
    for (size_t i = model.size(); i > 0;) {
        --i;
        if (i >= model.size()) {
            i = model.size();
            continue;
        }
        const ModelEntry entry = model[i];
        if (!alive(entry.serial)) continue;
        expectedOrder.push_back(entry.serial);
        modelRemove(entry.pooler);
    }
    OutPoolMan::In()->Clear();
    EXPECT_EQ(recycled, expectedOrder);
    EXPECT_EQ(OutPoolMan::In()->Count(), 0u);
}

}  // namespace
