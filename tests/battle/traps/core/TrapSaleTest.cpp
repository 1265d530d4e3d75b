// The battle rules for traps: the sale's refund into the mana pool, the sell controls opened by a
// tap only while the feature is unlocked, and the selection closed when that trap leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/hud/ManaController.h"
#include "battle/traps/Trap.h"
#include "battle/traps/core/TrapTestWorld.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/Logic_StageWorld.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "data/rules/UnlockMan.h"
#include "data/tables/Constant.h"
#include "engine/core/Object.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "battle/world/stage/PlainStage.h"

namespace {

using traptest::ProbeTrap;
using TouchBus = DevelopeCommon::Broadcaster<Trap*>;

using stagetest::PlainStage;

// Sells, taps and recycles probe traps through the shared stage logic, then checks the mana
// balance, the stage's trap list and the selection broadcasts. The fixture wires a stage and a
// mana pool to that logic and records each selection message in order, a null entry meaning that
// the controls close. The stage logic, the unlock list and the broadcasters are reached through
// shared access points, so the fixture resets or unsubscribes what it uses. Selling starts locked
// in each test, and a trap must be placed on the stage before its removal can be checked.
class TrapSaleTest : public traptest::TrapWorld {
protected:
    TrapSaleTest() {
        engine::Object* object = engine::Object::Create("StageMan");
        manager = object->AddComponent<StageMan>();
        stage = object->AddComponent<PlainStage>();
        manager->stage = stage;
        mana = object->AddComponent<ManaController>();
        // The pool starts empty, so after one sale the balance is the refund itself.
        mana->Init(0, 100, 0.0f, 0);
        stage->manaCon = mana;
        Logic_Stage::In()->Init(stage);
        // A selection left by an earlier test would otherwise still be held here.
        Logic_Stage::In()->curTrap = nullptr;
        TouchBus::EnableListener(Constant::Event::TrapSelected, listener);
        DevelopeCommon::Broadcaster<>::EnableListener(Constant::Event::ManaChanged, manaListener);
        UnlockMan::In()->alreadyUnlocks.clear();
    }
    ~TrapSaleTest() override {
        // The listener captures this fixture, so a broadcast after its destruction would call into
        // a dead object.
        TouchBus::DisableListener(Constant::Event::TrapSelected, listener);
        DevelopeCommon::Broadcaster<>::DisableListener(Constant::Event::ManaChanged, manaListener);
        UnlockMan::In()->alreadyUnlocks.clear();
    }

    // Activation alone does not put the trap in the stage's list; GenerateUnit does, and Listed
    // depends on it.
    ProbeTrap* Placed(const std::string& trapId = "k_wear") {
        ProbeTrap* trap = Activated(trapId);
        stage->GenerateUnit(trap);
        return trap;
    }
    bool Listed(const Trap* trap) const {
        // Compares bare pointers without reading the trap, so an entry left behind for a removed
        // trap still counts as listed.
        for (const auto& entry : stage->cUnit.traps)
            if (entry.GetEvenIfDead() == trap) return true;
        return false;
    }
    static void UnlockSelling() { UnlockMan::In()->alreadyUnlocks.push_back("sellTrap"); }

    StageMan* manager = nullptr;
    PlainStage* stage = nullptr;
    ManaController* mana = nullptr;
    std::vector<Trap*> touched;
    DevelopeCommon::Call<Trap*> listener{[this](Trap* trap) { touched.push_back(trap); }};
    // Has an empty body, as the tests read the balance from the mana pool directly.
    DevelopeCommon::Call<> manaListener{[] {}};
};

TEST_F(TrapSaleTest, SellingPaysTheRefundIntoThePoolAndDestroysTheTrap) {
    ProbeTrap* trap = Placed();
    trap->Merge();  // the refund grows with the merge level
    bool hasBonus = true;
    // Worked out before the sale, while the trap is still in place at its merged level.
    const int32_t refund = Logic_StageWorld::In()->GetTrapSellMana(trap, hasBonus);
    // With a refund of zero, the balance checks below would pass even if the sale paid nothing.
    ASSERT_GT(refund, 0) << "the fixture's refund rate must give something for this test";

    Logic_Stage::In()->SellTrap(trap);
    EXPECT_FLOAT_EQ(mana->mana(), static_cast<float>(refund));
    EXPECT_EQ(trap->returned, 1);
    EXPECT_TRUE(trap->isRecycled);
    EXPECT_FALSE(Listed(trap));
    EXPECT_EQ(traptest::TrapWorld::Audio(*trap).Count("sfx_destroy"), 1u);

    Logic_Stage::In()->SellTrap(trap);  // gone: no second refund
    EXPECT_FLOAT_EQ(mana->mana(), static_cast<float>(refund));
    EXPECT_EQ(trap->returned, 1);
}

TEST_F(TrapSaleTest, ATrapThatIsNotActivatingIsNotSold) {
    ProbeTrap* trap = Placed();
    // Zero Hp is what makes the sale refuse this trap; it stays listed and is not returned.
    trap->data.Set(STAT::Hp, 0.0f);
    Logic_Stage::In()->SellTrap(trap);
    // A null trap must be ignored as well, leaving the balance at zero.
    Logic_Stage::In()->SellTrap(nullptr);
    EXPECT_FLOAT_EQ(mana->mana(), 0.0f);
    EXPECT_EQ(trap->returned, 0);
    EXPECT_TRUE(Listed(trap));
}

TEST_F(TrapSaleTest, ATapOpensTheSellControlsOnlyWhileSellingIsUnlocked) {
    ProbeTrap* first = Placed();
    ProbeTrap* second = Placed();
    Logic_Stage::In()->TouchTrap(first);
    // While locked, a tap sends nothing at all, not even the closing message.
    EXPECT_TRUE(touched.empty());
    EXPECT_FALSE(Logic_Stage::In()->curTrap);

    UnlockSelling();
    Logic_Stage::In()->TouchTrap(first);
    Logic_Stage::In()->TouchTrap(second);  // every open control closes first
    // Each tap sends null and then its trap, even the first one with nothing open, so two taps
    // leave four entries.
    EXPECT_EQ(touched, std::vector<Trap*>({nullptr, first, nullptr, second}));
    EXPECT_EQ(Logic_Stage::In()->curTrap.Get(), second);
}

TEST_F(TrapSaleTest, RemovingTheTouchedTrapClearsTheSelectionOthersLeaveItOpen) {
    UnlockSelling();
    ProbeTrap* kept = Placed();
    ProbeTrap* other = Placed();
    Logic_Stage::In()->TouchTrap(kept);
    // Drops the two messages of the opening tap, so that what follows comes from the removals
    // alone.
    touched.clear();

    other->Recycle();
    EXPECT_TRUE(touched.empty());
    EXPECT_EQ(Logic_Stage::In()->curTrap.Get(), kept);
    EXPECT_FALSE(Listed(other));

    kept->Recycle();
    // Exactly one closing message, with no trap selected in its place.
    EXPECT_EQ(touched, std::vector<Trap*>({nullptr}));
    EXPECT_FALSE(Logic_Stage::In()->curTrap);
    EXPECT_FALSE(Listed(kept));
}

}  // namespace
