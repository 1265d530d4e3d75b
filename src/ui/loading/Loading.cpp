// The wait overlay: its shared waits, their time limits and the back-key lock they hold together.
#include "ui/loading/Loading.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/routine/TimedCalls.h"
#include "foundation/LogEx.h"
#include "ui/AndroidBack.h"
#include "ui/UIGame.h"

namespace UI {

namespace {

std::string TimerName(uint64_t id) {
    return "LoadingClose#" + std::to_string(id);
}

void EndWait(const std::shared_ptr<Loading::Param>& param) {
    if (!param) return;
    // Copied first: the callback may show the overlay again, and returning the parameter clears it.
    const engine::Delegate<void()> onHide = param->onHide;
    UIObject::DelParam(param);
    if (onHide) onHide();
}

}  // namespace

engine::Ref<Loading>& Loading::instance() {
    static engine::Ref<Loading> open;
    return open;
}

Loading* Loading::In() {
    return instance().Get();
}

std::shared_ptr<Loading::Param> Loading::Set(float maxDuration, engine::Delegate<void()> onHide) {
    std::shared_ptr<Param> param = NewParam<Param>();
    param->maxDuration = maxDuration;
    param->onHide = std::move(onHide);
    return param;
}

Loading* Loading::Show(float maxDuration, engine::Delegate<void()> onHide) {
    return Set(maxDuration, std::move(onHide))->Open();
}

Loading* Loading::ShowRealTime(float maxDuration) {
    std::shared_ptr<Param> param = Set(maxDuration);
    param->realTime = true;
    return param->Open();
}

Loading* Loading::Param::Open() {
    std::shared_ptr<Param> self = weak_from_this().lock();
    if (!self) {
        LogEx::E(Log::UI, "Loading.Param.Open: the parameter must come from Loading.Set");
        return nullptr;
    }
    Loading* open = In();
    if (open != nullptr && open->IsOpened() && !open->closingInProgress) {
        open->AddRequest(std::move(self));
        return open;
    }
    Loading* opened = UIObject::OpenWith<Loading>(UIID::Loading, self, UIGame::In());
    instance() = opened;
    return opened;
}

void Loading::Hide() {
    Loading* open = In();
    if (open == nullptr) {
        LogEx::W(Log::to, kHideWithoutShow);
        return;
    }
    if (!open->IsOpened() || open->closingInProgress || open->requests.empty()) {
        // Closed by its own time limit or by a close-all: nothing left to hide.
        instance() = nullptr;
        return;
    }
    // Forgotten before the last wait ends, so an onHide that shows the overlay again keeps its own.
    if (open->requests.size() == 1) instance() = nullptr;
    open->ReleaseOne();
}

void Loading::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    // Each wait's parameter goes back to its pool when that wait ends, not when the overlay closes.
    UIObject::param = nullptr;
    AndroidBack::SetLock(true);
    lockTaken = true;
    AddRequest(std::dynamic_pointer_cast<Param>(openParam));
}

void Loading::AddRequest(std::shared_ptr<Param> request) {
    const uint64_t id = ++nextRequestId;
    const float limit = request ? request->maxDuration : 0.0f;
    const bool realTime = request && request->realTime;
    requests.push_back({std::move(request), id});
    if (limit > 0.0f) {
        engine::TimedCalls::Invoke(*this, TimerName(id), limit, [this, id] { Release(id); }, realTime);
    }
}

void Loading::ReleaseOne() {
    if (requests.empty()) return;
    // A wait with a time limit ends by itself; one without can only end here.
    auto untimed = std::find_if(requests.rbegin(), requests.rend(), [](const Request& each) {
        return !each.param || each.param->maxDuration <= 0.0f;
    });
    Release(untimed != requests.rend() ? untimed->id : requests.back().id);
}

void Loading::Release(uint64_t id) {
    auto found =
        std::find_if(requests.begin(), requests.end(), [id](const Request& each) { return each.id == id; });
    if (found == requests.end()) return;
    if (requests.size() == 1) {
        Close();
        return;
    }
    engine::TimedCalls::Cancel(*this, TimerName(id));
    const std::shared_ptr<Param> ended = std::move(found->param);
    requests.erase(found);
    EndWait(ended);
}

void Loading::OnClose() {
    engine::TimedCalls::CancelAll(*this);
    std::vector<Request> ended = std::move(requests);
    requests.clear();
    for (const Request& each : ended)
        EndWait(each.param);
    if (lockTaken) {
        lockTaken = false;
        AndroidBack::SetLock(false);
    }
    UIObject::OnClose();
}

}  // namespace UI
