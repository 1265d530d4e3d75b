// The set of stand-ins switched to their own screens.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "platform/PlatformServices.h"
#include "platform/ui/ScreenTest.h"

namespace platform {
namespace {

// Opens the advertisement, purchase and list screens at once from a single PlatformServices and
// checks that each has a canvas of its own carrying the sorting order given to UseScreens.
class PlatformScreensTest : public testing::ScreenTest {};

TEST_F(PlatformScreensTest, UseScreensPutsEachStandInOnItsOwnScreen) {
    PlatformServices services;
    services.UseScreens(ScreenStyle{"UI_0", 50});
    services.Ads().Initialize();
    services.Services().Authenticate();
    ProductCatalog catalog;
    catalog.AddProduct("gems", ProductType::Consumable);
    services.Store().Initialize(catalog, {});
    // The three services were started together and share these frames; the ad is loaded only
    // afterwards.
    harness_.StepFrames(2);
    services.Ads().LoadRewardedAd("");
    harness_.StepFrames(1);

    services.Ads().ShowRewardedAd("");
    services.Store().InitiatePurchase("gems");
    services.Services().ShowAchievements();
    harness_.StepFrames(1);
    for (const char* name : {"AdvertisementScreen", "PurchaseScreen", "ListScreen"}) {
        SCOPED_TRACE(name);
        engine::Object* found = nullptr;
        for (engine::Canvas* canvas : engine::Object::FindAllOfType<engine::Canvas>()) {
            // Screens are told apart by the name of the object that owns the canvas; found stays
            // null when none matches.
            if (canvas->Owner()->Name() == name) found = canvas->Owner();
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->GetComponent<engine::Canvas>()->SortingOrder(), 50);
    }
}

}  // namespace
}  // namespace platform
