// GameParam: the record a time-limited object pool keeps per pool key and hands, with the key, to
// the factory that makes a new pooled object; GameParamLifeTime adds a lifetime.
#pragma once

#include <string>

class GameParam {
public:
    GameParam() = default;
    virtual ~GameParam() = default;

    std::string id;
};

class GameParamLifeTime : public GameParam {
public:
    GameParamLifeTime() = default;

    // Seconds.
    float LifeTime() const { return lifeTime_; }
    void SetLifeTime(float lifeTime) { lifeTime_ = lifeTime; }

private:
    float lifeTime_ = 0;
};
