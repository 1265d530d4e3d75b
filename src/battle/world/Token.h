// Token: the experience token a dying monster drops: tossed up from the body, it falls and lies on
// a floor until the wave's end collects it. Pooled under "POOL_OBJ_Token"; registered with the
// stage by whoever activates it.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "battle/world/Unit.h"
#include "engine/core/Ref.h"

namespace engine {
class PlatformerBody;
}

class Token : public Unit, public Velmora::PoolingSystem::IPooler {
public:
    static constexpr const char* TEMPLATE = "Token";
    static constexpr float TOSS_UP = 10.0f;         // units per second, straight up
    static constexpr float TOSS_SIDE_MIN = 1.0f;    // units per second, either way
    static constexpr float TOSS_SIDE_MAX = 2.0f;

    engine::Ref<engine::PlatformerBody> controller;  // gravity and floors; takes the toss

    Token() { kind = Kind::token; }
    Token(const Token& other);

    // Finds the body on the object when the template did not set it.
    void OnCreate() override;

    void Init(const std::string& /*unitId*/) override {}
    bool IsFacingRight() const override { return true; }
    bool IsActivating() const override;

    // Moves to pos and tosses the token up and to a random side. The caller registers it.
    virtual void Activate(glm::vec3 pos);
    // Unregisters from the stage.
    virtual void DeActivate();
    // DeActivate, then back to "POOL_OBJ_Token"; a second call before the next Activate does nothing.
    void Recycle() override;

    // Screen point of a world position through the world camera of the UI canvas, y from the top;
    // (0, 0) when that camera is not there.
    static glm::vec2 WorldToGuiPoint(glm::vec3 position);

private:
    bool recycled_ = false;
};
