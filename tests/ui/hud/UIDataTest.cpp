// Screen data: the stage handler made through the manager, subscriptions over the event bus, data
// only while opened, and the direct creation of a missing handler.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/testing/Harness.h"
#include "ui/hud/UIDataIDEx.h"
#include "ui/hud/UIDataMan.h"
#include "ui/hud/UIDataStage.h"

namespace {

using namespace UIData;

class UIDataTest : public ::testing::Test {
protected:
    UIDataTest() { UIDataMan::In().Clear(); }
    ~UIDataTest() override { UIDataMan::In().Clear(); }

    engine::testing::Harness harness;
    std::vector<UIDataPtr> heard;
    Refresh listener{[this](UIDataPtr data) { heard.push_back(data); }};
};

TEST_F(UIDataTest, KindsNamesAndInfos) {
    EXPECT_EQ(UIDataIDEx::GetEventID(UIDataKind::Stage), "UIEventStage");
    EXPECT_EQ(UIDataMan::In().dataInfos.size(), 1u);
    EXPECT_EQ(UIDataMan::GetDataKind("UIData.Stage"), UIDataKind::Stage);
    EXPECT_EQ(UIDataMan::GetInfo("Nope"), nullptr);
    EXPECT_EQ(UIDataMan::Get(UIDataKind::Stage), nullptr);  // made only on request
    EXPECT_EQ(UIDataIDEx::GetData(UIDataKind::Stage, {}), nullptr);
}

TEST_F(UIDataTest, OpenedScreensHearRefreshesUntilClosed) {
    UIDataMan::CreateInstanceAll(false);
    Stage* stage = Stage::In();
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(Stage::isLoaded());
    UIDataMan::CreateInstanceAll(false);  // kept
    EXPECT_EQ(Stage::In(), stage);

    EXPECT_EQ(stage->GetData({}), nullptr);  // not opened
    UIDataIDEx::Opened(UIDataKind::Stage, listener);
    EXPECT_TRUE(stage->isOpened);
    UIDataPtr record = Stage::Db()->data;
    ASSERT_NE(dynamic_cast<Stage::Data*>(record.get()), nullptr);
    EXPECT_EQ(UIDataIDEx::GetData(UIDataKind::Stage, {}), record);

    UIDataIDEx::RefreshUI(UIDataKind::Stage, true);
    UIDataIDEx::RefreshUI(UIDataKind::Stage, false);
    UIDataIDEx::Closed(UIDataKind::Stage, listener);
    UIDataIDEx::RefreshUI(UIDataKind::Stage, false);  // no receiver: no error
    EXPECT_EQ(heard, (std::vector<UIDataPtr>{record, record}));
    EXPECT_FALSE(stage->isOpened);
}

TEST_F(UIDataTest, DbOfAMissingHandlerCreatesItWithAWarning) {
    StageDataSet* db = Stage::Db();
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(harness.LogLines().Contains("UIData('Stage') is not created. Trying to create directly."));
    EXPECT_NE(UIDataMan::Get("Stage"), nullptr);
    const std::shared_ptr<StageDataSet> old = Stage::In()->db;  // held, so no address is reused
    UIDataMan::CreateInstanceAll(true);  // forced: a new handler with a new data set
    EXPECT_NE(Stage::Db(), old.get());
}

}  // namespace
