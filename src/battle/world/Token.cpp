// Token: the tossed, lying and collected experience token.
#include "battle/world/Token.h"

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/UIWorldCamera.h"
#include "battle/world/StageMan.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/physics/PlatformerBody.h"
#include "foundation/Rands.h"

Token::Token(const Token& other)
    : Unit(other), Velmora::PoolingSystem::IPooler(other), controller(other.controller) {}

void Token::OnCreate() {
    Unit::OnCreate();
    if (!controller) controller = GetComponent<engine::PlatformerBody>();
}

bool Token::IsActivating() const {
    return IsActiveAndEnabled();
}

void Token::Activate(glm::vec3 pos) {
    recycled_ = false;
    SetPosition(pos);
    if (engine::PlatformerBody* body = controller.Get()) {
        // Two draws, the direction first: inside one expression their order would be the compiler's.
        const float direction = static_cast<float>(Rands::GetRandDirX());
        const float side = direction * Rands::Range(TOSS_SIDE_MIN, TOSS_SIDE_MAX);
        body->SetForce(glm::vec2(side, TOSS_UP));
    }
}

void Token::DeActivate() {
    if (StageMan* stageMan = StageMan::In()) stageMan->RemoveUnit(this);
}

void Token::Recycle() {
    // The wave's collection and the stage's end may both reach a token: it goes back once.
    if (recycled_) return;
    recycled_ = true;
    DeActivate();
    if (engine::PlatformerBody* body = controller.Get()) body->SetForce(glm::vec2(0.0f));
    if (auto* pools = Velmora::PoolingSystem::PoolMan::In()) pools->Put<Token>(PoolFactory::POOL_OBJ_Token, this);
}

glm::vec2 Token::WorldToGuiPoint(glm::vec3 position) {
    const engine::Camera* camera = UIWorldCamera::cam();
    if (camera == nullptr) return glm::vec2(0.0f);
    const glm::vec3 screen = camera->WorldToScreenPoint(position);
    return glm::vec2(screen.x, static_cast<float>(engine::Screen::Current().Height()) - screen.y);
}
