// UnlockMan: the features, tabs, chapters, products, passes and contents the player has opened in
// this run, rebuilt from the saved condition progress at start and grown as conditions are met.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/rules/CondiKey.h"
#include "data/rules/UnlockKind.h"
#include "foundation/SingletonMono.h"

// The unlocked set is never saved: it follows from the progress, so an unlock cannot be lost while
// its progress stays. What an unlock does to the shop, pass and PVP parts is saved with them.
class UnlockMan : public SingletonMono<UnlockMan> {
public:
    std::vector<std::string> alreadyUnlocks;  // ids unlocked in this run
    std::vector<std::string> curUnlocks;      // ids gained by events since the lobby last announced them

    // Both lists empty, then the unlocks the saved progress already meets (at boot).
    void Init();
    // Rebuilds the unlocked list from the saved progress, silently (nothing is announced), and
    // applies each unlock's effect again. The list is rebuilt from scratch, so after a cloud load
    // to a lower progress the unlocks it no longer meets are gone (and no longer announced); the
    // developer's unlock-all stays in force until ResetAllData.
    void CheckAlreayUnlocks();
    // The bus has stored a new total for the key: every row still locked that waits for exactly
    // this key (an absent target matches only an absent one) and whose count the total reaches is
    // unlocked, announced at the next lobby and applied, in table order. The value is not used.
    void OnConditionChanged(const CondiKey& key, uint64_t value);

    // Applies the effect of one row by its category: shop and promotion rows open their product,
    // pass rows their pass, the contents row "pvp" opens PVP; other rows only gate IsUnlock.
    void DoUnlockProcess(const std::string& unlockId);
    void AlreadyUnlockProcess(UnlockKind kind);
    void UnlockProcess(const std::string& unlockId) { DoUnlockProcess(unlockId); }
    // Developer option: every row in table order unlocked and applied, without announcement.
    void UnlockAll();
    void ResetAllData();
    void Fin() { ResetAllData(); }

    bool IsUnlock(UnlockKind kind) const;
    // An id that is no UnlockKind member is logged and is never unlocked.
    bool IsUnlock(std::string_view id) const;
    bool IsUnlockThisTime(UnlockKind kind) const;
    // The start chapter always; another chapter once the first row that opens it is unlocked; a
    // chapter no row opens stays locked.
    bool IsUnlockChapter(std::string_view chapterId) const;
    // Card ids, in table order, whose unlock chapter is open.
    std::vector<std::string> GetUnlockCards() const;
    // The chapters of the unlocked chapter rows, in table order.
    std::vector<std::string> GetUnlockChapters() const;

    // The lobby's announcement: "UnlockFunc" with each id gained since the last one, in the order
    // gained, then the pending list is emptied.
    void OnLobbyUnlock();
    // The product of the first pending unlock that is a promotion; nullopt when none is.
    std::optional<std::string> GetUnlockPromotion() const;
    bool HasUnlocks() const { return !curUnlocks.empty(); }

private:
    // The saved total of the key; 0 without an open save.
    static uint64_t SavedProgress(const CondiKey& key);
    bool IsListed(std::string_view id) const;

    bool unlockedAll_ = false;  // UnlockAll ran: a rebuild keeps every row
};
