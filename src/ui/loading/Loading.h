// UI::Loading: the wait overlay that scene starts, the store, ads, cloud saves, game services and
// matching show while they wait for an answer. Overlapping waits share one overlay: it stays until
// every wait that asked for it has ended (by Hide or by its own time limit), and holds the back key
// locked exactly that long.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "ui/UIObject.h"

namespace UI {

class Loading : public UIObject {
public:
    // One wait: how long it may keep the overlay and what to run when it ends.
    class Param : public UIObject::IParam, public std::enable_shared_from_this<Param> {
    public:
        // Seconds of game time after which this wait ends by itself; 0 or less waits for Hide.
        float maxDuration = 0.0f;
        // The limit counts real seconds instead (waits for outside answers that must end even while
        // the game is paused at time scale 0).
        bool realTime = false;
        // Runs once when this wait ends, however it ends (Hide, its time limit, a close-all).
        engine::Delegate<void()> onHide;

        int32_t PoolAmount() const override { return 1; }
        void Clear() override {
            onHide = nullptr;
            realTime = false;
        }
        // Adds this wait to the open overlay, or opens the overlay on "UIGame" for it. Returns the
        // overlay (also In()), or null when nothing could open.
        Loading* Open();
    };

    // Logged by Hide when no overlay was ever shown (or it was already hidden).
    static constexpr const char* kHideWithoutShow = "연적없는 로딩인데 닫으려고함";

    // The animated graphic of the template.
    engine::Ref<engine::Object> graphic;

    // The overlay opened by the last Show; null after Hide, or once its object is gone.
    static Loading* In();
    static Loading* Show(float maxDuration, engine::Delegate<void()> onHide = nullptr);
    // Show with a limit in real seconds.
    static Loading* ShowRealTime(float maxDuration);
    static std::shared_ptr<Param> Set(float maxDuration, engine::Delegate<void()> onHide = nullptr);
    // Ends one wait: the newest one without a time limit, else the newest one. The overlay closes
    // with the last wait. Without an overlay: the warning above and nothing else.
    static void Hide();

    // The waits still holding the overlay, oldest first.
    int32_t requestCount() const { return static_cast<int32_t>(requests.size()); }
    // The newest wait, or null.
    std::shared_ptr<Param> param() const { return requests.empty() ? nullptr : requests.back().param; }

    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;

private:
    struct Request {
        std::shared_ptr<Param> param;
        uint64_t id = 0;
    };

    void AddRequest(std::shared_ptr<Param> request);
    // Ends one wait early; the last one closes the overlay instead.
    void Release(uint64_t id);
    void ReleaseOne();
    static engine::Ref<Loading>& instance();

    std::vector<Request> requests;
    uint64_t nextRequestId = 0;
    bool lockTaken = false;
};

}  // namespace UI
