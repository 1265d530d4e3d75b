// FxTemplates: the stand-in effect templates, one per template name of the effect table: a
// ParticleFx root with one particle system whose colour, count and play time follow the kind of
// effect its name tells (a hit, a burst, a death, a status that lasts, ...).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/TemplateRegistry.h"
#include "engine/render/particles/ParticleSettings.h"

class FxTemplates {
public:
    static constexpr const char* FOLDER = "Prefabs/Fx/";
    static constexpr const char* TABLE = "Tables/Fx";

    // One template per distinct prefabName of the effect table file, read when the list is made
    // (start-up comes before the tables are loaded). An unreadable file is logged and gives none.
    static TemplateRegistry::List List();
    // The same for the names given (tests, and the list above).
    static TemplateRegistry::List List(const std::vector<std::string>& prefabNames);
    // The distinct prefabNames of the effect table file, in table order.
    static std::vector<std::string> TableNames(std::string_view resourcePath = TABLE);

    // The look of an effect by its name. A status that lasts (a name ending in "_stun", "_burn"
    // or "_poison") loops until its owner recycles it; every other effect plays once, over its
    // duration in seconds of game time.
    static engine::ParticleSettings Look(std::string_view prefabName);
};
