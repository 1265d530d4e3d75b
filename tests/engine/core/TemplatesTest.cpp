// Templates: registered builders, prototypes that stay out of the game, and their instances.
#include "engine/core/Templates.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

struct Part : Component {
    int creates = 0;
    int updates = 0;
    Ref<Object> label;
    void OnCreate() override { ++creates; }
    void OnUpdate() override { ++updates; }
};

class TemplatesTest : public ::testing::Test {
protected:
    testing::Harness harness;
    Templates& templates = Templates::Get();

    void SetUp() override {
        templates.Register("UI/Common/Badge", [](Object& root) {
            Part* part = root.AddComponent<Part>();
            Object* label = Object::Create("Label", &root);
            label->Tf().SetLocalPosition({0, 5, 0});
            part->label = label;
        });
    }
};

TEST_F(TemplatesTest, InstancesAreNamedAfterTheTemplateAndLiveWhileThePrototypeDoesNot) {
    Object* holder = Object::Create("holder");
    holder->Tf().SetPosition({10, 0, 0});
    Object* a = templates.Instantiate("UI/Common/Badge", holder);
    Object* b = templates.Instantiate("UI/Common/Badge");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), "Badge");
    EXPECT_EQ(a->Parent(), holder);
    EXPECT_EQ(a->Find("Label")->Tf().Position(), glm::vec3(10, 5, 0));
    EXPECT_EQ(a->GetComponent<Part>()->label.Get(), a->Find("Label"));
    EXPECT_NE(b->GetComponent<Part>()->label.Get(), a->Find("Label"));

    Object* prototype = templates.Load("UI/Common/Badge");
    EXPECT_TRUE(templates.IsPrototype(*prototype));
    EXPECT_EQ(prototype->GetComponent<Part>()->creates, 0);
    harness.StepFrames(2);
    EXPECT_EQ(prototype->GetComponent<Part>()->updates, 0);
    EXPECT_EQ(a->GetComponent<Part>()->creates, 1);
    EXPECT_EQ(a->GetComponent<Part>()->updates, 2);
    EXPECT_EQ(Object::FindAllOfType<Part>(true).size(), 2u);
    EXPECT_EQ(templates.Load("UI/Common/Badge"), prototype);  // built once
}

TEST_F(TemplatesTest, UnknownAndDuplicateNamesAreErrors) {
    EXPECT_EQ(templates.Instantiate("Nope"), nullptr);
    EXPECT_TRUE(harness.LogLines().Contains("no template named Nope"));
    EXPECT_FALSE(templates.Register("UI/Common/Badge", [](Object&) {}));
    EXPECT_TRUE(harness.LogLines().Contains("registered twice"));
    EXPECT_EQ(templates.Names(), (std::vector<std::string>{"UI/Common/Badge"}));
}

TEST_F(TemplatesTest, ABuilderThatThrowsGivesNoTemplate) {
    harness.ExpectExceptions();
    templates.Register("Broken", [](Object&) { throw std::runtime_error("bad template"); });
    EXPECT_EQ(templates.Instantiate("Broken"), nullptr);
    ASSERT_EQ(harness.Exceptions().size(), 1u);
}

}  // namespace
}  // namespace engine
