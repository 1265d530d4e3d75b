// The analytics dispatcher: event names from the table, the default parameters first, typed
// parameters in order, the sub-name placeholder, unknown keys, TestMode, missing wrappers, and the
// named senders, all read back from the stand-ins' traces.
#include "services/LogMan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/rules/LogData.h"
#include "data/save/UserDataMan.h"
#include "services/ServicesWorld.h"
#include "services/sdk/AnalyticsSdkManager.h"
#include "services/sdk/AttributionSdkManager.h"
#include "services/sdk/SocialSdkManager.h"

namespace {

using servicestest::ServicesWorld;

// The shipped rows, except: Pvp_Play and BuyDailyShop_Detail carry no defaults, and Pvp_ChangeRank
// has no row. PvpRole has no parameter row.
const char* kLogEvents = R"({"version": "1", "data": {
  "Stage_Play_Detail": {"id": "Stage_Play_Detail", "logName": "stage_play_detail", "isDefaultParam": true},
  "UserLv_Achieve": {"id": "UserLv_Achieve", "logName": "user_lv_achieve_{0}", "isDefaultParam": false},
  "UserLv_Achieve_Detail": {"id": "UserLv_Achieve_Detail", "logName": "user_lv_achieve_detail", "isDefaultParam": false},
  "Tutorial_Complete": {"id": "Tutorial_Complete", "logName": "tutorial_{0}_complete", "isDefaultParam": false},
  "Use_Gold_Detail": {"id": "Use_Gold_Detail", "logName": "use_gold_detail", "isDefaultParam": false},
  "Use_Key_Detail": {"id": "Use_Key_Detail", "logName": "use_key_detail", "isDefaultParam": false},
  "Use_Diamond_Detail": {"id": "Use_Diamond_Detail", "logName": "use_diamond_detail", "isDefaultParam": false},
  "BuyDailyShop_Detail": {"id": "BuyDailyShop_Detail", "logName": "buy_daily_shop_detail", "isDefaultParam": false},
  "Pvp_Play": {"id": "Pvp_Play", "logName": "pvp_play", "isDefaultParam": false},
  "Purchase_IAP_FAIL": {"id": "Purchase_IAP_FAIL", "logName": "purchase_iap_fail", "isDefaultParam": false}
}})";

// The parameter rows map a key to the name that is sent. A parameter's sent type need not match
// its row's kind: ConsumeAmount is "double" here, but the spending test passes the integer 7 and
// expects it to go out as a long.
const char* kLogParameters = R"({"version": "1", "data": {
  "StageId": {"id": "StageId", "name": "stage_id", "kind": "string"},
  "StageResult": {"id": "StageResult", "name": "stage_result", "kind": "long"},
  "StarCount": {"id": "StarCount", "name": "star_count", "kind": "long"},
  "ConsumeContents": {"id": "ConsumeContents", "name": "consume_contents", "kind": "string"},
  "ConsumeAmount": {"id": "ConsumeAmount", "name": "consume_amount", "kind": "double"},
  "GetTarget": {"id": "GetTarget", "name": "get_target", "kind": "string"},
  "Product": {"id": "Product", "name": "product", "kind": "string"},
  "AssetKind": {"id": "AssetKind", "name": "asset_kind", "kind": "string"},
  "PvpLeague": {"id": "PvpLeague", "name": "pvp_league", "kind": "string"},
  "PvpResult": {"id": "PvpResult", "name": "pvp_result", "kind": "long"},
  "BestStageNormal": {"id": "BestStageNormal", "name": "d_best_stage_normal", "kind": "long"},
  "BestStageHard": {"id": "BestStageHard", "name": "d_best_stage_hard", "kind": "long"},
  "TotalGold": {"id": "TotalGold", "name": "d_total_gold", "kind": "long"},
  "TotalDiamond": {"id": "TotalDiamond", "name": "d_total_diamond", "kind": "long"},
  "TotalKey": {"id": "TotalKey", "name": "d_total_key", "kind": "long"},
  "TotalStar": {"id": "TotalStar", "name": "d_total_star", "kind": "long"},
  "TotalPlayTime": {"id": "TotalPlayTime", "name": "d_total_play_time", "kind": "long"},
  "TotalPurchaseCount": {"id": "TotalPurchaseCount", "name": "d_total_purchase_count", "kind": "long"},
  "TotalPayCash": {"id": "TotalPayCash", "name": "d_total_pay_cash", "kind": "long"},
  "TotalAdWatch": {"id": "TotalAdWatch", "name": "d_total_ad_watch", "kind": "long"},
  "UserLv": {"id": "UserLv", "name": "d_user_lv", "kind": "long"}
}})";

// The eleven defaults in the order they are sent. They take the indexes 0 to 10 of an event's
// parameters, so the event's own start at 11; the tests below that index into `params` rely on
// this.
const std::vector<std::string> kDefaultNames = {
    "d_best_stage_normal", "d_best_stage_hard", "d_total_gold",      "d_total_diamond",
    "d_total_key",         "d_total_star",      "d_total_play_time", "d_total_purchase_count",
    "d_total_pay_cash",    "d_total_ad_watch",  "d_user_lv"};

class LogManWorld : public ServicesWorld {
protected:
    // The base class gets the two tables first, so the rows are in place when Init runs.
    // Installing the dispatcher connects the data layer's senders, LogDataEx and the save's
    // spending, to LogMan.
    LogManWorld()
        : ServicesWorld({{"Tables/LogEvent", kLogEvents}, {"Tables/LogParameter", kLogParameters}}) {
        LogMan::InstallDispatcher();
        LogMan::In().Init();
    }

    // Every wrapper made and started; the social SDK takes a frame to initialise.
    void StartWrappers(bool analytics = true, bool social = true, bool attribution = true) {
        // Asking for the instance is what creates this wrapper, so a false flag leaves it out
        // altogether. One test uses that to run without analytics.
        if (analytics) AnalyticsSdkManager::In();
        if (social) SocialSdkManager::In()->Initialize();
        if (attribution) AttributionSdkManager::In()->Initialize();
        harness.StepFrames(2);
        // Start-up messages are thrown away, so that Errors counts only what the test itself
        // causes.
        harness.LogLines().Clear();
    }
    std::vector<engine::Json> AnalyticsEvents() const {
        return Calls(services->GetAnalytics().GetTrace(), "LogEvent");
    }
    std::vector<std::string> AnalyticsNames() const {
        return Names(services->GetAnalytics().GetTrace(), "LogEvent");
    }
    std::vector<std::string> SocialNames() const {
        return Names(services->Social().GetTrace(), "LogAppEvent");
    }
    std::vector<std::string> AttributionNames() const {
        return Names(services->GetAttribution().GetTrace(), "TrackEvent");
    }
    // Keeps the order in which the parameters were sent, because that order is part of what is
    // checked.
    static std::vector<std::string> ParameterNames(const engine::Json& event) {
        std::vector<std::string> names;
        for (const engine::Json& parameter : event.at("params"))
            names.push_back(parameter.at("name").get<std::string>());
        return names;
    }
    // Counts error lines that contain the text, so a test can pass just the part of the message it
    // cares about.
    size_t Errors(const std::string& text) const {
        return harness.LogLines().Count(engine::LogLevel::Error, text);
    }
};

// One send and what should come of it. An error and a name can be expected together, since some
// faulty events are reported and still go out.
struct DispatchCase {
    const char* label;
    std::function<void()> send;
    std::optional<std::string> name;  // nullopt: nothing reaches any wrapper
    std::vector<std::string> ownParameters;
    bool defaults;
    const char* error;  // an error line the send must write, or null
};

TEST_F(LogManWorld, EachEventGoesOutUnderItsTableNameWithItsParametersInOrder) {
    StartWrappers();
    // Three of the faults differ in their outcome. A parameter without a row is reported and left
    // out, while its event is sent. A missing sub-name is reported and the placeholder becomes
    // empty, giving "tutorial__complete". An event key without a row stops the send. A sub-name
    // for a name without a placeholder is ignored without any report.
    const std::vector<DispatchCase> cases = {
        {"defaults first",
         [] { LogMan::In().SendStageResult("normal_1_2", 3, 1, 2); },
         "stage_play_detail",
         {"stage_id", "stage_result", "star_count"},
         true,
         nullptr},
        {"own parameters only",
         [] { LogMan::In().SendPvpResult("Bronze", 1, 0); },
         "pvp_play",
         {"pvp_league", "pvp_result"},
         false,
         "the parameter PvpRole of Pvp_Play"},
        {"sub-name in the middle",
         [] { LogDataEx::Send(LogEvent::Tutorial_Complete, "t07"); },
         "tutorial_t07_complete",
         {},
         false,
         nullptr},
        {"missing sub-name",
         [] { LogDataEx::Send(LogEvent::Tutorial_Complete); },
         "tutorial__complete",
         {},
         false,
         "서브네임을 세팅하지 않았습니다. Tutorial_Complete"},
        {"sub-name for a plain name",
         [] { LogDataEx::Send(LogEvent::Purchase_IAP_FAIL, "dropped"); },
         "purchase_iap_fail",
         {},
         false,
         nullptr},
        {"unknown key",
         [] { LogMan::In().SendPvpGradeChange("Silver", 1); },
         std::nullopt,
         {},
         false,
         "Wrong Log Key Pvp_ChangeRank"},
        {"no key at all",
         [] { LogDataEx::Send(*LogData::Create("No_Such_Event")); },
         std::nullopt,
         {},
         false,
         "Wrong Log Key No_Such_Event"},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Counts taken before the send, as the traces still hold the events of the earlier rows.
        const size_t before = AnalyticsEvents().size();
        const size_t socialBefore = SocialNames().size();
        harness.LogLines().Clear();
        c.send();
        const std::vector<engine::Json> events = AnalyticsEvents();
        // Checked ahead of the branch for events that do not go out, so that rows with an error
        // but no name are covered too.
        if (c.error != nullptr) {
            EXPECT_EQ(Errors(c.error), 1u);
        }
        // Nothing may be added to either trace. The loop moves on here, because the last entry
        // would belong to an earlier row.
        if (!c.name) {
            EXPECT_EQ(events.size(), before);
            EXPECT_EQ(SocialNames().size(), socialBefore);
            continue;
        }
        ASSERT_EQ(events.size(), before + 1);
        EXPECT_EQ(events.back().at("name"), *c.name);
        // Builds the full list in sending order. For the stage result that is the eleven defaults
        // followed by stage_id, stage_result and star_count, fourteen names in all.
        std::vector<std::string> expected = c.defaults ? kDefaultNames : std::vector<std::string>{};
        expected.insert(expected.end(), c.ownParameters.begin(), c.ownParameters.end());
        EXPECT_EQ(ParameterNames(events.back()), expected);
        // The other two wrappers must get the same final name, with the sub-name already filled
        // in.
        EXPECT_EQ(SocialNames().back(), *c.name);
        EXPECT_EQ(AttributionNames().back(), *c.name);
    }
}

TEST_F(LogManWorld, ParametersLandTypedAndTheNamedSendersKeepTheirRules) {
    StartWrappers();
    std::shared_ptr<LogData> data = LogDataEx::Create(LogEvent::BuyDailyShop_Detail);
    // Parameters are added in two calls, one and then two, to show that a later call appends to
    // the earlier ones and does not replace them.
    data->AddParametor({LogParameterEx::Create(LogParameterSpecial::Product, "daily_3")});
    data->AddParametor({LogParameterEx::Create(LogParameterSpecial::AssetKind, "diamond"),
                        LogParameterEx::Create(LogParameterSpecial::ConsumeAmount, 12.5)});
    LogDataEx::Send(*data);
    ASSERT_FALSE(AnalyticsEvents().empty());
    EXPECT_EQ(AnalyticsEvents().back().at("params"),
              engine::Json::parse(R"([{"name":"product","type":"string","value":"daily_3"},
                                      {"name":"asset_kind","type":"string","value":"diamond"},
                                      {"name":"consume_amount","type":"double","value":12.5}])"));

    LogMan::In().SendStageResult("normal_1_1", 4, 2, 0);
    // Index 10 is the last default, the user level, and 11 is the first of the event's own
    // parameters. The third argument, 2, must arrive as stage_result with the type long.
    const engine::Json stage = AnalyticsEvents().back();
    EXPECT_EQ(stage.at("params")[10], engine::Json::parse(R"({"name":"d_user_lv","type":"long","value":1})"));
    EXPECT_EQ(stage.at("params")[11],
              engine::Json::parse(R"({"name":"stage_id","type":"string","value":"normal_1_1"})"));
    EXPECT_EQ(stage.at("params")[12],
              engine::Json::parse(R"({"name":"stage_result","type":"long","value":2})"));

    // An event without parameters goes through the name-only send.
    LogMan::In().SendLogPurchaseIAPFail();
    EXPECT_TRUE(AnalyticsEvents().back().at("params").empty());

    // Level 10 sends the event with the level in its name as well as the detail event, in that
    // order. Level 11 sends the detail event alone.
    for (const auto& [lv, expected] : std::vector<std::pair<int32_t, std::vector<std::string>>>{
             {10, {"user_lv_achieve_10", "user_lv_achieve_detail"}}, {11, {"user_lv_achieve_detail"}}}) {
        SCOPED_TRACE(lv);
        const size_t before = AnalyticsNames().size();
        LogMan::In().SendUserLvAchieve(lv);
        const std::vector<std::string> names = AnalyticsNames();
        // Cuts off the names sent earlier, so the comparison covers just this level's events and
        // also fails if there is one too many.
        EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(before), names.end()),
                  expected);
    }
}

TEST_F(LogManWorld, OnlyGoldKeyAndDiamondSpendingSends) {
    StartWrappers();
    // A null name marks a kind whose spending must not be logged. NONE is among them, so an unset
    // kind is passed over as well.
    const std::vector<std::pair<UserData::AssetKind, const char*>> kinds = {
        {UserData::AssetKind::NONE, nullptr},
        {UserData::AssetKind::gold, "use_gold_detail"},
        {UserData::AssetKind::diamond, "use_diamond_detail"},
        {UserData::AssetKind::key, "use_key_detail"},
        {UserData::AssetKind::star, nullptr},
        {UserData::AssetKind::pvpBoxKey, nullptr},
        {UserData::AssetKind::trapPassPoint, nullptr},
        {UserData::AssetKind::bluePotion, nullptr},
    };
    for (const auto& [kind, name] : kinds) {
        SCOPED_TRACE(engine::ToString(kind));
        const size_t before = AnalyticsEvents().size();
        LogMan::In().SendConsumeAsset(kind, 7, "Shop", "product_1");
        const std::vector<engine::Json> events = AnalyticsEvents();
        if (name == nullptr) {
            EXPECT_EQ(events.size(), before);
            continue;
        }
        ASSERT_EQ(events.size(), before + 1);
        EXPECT_EQ(events.back().at("name"), name);
        // The contents, the amount and the target are compared as a whole, types included, so a
        // swapped argument or an extra default would be noticed.
        EXPECT_EQ(events.back().at("params"),
                  engine::Json::parse(R"([{"name":"consume_contents","type":"string","value":"Shop"},
                                          {"name":"consume_amount","type":"long","value":7},
                                          {"name":"get_target","type":"string","value":"product_1"}])"));
    }
    // The save's spending reaches the dispatcher from the data layer.
    UserDataMan::AddAsset(UserData::AssetKind::gold, 50);
    // The 50 gold added just before cover the 9 spent here. No LogMan call is made directly: the
    // event has to come from SubAsset, and index 2 is its target, since this event carries no
    // defaults.
    UserDataMan::SubAsset(UserData::AssetKind::gold, 9, "CardUpgrade", "card_3");
    EXPECT_EQ(AnalyticsEvents().back().at("params")[2].at("value"), "card_3");
}

TEST_F(LogManWorld, TheBestStageDefaultIsChapterTimesHundredPlusStage) {
    StartWrappers();
    LogMan::In().SendStageResult("normal_1_1", 1, 1, 3);
    // Sending a stage result does not itself move the best stage, so the value stays 0 until the
    // save is updated.
    EXPECT_EQ(AnalyticsEvents().back().at("params")[0].at("value"), 0) << "no clear yet";
    UserDataMan::data().playInfo()->UpdateBestStage(ChapterDiffKind::normal, "normal_2_7");
    LogMan::In().SendStageResult("normal_2_7", 1, 1, 3);
    // Stage "normal_2_7" is chapter 2, stage 7: 2 x 100 + 7 = 207. Index 0 is the normal best and
    // index 1 the hard one, which a normal clear must leave alone.
    EXPECT_EQ(AnalyticsEvents().back().at("params")[0].at("value"), 207);
    EXPECT_EQ(AnalyticsEvents().back().at("params")[1].at("value"), 0) << "no hard clear";
}

TEST_F(LogManWorld, TestModeLooksUpAndComplainsButSendsNothing) {
    StartWrappers();
    ASSERT_NE(GlobalData::Data(), nullptr);
    // Switched on after the wrappers have started, so the empty traces are the result of the mode
    // and not of missing wrappers.
    GlobalData::Data()->TestMode = true;
    // The first two sends each contain a fault that must still be reported: no sub-name, and a key
    // without a row. The third is valid and would reach all three wrappers outside TestMode.
    LogDataEx::Send(LogEvent::Tutorial_Complete);
    LogMan::In().SendPvpGradeChange("Silver", 0);
    LogMan::In().SendStageResult("normal_1_1", 1, 1, 3);
    EXPECT_EQ(Errors("서브네임을 세팅하지 않았습니다."), 1u);
    EXPECT_EQ(Errors("Wrong Log Key Pvp_ChangeRank"), 1u);
    EXPECT_TRUE(AnalyticsEvents().empty());
    EXPECT_TRUE(SocialNames().empty());
    EXPECT_TRUE(AttributionNames().empty());
}

TEST_F(LogManWorld, AMissingWrapperIsSkippedAndNoneIsCreated) {
    StartWrappers(/*analytics=*/false);
    LogMan::In().SendLogPurchaseIAPFail();
    // IsValid only asks, whereas calling In() here would create the very wrapper whose absence is
    // being tested.
    EXPECT_FALSE(AnalyticsSdkManager::IsValid());
    EXPECT_TRUE(AnalyticsEvents().empty());
    // The missing wrapper must not end the send early: the other two still receive the event.
    EXPECT_EQ(SocialNames(), std::vector<std::string>{"purchase_iap_fail"});
    EXPECT_EQ(AttributionNames(), std::vector<std::string>{"purchase_iap_fail"});
}

TEST_F(LogManWorld, EventsComeFromThePoolAndGoBackToIt) {
    StartWrappers();
    // A first send makes sure that at least one instance has been through the pool before the
    // baseline is taken.
    LogDataEx::Send(LogEvent::Purchase_IAP_FAIL);
    const int32_t pooled = LogData::Pooled();
    // The sends run one after another, so each can reuse what the one before returned. A lost
    // instance would lower the count, and one returned twice would raise it.
    for (int i = 0; i < 20; ++i)
        LogMan::In().SendStageResult("normal_1_1", 1, 1, 3);
    EXPECT_EQ(LogData::Pooled(), pooled) << "every event the senders make goes back";
    std::shared_ptr<LogData> data = LogData::Create("Pvp_Play", "x");
    data->Dispose();
    // Create took one instance out and the first Dispose put it back, so the count is at the
    // baseline again. If the second call returned it too, the pool would hold the same object
    // twice and could hand it to two senders.
    data->Dispose();
    EXPECT_EQ(LogData::Pooled(), pooled) << "a second Dispose puts nothing back";
    std::shared_ptr<LogData> again = LogData::Create("Pvp_Play");
    // The test still holds `data`, so it can see that the same object comes back. Its old sub-name
    // "x" must be gone, or it would end up in the next event's name.
    EXPECT_EQ(again, data) << "the instance is taken from the pool again";
    EXPECT_TRUE(again->SubName().empty());
    // The flag has to be cleared on reuse, since a set flag would make the next Dispose do nothing
    // and the instance would never return.
    EXPECT_FALSE(again->isDispose);
}

}  // namespace
