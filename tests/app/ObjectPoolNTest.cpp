// Pools of plain objects chosen by runtime type: initial fills, first-in first-out, and the
// refused returns (twice, none, another type).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/ObjectPoolN.h"
#include "engine/testing/Harness.h"

namespace {

// Exercises a pool that hands out shared pointers to a base type while making objects of a type
// picked at run time. Get takes from the front of the queue or makes a new object, and Put appends
// or refuses with false and an error line. The virtual destructor makes the type polymorphic,
// which the dynamic casts in the checks depend on.
struct Param {
    virtual ~Param() = default;
    int value = 0;
};
struct DialogParam : Param {};
struct ToastParam : Param {};

using Pool = ObjectPoolN<Param>;

class ObjectPoolNTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;
};

TEST_F(ObjectPoolNTest, InitialCountFillsTheQueueAndAnEmptyQueueMakesNewObjects) {
    for (int initial : {-1, 0, 3}) {
        SCOPED_TRACE(initial);
        Pool pool(Pool::Type::Of<DialogParam>(), 4, initial);
        EXPECT_EQ(pool.Count(), static_cast<size_t>(std::max(initial, 0)));
        // Asks for two more than were queued: with 3, three come from the queue and two are made
        // on demand. A start of -1 behaves like 0.
        for (int i = 0; i < std::max(initial, 0) + 2; ++i) {
            std::shared_ptr<Param> made = pool.Get();
            ASSERT_NE(made, nullptr);
            EXPECT_NE(std::dynamic_pointer_cast<DialogParam>(made), nullptr);
        }
        EXPECT_EQ(pool.Count(), 0u);
    }
}

TEST_F(ObjectPoolNTest, ObjectsComeBackOldestFirst) {
    Pool pool(Pool::Type::Of<DialogParam>(), 4, 0);
    auto first = pool.Get();
    auto second = pool.Get();
    first->value = 1;
    second->value = 2;
    // Put back in the reverse of creation order, so the checks follow the order of return and not
    // of creation.
    EXPECT_TRUE(pool.Put(second));
    EXPECT_TRUE(pool.Put(first));
    EXPECT_EQ(pool.Get(), second);
    EXPECT_EQ(pool.Get(), first);
    // As they were put back: nothing is reset here.
    EXPECT_EQ(first->value, 1);
}

// Queued twice, one parameter object would be handed to two screens.
TEST_F(ObjectPoolNTest, APutOfAnObjectAlreadyQueuedIsRefused) {
    Pool pool(Pool::Type::Of<DialogParam>(), 4, 0);
    auto param = pool.Get();
    EXPECT_TRUE(pool.Put(param));
    EXPECT_FALSE(pool.Put(param));
    EXPECT_EQ(pool.Count(), 1u);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "already in the pool"), 1u);
    auto a = pool.Get();
    auto b = pool.Get();
    EXPECT_EQ(a, param);
    // The refused put left one entry, which the first Get took, so this one had to be made.
    EXPECT_NE(b, param);
}

TEST_F(ObjectPoolNTest, NoneAndObjectsOfAnotherTypeAreRefused) {
    Pool pool(Pool::Type::Of<DialogParam>(), 4, 0);
    EXPECT_FALSE(pool.Put(nullptr));
    EXPECT_FALSE(pool.Put(std::make_shared<ToastParam>()));
    // Even the base type is refused: the runtime type must match exactly.
    EXPECT_FALSE(pool.Put(std::make_shared<Param>()));
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "DialogParam>"), 3u);
}

TEST_F(ObjectPoolNTest, TypedGetOfAnotherTypeGivesNoneAndDoesNotQueueIt) {
    Pool pool(Pool::Type::Of<DialogParam>(), 4, 1);
    EXPECT_EQ(pool.Get<ToastParam>(), nullptr);
    EXPECT_EQ(pool.Count(), 0u);
    // The failed typed Get used up the only queued object, so this call and the next each make a
    // new one.
    EXPECT_NE(pool.Get<DialogParam>(), nullptr);
    EXPECT_NE(pool.Get<Param>(), nullptr);
}

}  // namespace
