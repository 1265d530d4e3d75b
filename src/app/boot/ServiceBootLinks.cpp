// The service wrappers' boot steps.
#include "app/boot/ServiceBootLinks.h"

#include "services/LogMan.h"
#include "services/ads/RewardedAdsManager.h"
#include "services/sdk/AnalyticsSdkManager.h"
#include "services/sdk/AttributionSdkManager.h"
#include "services/sdk/SocialSdkManager.h"

// Fetches each service wrapper, initialises it and answers whether it was there. For analytics,
// social and attribution a null instance gives false, which the title boot logs before it goes on;
// true says nothing about how Initialize itself went.
bool ServiceBootLinks::AnalyticsSdkManagerInitialize() {
    AnalyticsSdkManager* manager = AnalyticsSdkManager::In();
    if (manager != nullptr) manager->Initialize();
    return manager != nullptr;
}

bool ServiceBootLinks::SocialSdkManagerInitialize() {
    SocialSdkManager* manager = SocialSdkManager::In();
    if (manager != nullptr) manager->Initialize();
    return manager != nullptr;
}

bool ServiceBootLinks::AttributionSdkManagerInitialize() {
    AttributionSdkManager* manager = AttributionSdkManager::In();
    if (manager != nullptr) manager->Initialize();
    return manager != nullptr;
}

// Installs the manager instead of looking one up, so there is no absent case to report.
bool ServiceBootLinks::AdsManagerInitialize() {
    RewardedAdsManager::InstallNew();
    return true;
}

bool ServiceBootLinks::LogManInit() {
    LogMan::In().Init();
    return true;
}
