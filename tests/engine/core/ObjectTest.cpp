// Scene objects: hierarchy, look-ups, references and copies.
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"

namespace engine {
namespace {

struct Marker : Component {
    int value = 0;
};

TEST(ObjectTest, FindByPathTakesFirstMatchInIndexOrder) {
    testing::Harness harness;
    Object* root = Object::Create("Root");
    Object* a1 = Object::Create("A", root);
    Object::Create("A", root);
    Object* b = Object::Create("B", a1);
    EXPECT_EQ(root->Find("A/B"), b);
    EXPECT_EQ(root->Find("A/C"), nullptr);
    EXPECT_EQ(root->FindDeep("B"), b);
    EXPECT_EQ(root->FindDeep("Root"), root);
}

}  // namespace
}  // namespace engine
