// TimeoutPoolManager: a keyed pool of scene objects that shrinks itself: once no object of a key was
// taken or returned for the key's timeout, one idle object of that key is destroyed per second.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/GameParam.h"
#include "foundation/Velmora/MonoSingletonWithCreateDontDestory.h"

namespace DevelopeCommon {

class TimeoutPoolManager : public Velmora::MonoSingletonWithCreateDontDestory<TimeoutPoolManager> {
public:
    using CreateFunc = std::function<engine::Object*(const std::string& key, const GameParam* param)>;

    // Seconds; the countdown a key gets when it is first used by Recycle without a PrePush.
    static constexpr float DEFAULT_LIFE_TIME = 2.0f;
    // Seconds of scaled game time between two ticks.
    static constexpr float INTERVAL_UPDATE_TIME = 1.0f;

    struct TimeoutInfo {
        TimeoutInfo(std::string key, float timeOut, float curTime)
            : Key(std::move(key)), TimeOut(timeOut), CurTime(curTime) {}
        void Reset() { CurTime = TimeOut; }
        std::string Key;
        float TimeOut;  // seconds
        float CurTime;  // seconds left
    };

    // Creates the key's queue on first use, stores the parameter once, then makes `size` idle objects.
    // The key's timeout (seconds) is the lifetime of its first push; later pushes restart it.
    void PrePush(const std::string& key, CreateFunc func, std::shared_ptr<GameParam> game_param, int size,
                 float lifetime);
    // The oldest idle object, returned as it is (inactive, under the manager); with none idle, a new
    // one made by the key's create function, activated under pop_parent. Null when neither is possible.
    engine::Object* Pop(const std::string& key, engine::Object* pop_parent = nullptr);
    // Hands an object back: queued, deactivated, under the manager; the key's countdown restarts.
    // An object already queued changes nothing.
    void Recycle(const std::string& key, engine::Object* object);
    bool IsPooled(const std::string& key) const { return _pools.contains(key); }

    // Idle objects of a key (destroyed ones included until they are taken out).
    size_t IdleCount(const std::string& key) const;
    const TimeoutInfo* FindTimeout(const std::string& key) const;
    int PoolCount() const { return _poolCount; }
    const std::vector<std::string>& DebugKeys() const { return _debugKeys; }

    void OnStart() override;

private:
    void ScheduleTick();
    void Tick();
    engine::Object* _Push(const std::string& key, const CreateFunc& func, float lifetime);
    void _PushProcess(const std::string& key, const CreateFunc& func, float lifetime, engine::Object* object);
    void _PopProcess(engine::Object* object, const std::string& key, engine::Object* pop_parent);
    void _TimeReset(const std::string& key);
    TimeoutInfo* FindInfo(const std::string& key);

    std::unordered_map<std::string, std::deque<engine::Ref<engine::Object>>> _pools;
    std::unordered_map<std::string, CreateFunc> _funcs;
    std::unordered_map<std::string, std::shared_ptr<GameParam>> _params;
    std::vector<TimeoutInfo> _timeoutInfos;  // in creation order
    int _poolCount = 0;
    std::vector<std::string> _debugKeys;
};

}  // namespace DevelopeCommon
