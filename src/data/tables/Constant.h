// Constant: the compile-time constants many subsystems share: the event names of the event bus,
// shop product ids, rule limits and a few fixed texts.
#pragma once

#include <array>
#include <cstdint>

// Gathers literals that several parts of the program must spell alike, so that a sender and a
// listener, or code and a data table, agree on the same text. Nothing here runs or holds state:
// the nested classes serve as name scopes, and their constants are static constexpr, hence
// implicitly inline, so many sources can include the header without duplicate definitions. Event
// names are plain C strings whose text may differ from the constant's identifier, and Event::All
// repeats them as an array for code that must walk them.
class Constant {
public:
    // The event names of the event bus, in their declared order.
    class Event {
    public:
        // Adding an event takes three edits: the constant, its entry in All and the array's extent
        // of 61. One entry too many fails to compile, but an extent raised without a new entry
        // leaves a null pointer at the end of the array.
        static constexpr const char* SetStageStartButton = "StageStart";
        static constexpr const char* GameOver = "GameOver";
        static constexpr const char* WaveReady = "WaveReady";
        static constexpr const char* WaveClear = "WaveClear";
        static constexpr const char* WaveStart = "WaveStart";
        static constexpr const char* WaveGroupGenStart = "WaveGroupGenStart";
        static constexpr const char* WaveGroupGenComplete = "WaveGroupGenComplete";
        static constexpr const char* WavePartyGenStart = "WavePartyGenStart";
        // From here to MergeCard the text carries an "On" prefix that the identifier lacks;
        // TrashCard below has none, so the text cannot be derived from the identifier by rule.
        static constexpr const char* MonsterDie = "OnMonsterDie";
        static constexpr const char* CardRemoved = "OnCardRemoved";
        static constexpr const char* BuildCard = "OnBuildCard";
        static constexpr const char* MergeCard = "OnMergeCard";
        static constexpr const char* TrashCard = "TrashCard";
        // The lower-case first letter is part of the text: in a case-sensitive comparison
        // "RemoveUnit" is a different name.
        static constexpr const char* RemoveUnit = "removeUnit";
        // An event bus keyed by text cannot tell this from WaveClear. All holds "WaveClear" at
        // indexes 3 and 14, so its 61 entries give 60 distinct texts, and a loop that acts per
        // entry meets this one twice.
        static constexpr const char* WaveOver = "WaveClear";
        static constexpr const char* ManaChanged = "ManaChanged";
        static constexpr const char* CardSelected = "CardSelected";
        static constexpr const char* ChapterChanged = "ChapterChanged";
        static constexpr const char* StageChanged = "StageChanged";
        static constexpr const char* RefreshAsset = "RefreshAsset";
        static constexpr const char* RefreshSlots = "RefreshSlots";
        // Starts with the whole text of RefreshUserSkillExp, so names must be compared in full; a
        // prefix test for the shorter one would match this one too.
        static constexpr const char* RefreshUserSkillExpToken = "RefreshUserSkillExpToken";
        static constexpr const char* RefreshUserSkillExp = "RefreshUserSkillExp";
        static constexpr const char* CardDragStart = "CardDragStart";
        static constexpr const char* RefreshLobby = "RefreshLobbyRoot";
        static constexpr const char* RefreshCard = "RefreshCard";
        static constexpr const char* RefreshWorld = "RefreshWorld";
        static constexpr const char* RefreshShop = "RefreshShop";
        static constexpr const char* RefreshPvp = "RefreshPvp";
        static constexpr const char* RefreshResearch = "RefreshResearch";
        static constexpr const char* ChangeSpeed = "ChangeSpeed";
        static constexpr const char* CardDragUpperSide = "CardDragUpperSide";
        static constexpr const char* CardDragBottomSide = "CardDragBottomSide";
        static constexpr const char* CardControlState = "CardDragStateChange";
        static constexpr const char* TrapSelected = "TouchTrap";
        static constexpr const char* UIAssetPannelToggle = "UIAssetPannelToggle";
        static constexpr const char* UIAssetPannelModeChange = "UIAssetPannelModeChange";
        // GameConfigTimeSettings.cpp asserts at compile time that this text equals
        // TimeMan::kMidnightEvent, so changing either spelling alone, even the capital N, stops
        // the build.
        static constexpr const char* MIDNIGHT = "MidNight";
        static constexpr const char* UnlockFunc = "UnlockFunc";
        static constexpr const char* CHANGE_LANGUAGE = "ChangeLanguage";
        static constexpr const char* STAR_REWARD_RECEIVED = "STAR_REWARD_RECEIVED";
        static constexpr const char* ALL_STAR_REWARD_RECEIVED = "ALL_STAR_REWARD_RECEIVED";
        static constexpr const char* GameServiceAuthRefresh = "GameServiceAuthRefresh";
        static constexpr const char* DAILY_QUEST_PROGRESS_CHANGED = "DAILY_QUEST_PROGRESS_CHANGED";
        static constexpr const char* DAILY_QUEST_SLOT_RECEIVED = "DAILY_QUEST_RECEIVED";
        static constexpr const char* DAILY_QUEST_RESET = "DAILY_QUEST_RESET";
        static constexpr const char* DAILY_QUEST_STEP_REWRAD_RECEIVED = "DAILY_QUEST_STEP_REWRAD_RECEIVED";
        // The text speaks of any change of the slot's state, which is wider than the identifier
        // suggests.
        static constexpr const char* DAILY_QUEST_SLOT_BECOME_RECEIVABLE = "DAILY_QUEST_SLOT_STATE_CHANGED";
        static constexpr const char* PROMOTION_PACKAGE_PURCHASED = "PROMOTION_PURCHASED";
        static constexpr const char* PVP_SUMMON_MONSTER = "PVP_SUMMON_MONSTER";
        static constexpr const char* PVP_SUMMON_MONSTER_FIXED_DELAY = "PVP_SUMMON_MONSTER_FIXED_DELAY";
        static constexpr const char* PVP_SUMMON_MONSTER_RIGHT_DELAY = "PVP_SUMMON_MONSTER_RIGHT_DELAY";
        static constexpr const char* PVP_MONSTER_UPGRADE = "PVP_MONSTER_UPGRADE";
        static constexpr const char* PVP_MONSTER_UPGRADE_BONUS_RCV = "PVP_MONSTER_UPGRADE_BONUS_RCV";
        static constexpr const char* PVP_TIME_OVER = "PVP_TIME_OVER";
        static constexpr const char* INVADER_WAIT_START = "INVADER_WAIT_START";
        static constexpr const char* PICK_OUT_TREASURE = "PICK_OUT_TREASURE";
        static constexpr const char* PVP_TIME_ONE_SEC = "PVP_TIME_ONE_SEC";
        static constexpr const char* REFRESH_TRAP_PASS = "RefreshTrapPass";
        static constexpr const char* GET_TRAP_PASS_POINT = "GET_TRAP_PASS_POINT";
        static constexpr const char* REFRESH_ATTENDANCE_REWARD = "REFRESH_ATTENDANCE_REWARD";

        // Every name above, in order (WaveOver and WaveClear name the same event).
        // clang-format off
        static constexpr std::array<const char*, 61> All = {
            SetStageStartButton, GameOver, WaveReady, WaveClear, WaveStart, WaveGroupGenStart,
            WaveGroupGenComplete, WavePartyGenStart, MonsterDie, CardRemoved, BuildCard, MergeCard,
            TrashCard, RemoveUnit, WaveOver, ManaChanged, CardSelected, ChapterChanged,
            StageChanged, RefreshAsset, RefreshSlots, RefreshUserSkillExpToken, RefreshUserSkillExp,
            CardDragStart, RefreshLobby, RefreshCard, RefreshWorld, RefreshShop, RefreshPvp,
            RefreshResearch, ChangeSpeed, CardDragUpperSide, CardDragBottomSide, CardControlState,
            TrapSelected, UIAssetPannelToggle, UIAssetPannelModeChange, MIDNIGHT, UnlockFunc,
            CHANGE_LANGUAGE, STAR_REWARD_RECEIVED, ALL_STAR_REWARD_RECEIVED, GameServiceAuthRefresh,
            DAILY_QUEST_PROGRESS_CHANGED, DAILY_QUEST_SLOT_RECEIVED, DAILY_QUEST_RESET,
            DAILY_QUEST_STEP_REWRAD_RECEIVED, DAILY_QUEST_SLOT_BECOME_RECEIVABLE,
            PROMOTION_PACKAGE_PURCHASED, PVP_SUMMON_MONSTER, PVP_SUMMON_MONSTER_FIXED_DELAY,
            PVP_SUMMON_MONSTER_RIGHT_DELAY, PVP_MONSTER_UPGRADE, PVP_MONSTER_UPGRADE_BONUS_RCV,
            PVP_TIME_OVER, INVADER_WAIT_START, PICK_OUT_TREASURE, PVP_TIME_ONE_SEC,
            REFRESH_TRAP_PASS, GET_TRAP_PASS_POINT, REFRESH_ATTENDANCE_REWARD,
        };
        // clang-format on
    };

    // Shop product ids (rows of the shop table).
    class Product {
    public:
        static constexpr const char* AD_REMOVE_PACK = "adRemovePack";
        static constexpr const char* DailyFreePack = "dailyFreePack";
        static constexpr const char* FreeCardBox = "cardBoxFree001";
    };

    class Rule {
    public:
        static constexpr int32_t MAX_DECK_CARD_COUNT = 8;        // cards in a deck
        // DisplaySettings writes this bound as its own literals: GetMgLvStr switches text above 2,
        // GetMgLvCol switches colour at 3 and GetMgLvIcon accepts 1 to 3. If the maximum became 4
        // here alone, level 4 would show level 3's text and colour and get no icon.
        static constexpr int32_t MAX_MERGE_LV = 3;               // highest merge level of a placed trap
        // Grades start at 1 while DisplaySettings::cardGradeColors is indexed by grade - 1, so
        // that list needs four entries: grade 4 reads index 3.
        static constexpr int32_t MAX_CARD_GRADE = 4;             // card grades 1 to 4
        static constexpr int32_t MAX_STAR_COUNT = 3;             // stars of a stage
        static constexpr int32_t MAX_PVP_CREW = 4;               // crews of a PVP contract
        // With MAX_PVP_CREW at 4, a full contract holds at most 4 * 3 = 12 tokens.
        static constexpr int32_t MAX_PVP_BUFF_TOKEN = 3;         // buff tokens of a crew
        static constexpr int32_t TRAP_PASS_TERM = 3;             // trap pass points per pass step
        static constexpr int32_t ATTENDANCE_REWARD_MAX_DAY = 7;  // days of the attendance calendar
    };

    class STRING {
    public:
        static constexpr const char* UNKNOWN = "???";  // in place of a locked chapter's story
    };

    class Test {
    public:
        // Changing this takes a rebuild, unlike the tuning floats that GameConfig reads from its
        // settings asset.
        static constexpr float TestMonsterMoveOffset = 1.0f;
    };
};
