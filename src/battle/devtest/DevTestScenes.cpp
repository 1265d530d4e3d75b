// DevTestScenes: the layout of each developer test scene.
#include "battle/devtest/DevTestScenes.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "battle/devtest/BeizerBox.h"
#include "battle/devtest/Bullet_Homming.h"
#include "battle/devtest/Bullet_Linear.h"
#include "battle/devtest/Bullet_Orbit.h"
#include "battle/devtest/Bullet_RigidBody.h"
#include "battle/devtest/Bullet_Rocket.h"
#include "battle/devtest/Bullet_Turning.h"
#include "battle/devtest/DevLook.h"
#include "battle/devtest/DevShuttle.h"
#include "battle/devtest/OnTirggerEnterCheckTest.h"
#include "battle/devtest/TestBulletGenerator.h"
#include "battle/devtest/TestLaser.h"
#include "battle/devtest/TestTriggerChecker.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlatformerBody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

namespace devtest {

namespace {

using engine::Color;
using engine::Object;

// Lays out the test scenes from one table that pairs each scene name with a builder function.
// Build creates a root and a camera, then hands the root to the matching builder, which fills it
// through the shared helpers above the builders. Names, Has and NameList draw on the same table,
// so a new scene needs only a builder and a table row. Everything a scene creates hangs below the
// root that Build returns.
constexpr float kCameraSize = 8.0f;     // half the visible height, world units
constexpr float kCameraDepth = -10.0f;  // in front of everything at depth 0
const Color kShot(1.0f, 0.8f, 0.2f);
const Color kTarget(0.9f, 0.25f, 0.25f);
const Color kProp(0.5f, 0.7f, 1.0f);

// The builders pass the root as the parent, so shots, targets and props are siblings and moving
// one does not carry another along.
Object* At(const char* name, Object* parent, glm::vec3 position) {
    Object* object = Object::Create(name, parent);
    object->Tf().SetPosition(position);
    return object;
}

// The target is only an outline without a collider; SensingZone adds one itself for its monster.
Object* Target(Object* root, glm::vec3 position) {
    Object* target = At("Target", root, position);
    DevLook::Box(target, kTarget, glm::vec2(0.6f));
    return target;
}

// A target walking between two points.
Object* MovingTarget(Object* root, glm::vec3 from, glm::vec3 to, float speed) {
    // Starting at `from` suits the shuttle, whose first leg heads for `to`, so the first crossing
    // covers the whole path.
    Object* target = Target(root, from);
    auto* shuttle = target->AddComponent<DevShuttle>();
    shuttle->from = from;
    shuttle->to = to;
    shuttle->speed = speed;
    return target;
}

// Returns the shot and not its arrow child, so a motion component added to the result moves the
// shot and the arrow goes with it.
Object* Shot(Object* root, glm::vec3 position) {
    Object* shot = At("Shot", root, position);
    DevLook::Arrow(shot, kShot, 0.6f);
    return shot;
}

// Adds only the collider. The outline is drawn separately, so a caller that wants both to agree
// must pass the same size to DevLook::Box.
engine::BoxCollider* Box(Object* object, glm::vec2 size, bool trigger) {
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
}

// A zone with a trigger at the origin and a monster walking through it and out again.
Object* SensingZone(Object* root) {
    Object* zone = At("Zone", root, glm::vec3(0.0f));
    Box(zone, glm::vec2(3.0f), true);
    DevLook::Box(zone, kProp, glm::vec2(3.0f));
    // With both boxes centred on their objects, they overlap while the monster's x is within 1.8
    // of the origin (1.5 + 0.3). At 3 units per second that is about 1.2 s of each 4 s crossing.
    Object* monster = MovingTarget(root, glm::vec3(-6.0f, 0.0f, 0.0f), glm::vec3(6.0f, 0.0f, 0.0f), 3.0f);
    monster->SetName("Monster");
    // TestTriggerChecker skips objects without this tag, so its list would stay empty without it.
    monster->SetTag(TestTriggerChecker::kMonsterTag);
    Box(monster, glm::vec2(0.6f), false);
    return zone;
}

void Homming(Object* root) {
    // AddComponent returns the new component, so `shot` here is the Bullet_Homming and not its
    // object.
    auto* shot = Shot(root, glm::vec3(0.0f, -6.0f, 0.0f))->AddComponent<Bullet_Homming>();
    shot->target = MovingTarget(root, glm::vec3(-4.0f, 5.0f, 0.0f), glm::vec3(4.0f, 5.0f, 0.0f), 2.0f);
}

void Linear(Object* root) {
    Object* object = At("Shot", root, glm::vec3(0.0f, -6.0f, 0.0f));
    auto* shot = object->AddComponent<Bullet_Linear>();
    // This builder does not use Shot because it needs the arrow object itself, which Shot does not
    // return.
    shot->renderTransform = DevLook::Arrow(object, kShot, 0.6f);
    shot->target = Target(root, glm::vec3(3.0f, 5.0f, 0.0f));
}

void Orbit(Object* root) {
    DevLook::Box(At("Centre", root, glm::vec3(0.0f)), kProp, glm::vec2(0.3f));
    // The shot starts on the orbit's right-hand side, kRadius from the origin. The centre mark is
    // only drawn; the shot is given no reference to it.
    Shot(root, glm::vec3(Bullet_Orbit::kRadius, 0.0f, 0.0f))->AddComponent<Bullet_Orbit>();
}

void RigidBody(Object* root) {
    Object* floor = At("Floor", root, glm::vec3(0.0f, -6.5f, 0.0f));
    // The floor's top is at -6.25 and the shot's box starts with its underside at -2.3, so an
    // unlaunched shot has 3.95 units to fall before it rests.
    Box(floor, glm::vec2(12.0f, 0.5f), false);
    DevLook::Box(floor, kProp, glm::vec2(12.0f, 0.5f));
    Object* shot = Shot(root, glm::vec3(0.0f, -2.0f, 0.0f));
    Box(shot, glm::vec2(0.6f), false);  // the arrow's size
    // The body goes on the same object as the collider and the ability, since the ability steers
    // the body it sits on.
    shot->AddComponent<engine::PlatformerBody>();
    auto* steer = shot->AddComponent<Bullet_RigidBody>();
    steer->target = MovingTarget(root, glm::vec3(-4.0f, 5.0f, 0.0f), glm::vec3(4.0f, 5.0f, 0.0f), 2.0f);
}

void Rocket(Object* root) {
    auto* rocket = Shot(root, glm::vec3(0.0f, -6.0f, 0.0f))->AddComponent<Bullet_Rocket>();
    // The target's height is 4 throughout, so the rise ends at y = 3, which is 9 units above the
    // start.
    rocket->target = MovingTarget(root, glm::vec3(-3.0f, 4.0f, 0.0f), glm::vec3(3.0f, 4.0f, 0.0f), 1.5f);
}

void Turning(Object* root) {
    // At the default rates the shot circles counter-clockwise to the left of its start, around a
    // centre near (-3.2, -2), which keeps it within the camera's height.
    Shot(root, glm::vec3(0.0f, -2.0f, 0.0f))->AddComponent<Bullet_Turning>();
}

void Beizer(Object* root) {
    Object* object = At("Box", root, glm::vec3(-4.0f, -5.0f, 0.0f));
    DevLook::Box(object, kShot, glm::vec2(0.5f));
    auto* box = object->AddComponent<BeizerBox>();
    box->target = Target(root, glm::vec3(4.0f, -5.0f, 0.0f));
    // The curve point pulls the path upwards without lying on it: a quadratic Bezier over these
    // three points passes through y = 0.5 at t = 0.5 (0.25 x -5 + 0.5 x 6 + 0.25 x -5).
    Object* bend = At("CurvePoint", root, glm::vec3(0.0f, 6.0f, 0.0f));
    DevLook::Box(bend, kProp, glm::vec2(0.3f));
    box->curvePoint = bend;
    // The path lies on its own object, so the box's outline keeps its own line.
    auto* path = At("Path", root, glm::vec3(0.0f))->AddComponent<engine::LineRenderer>();
    path->SetWidth(0.04f, 0.04f);
    path->SetColors(kProp, kTarget);
    box->line = path;
}

void Generator(Object* root) {
    // The generator stands alone: its routine is not started, as nothing in the game starts it.
    Object* object = At("Generator", root, glm::vec3(0.0f, -6.0f, 0.0f));
    DevLook::Box(object, kProp, glm::vec2(0.8f));
    object->AddComponent<TestBulletGenerator>();
}

void Laser(Object* root) {
    // The beam runs from the laser to a target moving to and fro; its end follows the target.
    Object* object = At("Laser", root, glm::vec3(0.0f, -6.0f, 0.0f));
    auto* laser = object->AddComponent<TestLaser>();
    auto* line = object->AddComponent<engine::LineRenderer>();
    line->SetWidth(0.08f, 0.08f);
    line->SetColors(kTarget, kShot);
    // World space is needed because TestLaser writes the target's world position into the line.
    line->SetUseWorldSpace(true);
    // The count is set before the point below, so that index 0 exists when it is written.
    line->SetPositionCount(2);
    // Set once here, as TestLaser moves only point 1; the beam's start would not follow if the
    // laser object moved.
    line->SetPosition(0, object->Tf().Position());
    laser->line = line;
    laser->target = MovingTarget(root, glm::vec3(-4.0f, 5.0f, 0.0f), glm::vec3(4.0f, 5.0f, 0.0f), 2.0f);
}

void TriggerChecker(Object* root) {
    // The probe goes on the zone itself, the object that carries the trigger collider.
    SensingZone(root)->AddComponent<TestTriggerChecker>();
}

void TriggerEnterCheck(Object* root) {
    SensingZone(root)->AddComponent<OnTirggerEnterCheckTest>();
}

using Builder = void (*)(Object*);
const std::vector<std::pair<std::string, Builder>>& Scenes() {
    // Built on the first call and kept for the program's life, so the returned reference and
    // iterators into it stay valid. The order here is the order that Names and NameList give.
    static const std::vector<std::pair<std::string, Builder>> scenes = {
        {"Bullet_Homming", Homming},
        {"Bullet_Linear", Linear},
        {"Bullet_Orbit", Orbit},
        {"Bullet_RigidBody", RigidBody},
        {"Bullet_Rocket", Rocket},
        {"Bullet_Turning", Turning},
        {"BeizerBox", Beizer},
        {"TestBulletGenerator", Generator},
        {"TestLaser", Laser},
        {"TestTriggerChecker", TriggerChecker},
        {"OnTirggerEnterCheckTest", TriggerEnterCheck},
    };
    return scenes;
}

}  // namespace

const std::vector<std::string>& DevTestScenes::Names() {
    // The lambda runs once, on the first call; later calls return the same list.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& [name, build] : Scenes())
            list.push_back(name);
        return list;
    }();
    return names;
}

bool DevTestScenes::Has(std::string_view name) {
    const auto& names = Names();
    // Compares the whole name, case included, without copying the view into a string.
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string DevTestScenes::NameList() {
    std::string list;
    for (const std::string& name : Names())
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

Object* DevTestScenes::Build(std::string_view name) {
    const auto& scenes = Scenes();
    const auto found =
        std::find_if(scenes.begin(), scenes.end(), [name](const auto& s) { return s.first == name; });
    // An unknown name returns before anything is created, so no partial scene is left behind.
    if (found == scenes.end()) return nullptr;
    Object* root = Object::Create(found->first);
    Object* camera = At("MainCamera", root, glm::vec3(0.0f, 0.0f, kCameraDepth));
    camera->SetTag("MainCamera");
    auto* view = camera->AddComponent<engine::Camera>();
    // A half height of 8 around y = 0 shows y from -8 to 8, which the builders' starting positions
    // stay within.
    view->SetOrthographicSize(kCameraSize);
    view->SetBackground(Color(0.08f, 0.08f, 0.12f));
    // The builder runs last and gets only the root, so it cannot reach the camera directly.
    found->second(root);
    return root;
}

}  // namespace devtest
