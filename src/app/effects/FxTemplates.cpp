// FxTemplates: the effect table's names and the particle look of each effect.
#include "app/effects/FxTemplates.h"

#include <algorithm>
#include <set>

#include "app/effects/ParticleFx.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/particles/ParticleSystem.h"
#include "foundation/LogEx.h"

namespace {

// Builds effect templates in code from nothing but their names. The names come from the effect
// table file, without duplicates, and each becomes a registry entry whose builder runs later on an
// empty root object. The builder asks Look for the particle settings, which picks a kind by the
// words in the name and decides by the ending whether the effect loops. ParticleFx then plays the
// result.
bool Contains(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

// The size test has to come first: for "hit" and "_stun" the subtraction 3 - 5 would wrap to a
// huge position, and substr would throw.
bool EndsWith(std::string_view name, std::string_view tail) {
    return name.size() >= tail.size() && name.substr(name.size() - tail.size()) == tail;
}

// A kind of effect: the words of the name that pick it (the first kind that matches wins), its
// colours, how many particles, how fast and for how long.
struct Kind {
    std::vector<std::string_view> words;
    std::vector<engine::Color> colors;
    // Used in two ways: the size of the single burst of a one-shot effect, or the particles per
    // second of a lasting one.
    int count;
    float speed;     // units per second
    float size;      // units
    float lifetime;  // seconds: the play time of a one-shot effect
};

engine::Color Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return engine::Color::FromRgba8(r, g, b);
}

// The order of the entries matters, because the search stops at the first word found anywhere in
// the name. "death_boss" and "death_rare" must stay ahead of "death", which would match them too.
// Likewise a name with both "hit" and "burst" gets the hit look, as that entry stands earlier.
// Matching is case-sensitive, so "Token" does not match "token".
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {{"death_boss"}, {Rgb(255, 200, 60), Rgb(230, 60, 40)}, 40, 5.0f, 0.3f, 1.0f},
        {{"death_rare"}, {Rgb(255, 220, 90), Rgb(250, 250, 250)}, 28, 4.0f, 0.25f, 0.8f},
        {{"death"}, {Rgb(200, 200, 200), Rgb(120, 110, 100)}, 18, 3.0f, 0.22f, 0.6f},
        {{"heal"}, {Rgb(110, 230, 120), Rgb(220, 255, 220)}, 14, 1.5f, 0.16f, 0.6f},
        {{"frost", "freeze", "icicle", "ice"},
         {Rgb(150, 220, 255), Rgb(240, 250, 255)},
         16,
         2.5f,
         0.18f,
         0.5f},
        {{"poison", "venom", "spore"}, {Rgb(120, 200, 70), Rgb(170, 90, 200)}, 12, 1.2f, 0.16f, 0.5f},
        {{"burn", "flame", "fire"}, {Rgb(255, 140, 40), Rgb(255, 220, 80)}, 12, 1.5f, 0.16f, 0.5f},
        {{"stun", "shock", "taser"}, {Rgb(255, 240, 90), Rgb(120, 200, 255)}, 10, 1.5f, 0.14f, 0.4f},
        {{"teleport", "cast", "appear", "vanish", "summon", "grimReaper"},
         {Rgb(180, 110, 255), Rgb(90, 60, 200)},
         18,
         2.0f,
         0.18f,
         0.6f},
        {{"build"}, {Rgb(255, 210, 90), Rgb(255, 255, 200)}, 20, 2.5f, 0.16f, 0.5f},
        {{"merge", "uskill"}, {Rgb(255, 110, 220), Rgb(255, 230, 120)}, 24, 3.0f, 0.18f, 0.6f},
        {{"destroy", "dig", "quake", "spikes", "pebble", "spine"},
         {Rgb(150, 130, 110), Rgb(90, 80, 70)},
         18,
         3.0f,
         0.2f,
         0.5f},
        {{"meteor", "bomb", "mine", "oak", "cannon"},
         {Rgb(255, 120, 40), Rgb(90, 80, 80)},
         26,
         4.5f,
         0.25f,
         0.6f},
        {{"Token", "rally"}, {Rgb(255, 220, 60), Rgb(255, 255, 255)}, 14, 2.0f, 0.15f, 0.5f},
        {{"laser"}, {Rgb(255, 80, 80), Rgb(255, 200, 200)}, 12, 2.5f, 0.14f, 0.3f},
        {{"hit", "slash", "cut", "swipe", "punch", "muzzle"},
         {Rgb(255, 255, 255), Rgb(255, 230, 150)},
         8,
         3.0f,
         0.14f,
         0.3f},
        {{"burst"}, {Rgb(255, 200, 120), Rgb(255, 255, 255)}, 10, 3.0f, 0.14f, 0.35f},
    };
    return kinds;
}

const Kind& KindOf(std::string_view name) {
    // The fallback for a name that contains none of the words. Its own word list is empty because
    // it is never searched; it is static because a reference to it is returned.
    static const Kind plain{{}, {engine::Color::White()}, 10, 2.0f, 0.15f, 0.4f};
    for (const Kind& kind : Kinds()) {
        for (std::string_view word : kind.words)
            if (Contains(name, word)) return kind;
    }
    return plain;
}

void BuildEffect(engine::Object& root, const std::string& prefabName) {
    // The sorting group first: the effect takes it up when it is created.
    root.AddComponent<engine::SortingGroup>()->SetSortingLayerName(ParticleFx::kDefaultSortingLayer);
    // The particle child has to exist before ParticleFx is added, since ParticleFx collects the
    // systems of its children when it is created.
    engine::Object* particles = engine::Object::Create("particles", &root);
    particles->AddComponent<engine::ParticleSystem>()->SetSettings(FxTemplates::Look(prefabName));
    root.AddComponent<ParticleFx>();
}

}  // namespace

engine::ParticleSettings FxTemplates::Look(std::string_view prefabName) {
    const Kind& kind = KindOf(prefabName);
    // Looping depends on the ending alone, apart from the kind. "frost_burn" takes the frost
    // colours, because that entry comes first, yet loops because of its ending; "burn_hit" has the
    // burn colours and plays once.
    const bool lasting =
        EndsWith(prefabName, "_stun") || EndsWith(prefabName, "_burn") || EndsWith(prefabName, "_poison");
    engine::ParticleSettings settings;
    settings.playOnAwake = false;  // the pool's copies wait to be activated
    settings.loop = lasting;
    // For a one-shot effect this equals the longest particle life. All particles start in a burst
    // at time zero, so they are gone when ParticleFx recycles the effect after this time. A boss
    // death lasts 1.0 second, with particles living 0.5 to 1.0.
    settings.duration = lasting ? 1.0f : kind.lifetime;
    settings.startLifetime = engine::ParticleRange(kind.lifetime * 0.5f, kind.lifetime);
    settings.startSpeed = engine::ParticleRange(kind.speed * 0.5f, kind.speed);
    settings.startSize = engine::ParticleRange(kind.size * 0.7f, kind.size);
    settings.startColors = kind.colors;
    settings.endSize = 0.4f;
    settings.radius = 0.15f;
    if (lasting) {
        // A slow drizzle around the anchor for as long as the status lasts.
        settings.rateOverTime = static_cast<float>(kind.count);
        // Replaces the faster range set above. For a name such as "fx_burn", with speed 1.5 and
        // count 12, this gives 0.3 to 0.75 units per second and 12 new particles each second.
        settings.startSpeed = engine::ParticleRange(kind.speed * 0.2f, kind.speed * 0.5f);
        settings.startLifetime = engine::ParticleRange(0.4f, 0.8f);
    } else {
        settings.rateOverTime = 0.0f;
        // Everything is emitted at once at time zero, with no steady rate: 40 particles for a boss
        // death.
        settings.bursts = {engine::ParticleBurst{0.0f, kind.count}};
    }
    return settings;
}

std::vector<std::string> FxTemplates::TableNames(std::string_view resourcePath) {
    std::vector<std::string> names;
    auto json = engine::Resources::LoadJson(resourcePath);
    if (!json) {
        LogEx::E(Log::Resources, "FxTemplates: the effect table cannot be read: {0}", json.Error());
        return names;
    }
    // A missing "data" key, or a root that is not an object, yields a null value here, so the
    // check below reports both cases as a table without rows.
    const auto& data = (*json).contains("data") ? (*json)["data"] : nlohmann::ordered_json();
    if (!data.is_object()) {
        LogEx::E(Log::Resources, "FxTemplates: the effect table {0} has no rows", std::string(resourcePath));
        return names;
    }
    std::set<std::string> seen;
    for (const auto& [id, row] : data.items()) {
        // The lookup is made only on object rows. Rows that are not objects, lack the field or
        // hold something other than a string are skipped without a log, and the rest of the table
        // is still read.
        const auto found = row.is_object() ? row.find("prefabName") : row.end();
        if (!row.is_object() || found == row.end() || !found->is_string()) continue;
        const std::string name = found->get<std::string>();
        // The set only detects repeats, while the vector keeps the order of first appearance. Rows
        // naming a, b, a give a, b.
        if (!name.empty() && seen.insert(name).second) names.push_back(name);
    }
    return names;
}

TemplateRegistry::List FxTemplates::List(const std::vector<std::string>& prefabNames) {
    TemplateRegistry::List list;
    // The builder captures the name by value because it runs after this loop, when the list passed
    // in may no longer exist.
    for (const std::string& name : prefabNames)
        list.push_back({FOLDER + name, [name](engine::Object& root) { BuildEffect(root, name); }});
    return list;
}

TemplateRegistry::List FxTemplates::List() {
    return List(TableNames());
}
