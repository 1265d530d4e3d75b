// The set of stand-ins.
#include "platform/PlatformServices.h"

#include "platform/ui/AdScreenPresenter.h"
#include "platform/ui/ListScreenPresenter.h"
#include "platform/ui/PurchaseScreenPresenter.h"

namespace platform {
namespace {

PlatformServices* current = nullptr;

}  // namespace

// Members are built in declaration order, so connectivity_ exists before database_ receives it and
// is destroyed after it.
PlatformServices::PlatformServices(const PlatformSettings& settings, engine::Http* http)
    : connectivity_(settings.connectivity, http),
      networkTime_(settings.networkTime, http),
      ads_(settings.ads),
      store_(settings.store),
      analytics_(settings.analytics),
      database_(connectivity_, settings.database),
      social_(settings.social),
      attribution_(settings.attribution),
      gameServices_(settings.gameServices) {}

PlatformServices::~PlatformServices() {
    // Destroying an instance that is not the current one leaves the registration alone.
    if (current == this) current = nullptr;
}

void PlatformServices::UseScreens(const ScreenStyle& style) {
    ads_.SetPresenter(std::make_shared<AdScreenPresenter>(style));
    store_.SetPresenter(std::make_shared<PurchaseScreenPresenter>(style));
    gameServices_.SetPresenter(std::make_shared<ListScreenPresenter>(style));
}

PlatformServices* PlatformServices::Current() {
    return current;
}

void PlatformServices::SetCurrent(PlatformServices* services) {
    current = services;
}

}  // namespace platform
