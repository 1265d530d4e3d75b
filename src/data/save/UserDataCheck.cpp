// The checks and repairs of saved ids against the design tables.
#include "data/save/UserDataCheck.h"

#include <algorithm>
#include <exception>

#include "data/save/SavedParts.h"
#include "data/tables/Card.h"
#include "data/tables/Stage.h"
#include "foundation/LogEx.h"

namespace UserData {

namespace {

// Ids are only judged by a table that is loaded and has rows: an empty or missing table says
// nothing about what the save holds.
bool KnowsCards() {
    return Tables::Card::isLoaded() && !Tables::Card::Db().data.Empty();
}
bool KnowsStages() {
    return Tables::Stage::isLoaded() && !Tables::Stage::Db().data.Empty();
}
bool IsCard(std::string_view id) {
    return Tables::Card::Db().data.Contains(id);
}
bool IsStage(std::string_view id) {
    return Tables::Stage::Db().data.Contains(id);
}

// Ids from the file are shown cut short.
std::string Shown(std::string_view id) {
    constexpr size_t kMax = 40;
    // The cut counts bytes, not characters: an id of 41 bytes shows its first 40 and the dots.
    std::string text(id.substr(0, kMax));
    if (id.size() > kMax) text += "...";
    return "'" + text + "'";
}

// The state of one walk over the parts, handed to each check so that finding and repairing share
// the same code and the same count.
struct CheckPass {
    bool repair;
    // Not owned; null when the caller wants no list, as in a repair.
    std::vector<std::string>* problems;
    int found = 0;

    // Notes a problem; in a repair the caller fixes it and this logs what was done.
    void Note(const std::string& what, const std::string& done) {
        ++found;
        if (problems != nullptr) problems->push_back(what);
        if (repair) LogEx::W(Log::UD, "{0}: {1}", what, done);
    }
};

// Entries holding no record, and (when given) entries whose key the tables do not know.
template <class Part, class Known>
void DropEntries(Part& part, const char* tag, CheckPass& pass, const char* what, Known known) {
    // Keys are gathered first and removed after the loop, because removing an entry while part is
    // being iterated could break the iteration.
    std::vector<std::string> drop;
    for (const auto& [key, record] : part) {
        if (!record) {
            pass.Note(std::string(tag) + ": empty record " + Shown(key), "dropped");
            drop.push_back(key);
        } else if (!known(key)) {
            pass.Note(std::string(tag) + ": unknown " + what + " " + Shown(key), "dropped");
            drop.push_back(key);
        }
    }
    if (pass.repair) {
        for (const std::string& key : drop)
            part.Remove(key);
    }
}

template <class Part>
void DropEmptyRecords(Part* part, const char* tag, CheckPass& pass) {
    // A null part is skipped. The test accepts every key, so only entries without a record are
    // reported, and what is never shown.
    if (part != nullptr) DropEntries(*part, tag, pass, "", [](std::string_view) { return true; });
}

void CheckDecks(Decks& decks, GameCache* cache, CheckPass& pass) {
    const bool knowsCards = KnowsCards();
    // This runs before the test for an empty deck map: in a repair, a save whose pages are all
    // null becomes empty here and then gets the start pages. Without repair the null pages stay in
    // the map, so that case reports the empty records but not a missing deck page, and the two
    // modes can count differently.
    DropEmptyRecords(&decks, "decks", pass);
    if (knowsCards) {
        for (const auto& [key, deck] : decks) {
            // Null pages are still here when the pass only looks.
            if (!deck) continue;
            for (const std::string& id : deck->cards) {
                if (!IsCard(id))
                    pass.Note("decks: unknown card id " + Shown(id) + " on page " + Shown(key), "taken off");
            }
            // The cards are erased after the loop over them has ended, so each unknown card gets
            // its own note first, repeats included.
            if (pass.repair) std::erase_if(deck->cards, [](const std::string& id) { return !IsCard(id); });
        }
    }
    if (decks.Empty()) {
        pass.Note("decks: no deck page", "the start pages were given");
        if (pass.repair) {
            // A failure to build the start pages is logged and the walk goes on with the remaining
            // parts; the selection below then copes with a map that may still be empty.
            try {
                decks.SetStartData();
            } catch (const std::exception& e) {
                LogEx::E(Log::UD, "decks: the start pages could not be built: {0}", e.what());
            }
        }
    }
    if (cache == nullptr) return;
    // The selected page is judged last, against the pages as they stand after dropping and
    // refilling.
    if (!decks.Contains(Decks::GetKey(cache->deckNo))) {
        // The first page in the map is the new choice. With no pages at all, or a key that gives a
        // number of 0 or less, page 1 is taken.
        int32_t first = decks.Empty() ? 1 : Decks::GetNo(decks.First().first);
        if (first <= 0) first = 1;
        pass.Note("gameCache: deck page " + std::to_string(cache->deckNo) + " does not exist",
                  "page " + std::to_string(first) + " is selected");
        if (pass.repair) cache->deckNo = first;
    }
}

}  // namespace

std::vector<std::string> UserDataCheck::FindUnknownIds(const PartLookup& parts) {
    std::vector<std::string> problems;
    // With repair false the walk writes nothing to the parts; each note only adds a line to the
    // list.
    Walk(parts, false, &problems);
    return problems;
}

int UserDataCheck::Repair(const PartLookup& parts) {
    // The result is the number of notes, so a start page build that failed is counted as well.
    return Walk(parts, true, nullptr);
}

int UserDataCheck::Walk(const PartLookup& parts, bool repair, std::vector<std::string>* problems) {
    CheckPass pass{repair, problems};
    // The cast gives null for a missing part and for one of another class; each check below is
    // then skipped. The cache is looked up first because the deck check needs it for the selected
    // page.
    auto* cache = dynamic_cast<GameCache*>(parts("gameCache"));
    const bool knowsCards = KnowsCards();
    const bool knowsStages = KnowsStages();

    if (auto* cards = dynamic_cast<Cards*>(parts("cards"))) {
        DropEntries(*cards, "cards", pass, "card id",
                    [&](std::string_view id) { return !knowsCards || IsCard(id); });
    }
    if (auto* decks = dynamic_cast<Decks*>(parts("decks"))) CheckDecks(*decks, cache, pass);
    if (auto* stages = dynamic_cast<Stages*>(parts("stages"))) {
        DropEntries(*stages, "stages", pass, "stage id",
                    [&](std::string_view id) { return !knowsStages || IsStage(id); });
    }
    // This tests the design table, not the saved stages, so a known stage without a record stays
    // selected.
    if (cache != nullptr && knowsStages && !IsStage(cache->stageId)) {
        pass.Note("gameCache: unknown stage id " + Shown(cache->stageId), "the start stage is selected");
        if (repair) cache->SetStartStage();
    }
    if (auto* playInfo = dynamic_cast<PlayInfo*>(parts("playInfo")); playInfo != nullptr && knowsStages) {
        std::vector<std::string> drop;
        // The map goes from difficulty to stage id: the value is judged, but the key is what has
        // to be removed.
        for (const auto& [diff, stageId] : playInfo->bestStages) {
            if (IsStage(stageId)) continue;
            pass.Note("playInfo: unknown best stage " + Shown(stageId) + " of " + Shown(diff), "forgotten");
            drop.push_back(diff);
        }
        if (repair) {
            for (const std::string& diff : drop)
                playInfo->bestStages.Remove(diff);
        }
    }
    // For these four parts the keys are not compared with a table. A ticket or trophy record
    // dropped here is made anew when it is next read through its part.
    DropEmptyRecords(dynamic_cast<Tickets*>(parts("tickets")), "tickets", pass);
    DropEmptyRecords(dynamic_cast<Trophies*>(parts("trophies")), "trophies", pass);
    DropEmptyRecords(dynamic_cast<Monsters*>(parts("monsters")), "monsters", pass);
    DropEmptyRecords(dynamic_cast<Researchs*>(parts("researchs")), "researchs", pass);
    return pass.found;
}

}  // namespace UserData
