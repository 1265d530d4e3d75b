// TestBulletGenerator: the timed firing of prototype shots.
#include "battle/devtest/TestBulletGenerator.h"

#include <algorithm>

#include "battle/devtest/Bullet_Linear.h"
#include "battle/devtest/DevLook.h"
#include "engine/core/Object.h"

void TestBulletGenerator::StartGenerate() {
    StartRoutine(GenerateCo());
}

engine::Routine TestBulletGenerator::GenerateCo() {
    while (true) {
        co_await engine::wait::Seconds(interval);
        Fire();
    }
}

Bullet_Linear* TestBulletGenerator::Fire() {
    if (target.Get() == nullptr) return nullptr;
    engine::Object* object = engine::Object::Create("Bullet", Owner()->Parent());
    object->Tf().SetPosition(Tf().Position());
    engine::Object* look = devtest::DevLook::Arrow(object, engine::Color(1.0f, 0.8f, 0.2f, 1.0f), 0.3f);
    auto* shot = object->AddComponent<Bullet_Linear>();
    shot->target = target.Get();
    shot->renderTransform = look;
    shot->moveSpeed = shotSpeed;
    shot->launch.Launch();
    shots_.emplace_back(shot);
    ++fired;
    return shot;
}

void TestBulletGenerator::OnUpdate() {
    for (const engine::Ref<Bullet_Linear>& shot : shots_) {
        if (Bullet_Linear* live = shot.Get(); live != nullptr && live->arrived)
            engine::Object::Destroy(live->Owner());
    }
    std::erase_if(shots_, [](const engine::Ref<Bullet_Linear>& shot) { return shot.Get() == nullptr; });
}
