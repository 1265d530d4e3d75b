// What a card shows: its data record from the tables, and the drag ghost's picture, frame, name
// and mirror.
#include <gtest/gtest.h>

#include <string>

#include "app/TemplateRegistry.h"
#include "battle/hud/Card.h"
#include "battle/hud/CardGhost.h"
#include "battle/world/GuideTemplates.h"
#include "battle/world/map/MapTestWorld.h"
#include "data/tables/Card.h"
#include "data/tables/Monster.h"
#include "engine/core/Templates.h"

namespace {

// Checks the two places where table rows become something visible: the data record built for a
// trap or monster card, and the ghost that is set up again from a card id. Records are compared
// with the same rows they are filled from, so names and texts follow the tables. The ghost is
// instantiated from its template and reused across cards, which shows that Init leaves nothing
// over from the card before.
class CardFaceTest : public maptest::MapWorld {};

TEST_F(CardFaceTest, TheDataRecordIsFilledFromTheCardOrMonsterRow) {
    const UI::Card::Data trap = UI::Card::Data::NewTrapCard("c003");
    const Tables::Card::Data* card = Tables::Card::Get("c003");
    EXPECT_EQ(trap.id, "c003");
    EXPECT_EQ(trap.name, card->GetName());
    EXPECT_EQ(trap.explain, card->GetExplain());
    EXPECT_EQ(trap.manaCost, 3);

    const UI::Card::Data monster = UI::Card::Data::NewMonsterCard("m2");
    EXPECT_EQ(monster.id, "m2");
    EXPECT_EQ(monster.name, Tables::Monster::Get("m2")->GetName());
    // Monster cards carry no explanation and no frame, so code that shows a record has to cope
    // with an empty text and a null frame.
    EXPECT_TRUE(monster.explain.empty());
    EXPECT_EQ(monster.frame, nullptr);
    EXPECT_EQ(monster.manaCost, 3);

    // An unknown id keeps only the id (the look-up logs it).
    const UI::Card::Data unknown = UI::Card::Data::NewTrapCard("nope");
    EXPECT_EQ(unknown.id, "nope");
    EXPECT_TRUE(unknown.name.empty());
    EXPECT_EQ(unknown.manaCost, 0);
}

TEST_F(CardFaceTest, TheGhostShowsTheFrameOnlyForTrapCardsAndMirrorsOnRequest) {
    // The template has to be registered before Instantiate can find it.
    TemplateRegistry::Register(engine::Templates::Get(), "guides", GuideTemplates::List());
    auto* ghost =
        engine::Templates::Get().Instantiate(GuideTemplates::CARD_GHOST)->GetComponent<UI::CardGhost>();
    ASSERT_NE(ghost, nullptr);
    struct Case {
        const char* cardId;
        bool frameShown;
    };
    // The order matters: the frame goes from shown to hidden and back on one ghost, so Init must
    // set it both ways.
    for (const Case c : {Case{"c001", true}, Case{"c004", false}, Case{"c003", true}}) {
        SCOPED_TRACE(c.cardId);
        // Mirrored before each Init, so the unmirrored state checked below can only come from Init
        // resetting it.
        ghost->Flip(true);
        ghost->Init(c.cardId);
        EXPECT_EQ(ghost->id, c.cardId);
        EXPECT_EQ(ghost->frame->Owner()->ActiveSelf(), c.frameShown);
        EXPECT_EQ(ghost->txtCardName->GetText(), Tables::Card::Get(c.cardId)->GetName());
        EXPECT_FALSE(ghost->flipped);  // a new card starts unmirrored
        EXPECT_FALSE(ghost->flip->Enabled());
    }
    ghost->Flip(true);
    EXPECT_TRUE(ghost->flipped);
    EXPECT_TRUE(ghost->flip->Enabled());
    EXPECT_TRUE(ghost->flip->Horizontal());
    EXPECT_FALSE(ghost->flip->Vertical());
}

}  // namespace
