// Laser: the beam's hits, its line and its material cycle.
#include "battle/traps/Laser/Laser.h"

#include <string>
#include <vector>

#include "battle/traps/Gun/GunFire.h"
#include "battle/traps/Laser/LaserGun.h"
#include "battle/traps/Laser/LaserMuzzle.h"
#include "battle/world/ControlEntity.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/GD/DamagableData.h"
#include "battle/world/Monster.h"
#include "data/tables/Skill.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlatformerBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/TimedCalls.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/Tweens.h"

namespace {

// The size of the monster's body box in world units: its movement body's, else the first box
// on its object (monsters without movement); zero without either.
glm::vec2 BodySize(const Monster& monster) {
    const ControlEntity* control = monster.control.Get();
    const Controller::MovementController* movement = control != nullptr ? control->movement.Get() : nullptr;
    if (const engine::PlatformerBody* body = movement != nullptr ? movement->Body() : nullptr)
        return {body->Width(), body->Height()};
    // The collider's size is local, so the object's scale is applied; the absolute value keeps a
    // mirrored object, with negative scale, from giving a negative size.
    if (const auto* box = monster.Owner()->GetComponent<engine::BoxCollider>()) {
        const glm::vec3 scale = monster.Owner()->Tf().LossyScale();
        return glm::abs(box->Size() * glm::vec2(scale.x, scale.y));
    }
    return glm::vec2(0.0f);
}

}  // namespace

void Laser::Init(const Data& record) {
    Skill::Init(record);
    _damagerPerSec = data.damage;
    // A target that isn't a Monster becomes null, and then the beam isn't updated and deals no
    // damage.
    _target = dynamic_cast<Monster*>(data.target.Get());
    const auto* gun = dynamic_cast<const LaserGun*>(data.owner.Get());
    // Without a LaserGun as owner there is no muzzle object, and MuzzlePoint falls back to the
    // laser's own position.
    trfFire = gun != nullptr ? gun->fireTrf.Get() : nullptr;
}

void Laser::Activate(glm::vec3 pos) {
    Skill::Activate(pos);
    // Cancelled first, so activating twice in a row can't leave two hit timers running.
    engine::TimedCalls::Cancel(*this, kHit);
    // The data check keeps the tick above 0; a repeating call needs it anyway.
    const float every = data.tick * tickSpeed;
    // The first hit has no delay. A tick of 0.5 with a tickSpeed of 0.5 then repeats every 0.25,
    // four hits a second.
    if (every > 0.0f) engine::TimedCalls::InvokeRepeating(*this, kHit, &Laser::Hit, 0.0f, every);
    // Two cycles at once would fade the same materials against each other.
    if (matChangeCo) StopRoutine(matChangeCo);
    matChangeCo = StartRoutine(ChangeMatCo());
    if (engine::LineRenderer* beam = line.Get()) {
        const glm::vec3 from = MuzzlePoint();
        beam->SetPositionCount(2);
        beam->SetPosition(0, from);
        // Both ends start at the muzzle, so the beam has no length until OnLateUpdate places its
        // far end, instead of showing the line of an earlier use.
        beam->SetPosition(1, from);
    }
    SetLineWidth();
    if (LaserMuzzle* glow = muzzle.Get()) glow->Activate();
}

void Laser::DeActivate() {
    engine::TimedCalls::Cancel(*this, kHit);
    if (matChangeCo) StopRoutine(matChangeCo);
    // The emptied handle keeps the next Activate from stopping a routine that is already over.
    matChangeCo = engine::Routine();
    if (LaserMuzzle* glow = muzzle.Get()) glow->DeActivate();
    // Stopping the routine only prevents new fades; those already started on the beam have to be
    // killed here.
    if (engine::LineRenderer* beam = line.Get()) engine::Tweens::Kill(beam);
    _target = nullptr;
    Skill::DeActivate();
}

void Laser::OnLateUpdate() {
    const Monster* aim = _target.Get();
    if (aim == nullptr) return;
    const glm::vec3 from = MuzzlePoint();
    const glm::vec3 to = GetTargetOutlineHitPos(*aim, from);
    if (engine::LineRenderer* beam = line.Get()) {
        // Both ends are set anew each time, so the beam follows the gun and the monster between
        // hits too.
        beam->SetPosition(0, from);
        beam->SetPosition(1, to);
    }
    if (LaserMuzzle* glow = muzzle.Get()) glow->Process(from, to);
}

void Laser::Hit() {
    Monster* aim = _target.Get();
    // A target that is no longer activating takes no damage, but the timer keeps running, so hits
    // resume once TargetChange gives a new one.
    if (aim == nullptr || !aim->IsActivating()) return;
    const float step = data.tick * tickSpeed;
    const Tables::SkillData* row = data.tbl();
    if (row != nullptr) GunFire::PlayFx(row->burstFx, GetTargetOutlineHitPos(*aim, MuzzlePoint()));
    // Damage per second times the interval: 40 a second at an interval of 0.25 makes 10 per hit,
    // so a shorter interval gives more, smaller hits with the same total.
    aim->TakeDamage(GD::DamagableData::New(_damagerPerSec * step, Owner(), GD::FxType::none,
                                           GD::DmgType::normal, GD::RangeType::melee, {}));
}

// Puts the beam's end near the monster's edge by moving from the body's centre towards `from`. The
// distance is a quarter of width plus height, the mean of the two half sizes: a body of 1 by 2
// gives 0.75. This treats the body as a circle, not as its exact box, and a body without a size
// gives the centre.
glm::vec3 Laser::GetTargetOutlineHitPos(const Monster& monster, glm::vec3 from) {
    const engine::Transform* body = monster.body();
    const glm::vec3 centre = body != nullptr ? body->Position() : monster.position();
    const glm::vec2 size = BodySize(monster);
    const glm::vec2 back(from.x - centre.x, from.y - centre.y);
    const float length = glm::length(back);
    // With the muzzle exactly on the centre there is no direction, and the division below would be
    // by zero.
    if (length <= 0.0f) return centre;
    const glm::vec2 moved = back / length * ((size.x + size.y) * 0.25f);
    return {centre.x + moved.x, centre.y + moved.y, centre.z};
}

void Laser::TargetChange(Monster* monster) {
    _target = monster;
    // The record's target is kept in step with _target, so code that reads either sees the same
    // monster.
    data.target = monster;
}

void Laser::OnMerge(const Data& record) {
    data = record;
    // Otherwise the width is set only in Activate, so a beam already running needs it applied
    // here.
    SetLineWidth();
}

Laser* Laser::Build(engine::Object& root) {
    auto* laser = root.AddComponent<Laser>();
    auto* beam = root.AddComponent<engine::LineRenderer>();
    beam->SetUseWorldSpace(true);
    beam->SetPositionCount(2);
    beam->SetColors(engine::Color::FromRgba8(255, 96, 228), engine::Color::FromRgba8(255, 190, 245));
    std::vector<engine::Material> materials;
    // Three materials, to match the cycle of three in ChangeMatCo, which addresses them by index.
    // They all start dim, and the first step of the cycle brightens the first one.
    for (const char* name : {"laser_core", "laser_glow", "laser_edge"})
        materials.push_back({name, engine::Color(1.0f, 1.0f, 1.0f, kDimAlpha)});
    beam->SetMaterials(std::move(materials));
    laser->line = beam;

    engine::Object* glowObject = engine::Object::Create("muzzle", &root);
    auto* glow = glowObject->AddComponent<LaserMuzzle>();
    static constexpr const char* kGlowNames[LaserMuzzle::kCount] = {"laser_muzzle_1", "laser_muzzle_2",
                                                                    "laser_muzzle_3"};
    // Each layer is larger and paler than the last: sizes 24, 32, 40 and green 120, 160, 200,
    // which still fits a byte. The renderers start disabled.
    for (size_t i = 0; i < LaserMuzzle::kCount; ++i) {
        engine::Object* layer = engine::Object::Create(kGlowNames[i], glowObject);
        auto* renderer = layer->AddComponent<engine::SpriteRenderer>();
        renderer->SetEnabled(false);
        engine::PlaceholderRecipe recipe;
        recipe.shape = engine::PlaceholderShape::Circle;
        recipe.size = glm::ivec2(24 + 8 * static_cast<int>(i));
        recipe.fill = engine::Color::FromRgba8(255, 120 + 40 * static_cast<uint8_t>(i), 235);
        recipe.outlineWidth = 0.0f;
        glow->sprites[i] = engine::Sprite::FromPlaceholder(kGlowNames[i], recipe);
        glow->renders[i] = renderer;
    }
    laser->muzzle = glow;
    return laser;
}

// An endless routine that moves the brightness from one material to the next: each step fades one
// to full alpha and the others to dim, then waits as long as the fade lasts. It never ends by
// itself, so Activate and DeActivate stop it through matChangeCo.
engine::Routine Laser::ChangeMatCo() {
    size_t index = 0;
    while (true) {
        // Fetched anew on each pass, as the renderer may be gone after the wait; the count is then
        // 0 and nothing is faded.
        engine::LineRenderer* beam = line.Get();
        const size_t count = beam != nullptr ? beam->Materials().size() : 0;
        for (size_t i = 0; i < count; ++i)
            engine::MaterialTweens::Alpha(*beam, i, i == index ? 1.0f : kDimAlpha, kMatStep);
        // The index runs 0, 1, 2, 0, ... whatever the number of materials, as the cycle is written.
        index = (index + 1) % 3;
        co_await engine::wait::Seconds(kMatStep);
    }
}

glm::vec3 Laser::MuzzlePoint() const {
    const engine::Object* fire = trfFire.Get();
    return fire != nullptr ? fire->Tf().Position() : position();
}

void Laser::SetLineWidth() {
    // The same width at both ends, so the beam doesn't taper.
    if (engine::LineRenderer* beam = line.Get()) beam->SetWidth(_width(), _width());
}
