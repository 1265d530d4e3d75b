// Start-up registration of the template lists: a name twice, and one object name in two folders
// under "Prefabs", stop the start-up with an error naming every fault.
#include <gtest/gtest.h>

#include <string>

#include "app/AppTemplates.h"
#include "app/TemplateRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Object;

// Registers short lists of do-nothing templates in the engine's template store, then checks what
// the store holds and what the thrown error says. The entries pair a name with an empty builder,
// because these tests look at names and build no objects. A fault does not end the pass: the
// remaining entries are still registered and the error is thrown afterwards, so one start-up
// reports several faults together. The object-name check reads the store rather than the lists, so
// it has to follow registration.
TemplateRegistry::Entry Named(std::string name) {
    return {std::move(name), [](Object&) {}};
}

class TemplateRegistryTest : public ::testing::Test {
protected:
    engine::Templates& Store() { return engine::Templates::Get(); }
    engine::testing::Harness harness;
};

TEST_F(TemplateRegistryTest, AListRegistersInOrder) {
    TemplateRegistry::Register(Store(), "battle",
                               {Named("Prefabs/Battle/Key"), Named("Prefabs/Battle/Token")});
    // The exact comparison also relies on the store being empty when the test starts.
    EXPECT_EQ(Store().Names(), (std::vector<std::string>{"Prefabs/Battle/Key", "Prefabs/Battle/Token"}));
}

TEST_F(TemplateRegistryTest, ANameRegisteredTwiceIsAStartUpError) {
    try {
        TemplateRegistry::Register(Store(), "battle",
                                   {Named("Prefabs/Battle/Key"), Named("Prefabs/Battle/Key"), Named(""),
                                    Named("Prefabs/Battle/Token")});
        // Reached only if Register returns normally, so a list that is wrongly accepted fails here
        // instead of skipping the checks in the handler.
        FAIL() << "no error";
    } catch (const TemplateRegistryError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("battle"), std::string::npos) << text;
        EXPECT_NE(text.find("Prefabs/Battle/Key"), std::string::npos) << text;
        EXPECT_NE(text.find("(no name)"), std::string::npos) << text;
    }
    // Every other entry was still registered, the first of the twice-named among them.
    EXPECT_EQ(Store().Names(), (std::vector<std::string>{"Prefabs/Battle/Key", "Prefabs/Battle/Token"}));
    // The repeated name is logged once as well as thrown: its first entry is accepted and the
    // second one produces the line.
    EXPECT_EQ(
        harness.LogLines().Count(engine::LogLevel::Error, "template registered twice: Prefabs/Battle/Key"),
        1u);
}

TEST_F(TemplateRegistryTest, RegisterAllReportsEveryFaultAcrossTheLists) {
    try {
        TemplateRegistry::RegisterAll(
            Store(), {
                         {"battle", {Named("Prefabs/Battle/Treasure"), Named("UI/Common/UIFader")}},
                         {"lobby", {Named("Prefabs/Lobby/Treasure"), Named("UI/Common/UIFader")}},
                     });
        FAIL() << "no error";
    } catch (const TemplateRegistryError& error) {
        const std::string text = error.what();
        // The first list has no fault of its own. UIFader becomes a repeat when the second list is
        // read, so the error names "lobby".
        EXPECT_NE(text.find("lobby"), std::string::npos) << text;
        EXPECT_NE(text.find("UI/Common/UIFader"), std::string::npos) << text;
        EXPECT_NE(text.find("share an object name: Treasure"), std::string::npos) << text;
    }
}

TEST_F(TemplateRegistryTest, ObjectNamesNeedOnlyBeUniqueUnderTheFolder) {
    TemplateRegistry::RegisterAll(
        Store(),
        {{"ui",
          {Named("UI/Pan_Lobby/Treasure"), Named("Prefabs/Battle/Treasure"), Named("PrefabsOld/Treasure")}}});
    // The folder must match as a whole path part. A plain prefix test would count
    // PrefabsOld/Treasure beside Prefabs/Battle/Treasure and report Treasure.
    EXPECT_TRUE(TemplateRegistry::DuplicateObjectNames(Store(), "Prefabs").empty());
    EXPECT_EQ(TemplateRegistry::DuplicateObjectNames(Store(), ""), std::vector<std::string>{});
}

TEST_F(TemplateRegistryTest, TheShellsOwnListRegisters) {
    EXPECT_NO_THROW(AppTemplates::Register(Store()));
    EXPECT_NO_THROW(TemplateRegistry::CheckObjectNames(Store(), "Prefabs"));
}

}  // namespace
