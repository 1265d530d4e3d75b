// The fixture of the shop and purchase tests: a small shop (six daily slots, six daily packages,
// three limited packages, store, ad, free and asset products), the live save over a file system
// that counts the save writes, the notice and wait overlays, stand-in reward screens, and scripted
// doubles for the ad service, the store and the connection check.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/rules/AdsManager.h"
#include "data/rules/IAPManager.h"
#include "data/rules/InternetChecker.h"
#include "data/rules/RewardTestFixture.h"
#include "data/rules/UnlockMan.h"
#include "data/save/LocalData.h"
#include "data/save/SavedParts.h"
#include "data/save/UserDataMan.h"
#include "engine/core/Templates.h"
#include "foundation/StringEx.h"
#include "foundation/TimeBase.h"
#include "foundation/TimeMan.h"
#include "ui/AndroidBack.h"
#include "ui/UIIDEx.h"
#include "ui/UIRulesPresenter.h"
#include "ui/UITestScreens.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingTemplates.h"
#include "ui/notice/NoticeTemplates.h"
#include "ui/notice/Pop_Notice.h"

namespace shoptest {

constexpr int64_t kMin = TimeBase::ONE_MIN_MIL;
constexpr int64_t kHour = TimeBase::ONE_HOUR_MIL;

// Kinds: package 0, limitPackage 1, dailyPackage 2, cardBox 3, daily 5, diamond 6, gold 7,
// dailyFreePack 9, adRemovePack 10. Price kinds: free 0, diamond 1, cash 2, ad 3, gold 4, key 5.
// Reward kinds: itemBox 1, asset 2. Open kinds: CardPack 0, Various 1.
inline const char* kShop = R"({"version": "t", "data": {
    "d1_light":  {"id": "d1_light", "kind": 5, "slotNo": 1, "ratio": 1, "priceKind": 4, "price": 10,
                  "rewardKind": 2, "reward": "gold", "quantity": 100, "openKind": 1},
    "d1_heavy":  {"id": "d1_heavy", "kind": 5, "slotNo": 1, "ratio": 3, "priceKind": 4, "price": 10,
                  "rewardKind": 2, "reward": "gold", "quantity": 200, "openKind": 1},
    "d2_never":  {"id": "d2_never", "kind": 5, "slotNo": 2, "ratio": 0, "priceKind": 1, "price": 5,
                  "rewardKind": 2, "reward": "key", "quantity": 9, "openKind": 1},
    "d2_only":   {"id": "d2_only", "kind": 5, "slotNo": 2, "ratio": 5, "priceKind": 1, "price": 5,
                  "rewardKind": 2, "reward": "key", "quantity": 2, "openKind": 1, "buyLimit": 1},
    "d3_free":   {"id": "d3_free", "kind": 5, "slotNo": 3, "ratio": 1, "priceKind": 0,
                  "rewardKind": 2, "reward": "gold", "quantity": 50, "openKind": 1, "buyLimit": 1},
    "d4_ad":     {"id": "d4_ad", "kind": 5, "slotNo": 4, "ratio": 1, "priceKind": 3,
                  "rewardKind": 2, "reward": "diamond", "quantity": 3, "openKind": 1},
    "d5_key":    {"id": "d5_key", "kind": 5, "slotNo": 5, "ratio": 1, "priceKind": 5, "price": 1,
                  "rewardKind": 2, "reward": "gold", "quantity": 500, "openKind": 1},
    "d6_card":   {"id": "d6_card", "kind": 5, "slotNo": 6, "ratio": 1, "priceKind": 4, "price": 100,
                  "rewardKind": 1, "reward": "cg_grade1", "quantity": 2, "param": "openCard", "openKind": 1},

    "dp1": {"id": "dp1", "kind": 2, "priceKind": 1, "price": 10, "rewardKind": 2, "reward": "gold", "quantity": 10, "openKind": 1, "buyLimit": 1},
    "dp2": {"id": "dp2", "kind": 2, "priceKind": 1, "price": 10, "rewardKind": 2, "reward": "gold", "quantity": 10, "openKind": 1, "buyLimit": 1},
    "dp3": {"id": "dp3", "kind": 2, "priceKind": 1, "price": 10, "rewardKind": 2, "reward": "gold", "quantity": 10, "openKind": 1, "buyLimit": 1},
    "dp4": {"id": "dp4", "kind": 2, "priceKind": 1, "price": 10, "rewardKind": 2, "reward": "gold", "quantity": 10, "openKind": 1, "buyLimit": 1},
    "dp5": {"id": "dp5", "kind": 2, "priceKind": 1, "price": 10, "rewardKind": 2, "reward": "gold", "quantity": 10, "openKind": 1, "buyLimit": 1},
    "dp6": {"id": "dp6", "kind": 2, "priceKind": 1, "price": 10, "rewardKind": 2, "reward": "gold", "quantity": 10, "openKind": 1, "buyLimit": 1,
            "unlockId": "dailyPackage006"},

    "lp_timed":  {"id": "lp_timed", "kind": 1, "priceKind": 2, "price": 9.99, "rewardKind": 2, "reward": "diamond",
                  "quantity": 500, "openKind": 1, "expType": 1, "expireTime": 3600, "unlockId": "limitPackage001"},
    "lp_long":   {"id": "lp_long", "kind": 1, "priceKind": 2, "price": 9.99, "rewardKind": 2, "reward": "diamond",
                  "quantity": 500, "openKind": 1, "expType": 1, "expireTime": 7200},
    "lp_always": {"id": "lp_always", "kind": 1, "priceKind": 2, "price": 9.99, "rewardKind": 2, "reward": "diamond",
                  "quantity": 500, "openKind": 1},

    "gold_pile":     {"id": "gold_pile", "kind": 7, "priceKind": 4, "price": 99.9, "rewardKind": 2, "reward": "key",
                      "quantity": 1, "openKind": 1},
    "dia_cash":      {"id": "dia_cash", "kind": 6, "priceKind": 2, "price": 4.99, "rewardKind": 2, "reward": "diamond",
                      "quantity": 100, "openKind": 1},
    "pkg_starter":   {"id": "pkg_starter", "kind": 0, "priceKind": 2, "price": 2.99, "rewardKind": 2, "reward": "gold",
                      "quantity": 1000, "openKind": 1, "buyLimit": 1},
    "adRemovePack":  {"id": "adRemovePack", "kind": 10, "priceKind": 2, "price": 1.99, "rewardKind": 0, "buyLimit": 1},
    "dailyFreePack": {"id": "dailyFreePack", "kind": 9, "priceKind": 0, "rewardKind": 2, "reward": "gold",
                      "quantity": 50, "openKind": 1, "buyLimit": 1, "resType": 2},
    "dia_box":       {"id": "dia_box", "kind": 3, "priceKind": 1, "price": 30, "rewardKind": 1, "reward": "gold_pack",
                      "quantity": 1, "openKind": 0},
    "ad_gold":       {"id": "ad_gold", "kind": 7, "priceKind": 3, "rewardKind": 2, "reward": "gold", "quantity": 30,
                      "openKind": 1}
}})";

// Product types: Consumable 0, NonConsumable 1.
inline const char* kInApp = R"({"version": "t", "data": {
    "key_dia":      {"id": "key_dia", "shopProductId": "dia_cash", "productType": 0},
    "key_starter":  {"id": "key_starter", "shopProductId": "pkg_starter", "productType": 1},
    "key_adremove": {"id": "key_adremove", "shopProductId": "adRemovePack", "productType": 1},
    "key_gone":     {"id": "key_gone", "shopProductId": "no_such_product", "productType": 1}
}})";

// The rules fixture's Rules offering three daily packages a day.
inline std::string RulesText() {
    std::ifstream in(rulestest::FixtureRoot() / "Tables" / "Rules.json", std::ios::binary);
    engine::Json rules = engine::Json::parse(in);
    rules["data"]["dailyPackProductCount"] = 3;
    return rules.dump();
}

// A rewarded-ad service whose shows wait until the test finishes them.
class ScriptedAds : public AdsManager {
public:
    void ShowRewardVideoAds(ResultCallback onComplete) override { pending.push_back(std::move(onComplete)); }
    void Finish(eResult result) {
        ASSERT_FALSE(pending.empty()) << "no ad is showing";
        ResultCallback call = std::move(pending.front());
        pending.pop_front();
        call(result);
    }
    std::deque<ResultCallback> pending;
};

// A store whose purchases wait until the test answers them.
class ScriptedStore : public IAPManager {
public:
    struct Request {
        std::string inappKey;
        PurchaseCall onResult;
    };
    void OnProductPurchase(const std::string& inappKey, PurchaseCall onResult) override {
        requests.push_back({inappKey, std::move(onResult)});
    }
    // Answers the oldest purchase, which stays listed so that a test can answer it twice;
    // delivered names the product the store hands over (the asked one when not given).
    void Answer(eResult result, std::optional<std::string> delivered = std::nullopt) {
        ASSERT_FALSE(requests.empty()) << "no purchase is waiting";
        const Request& request = requests.front();
        request.onResult(PurchaseAnswer{result, delivered.value_or(request.inappKey)});
    }
    std::deque<Request> requests;
};

// A connection check whose answers wait until the test gives them.
class ScriptedChecker : public InternetChecker {
public:
    void Check(ResultCall onResult) override { pending.push_back(std::move(onResult)); }
    void Answer(bool reachable) {
        ASSERT_FALSE(pending.empty()) << "no check is running";
        ResultCall call = std::move(pending.front());
        pending.pop_front();
        call(reachable);
    }
    std::deque<ResultCall> pending;
};

// The save is opened on the counting file system, so it is the world's own rather than a ScopedSave.
class ShopTest : public gametest::GameWorld<rulestest::RulesTables> {
protected:
    ShopTest()
        : GameWorld(uitest::WithGameLayers(),
                    std::map<std::string, std::string>{{"Tables/Card", rewardtest::CardTable()},
                                                       {"Tables/ItemBox", rewardtest::ItemBoxTable()},
                                                       {"Tables/Shop", kShop},
                                                       {"Tables/InApp", kInApp},
                                                       {"Tables/Rules", RulesText()}}) {
        uitest::Journal().clear();
        AndroidBack::Clear();
        engine::Templates& store = engine::Templates::Get();
        UITemplates::Register(store);
        TemplateRegistry::Register(store, "ui-loading", UI::LoadingTemplates::List());
        TemplateRegistry::Register(store, "ui-notice", UI::NoticeTemplates::List());
        TemplateRegistry::Register(
            store, "test",
            {uitest::ProbeTemplate(UIID::Pop_OpenReward), uitest::ProbeTemplate(UIID::Pop_CardBoxOpen)});
        store.Instantiate("UI/UIGame");
        UIRulesPresenter::Install();
        OpenSave();
        AdsManager::Install(ads);
        IAPManager::Install(storeService);
        InternetChecker::Install(checker);
    }
    ~ShopTest() override {
        AdsManager::Install(nullptr);
        IAPManager::Install(nullptr);
        InternetChecker::Install(nullptr);
        rewardtest::CloseLiveSave();
    }

    // The live save (a new player) with its store on the counting file system.
    void OpenSave() { rewardtest::OpenLiveSave(harness.DataDir(), files); }
    // Forgets the live parts and reads the save file back.
    void ReopenSave() {
        LocalData::In().db.reset();
        LocalData::In().Destroy();
        OpenSave();
    }

    static UserData::Shop& Shop() { return *UserDataMan::data().shop(); }
    static UserData::Asset& Assets() { return *UserDataMan::data().asset(); }
    static int64_t Now() { return TimeMan::NowJs(); }
    // Moves the device clock to the given hour and minute of the current game day, or of a later one.
    void MoveTo(int32_t dayOffset, int32_t hour, int32_t minute = 0) {
        const int64_t day = TimeBase::ONE_DAY_MIL;
        const int64_t now = harness.Device().UtcNowMs();
        harness.Device().SetUtcNowMs((now / day + dayOffset) * day + hour * kHour + minute * kMin);
    }
    static void Unlock(const std::string& unlockId) { UnlockMan::In()->alreadyUnlocks.push_back(unlockId); }

    // The text of the notice showing now; "" when none shows.
    static std::string NoticeText() {
        auto* notice = dynamic_cast<UI::Pop_Notice*>(UIIDEx::GetLastOpened(UIID::Pop_Notice));
        return notice != nullptr && notice->IsOpened() && notice->noticeParam() ? notice->noticeParam()->sb
                                                                                : "";
    }
    // The notice showing now is the localized text of textId.
    static bool NoticeShows(const char* textId) { return NoticeText() == StringEx::ToLang(textId) + "\n"; }
    static bool OverlayShows() {
        UI::Loading* overlay = UI::Loading::In();
        return overlay != nullptr && overlay->IsOpened();
    }
    // The parameter the stand-in screen of id was last opened with.
    template <class Param>
    static std::shared_ptr<Param> OpenedWith(UIID id) {
        auto* screen = dynamic_cast<uitest::ProbeScreen*>(UIIDEx::GetLastOpened(id));
        return screen != nullptr ? std::dynamic_pointer_cast<Param>(screen->lastParam) : nullptr;
    }
    bool Logged(std::string_view text) const { return harness.LogLines().Contains(text); }

    // Records every outcome a callback hears.
    std::vector<eResult> heard;
    ResultCallback Hear() {
        return [this](eResult result) { heard.push_back(result); };
    }

    rewardtest::CountingFileSystem files;
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<ScriptedStore> storeService = std::make_shared<ScriptedStore>();
    std::shared_ptr<ScriptedChecker> checker = std::make_shared<ScriptedChecker>();
};

}  // namespace shoptest
