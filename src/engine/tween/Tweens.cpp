// Controls over sets of tweens, through the current runtime's tween manager.
#include "engine/tween/Tweens.h"

#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

using detail::TweenCore;
using detail::TweenManager;

// Routes each control through one pattern: look up the current runtime's manager, select the
// matching tweens, apply one manager call to each and count those it reports as acted on. A key is
// compared with a tween's target address and an id with its id; when neither is given, every tween
// matches. Controls and queries use Find, so they return zero on a runtime without a manager
// instead of making one. Only the setters of defaults use Get, because the value needs a manager
// to live in.
std::function<bool(const TweenCore&)> Matcher(const void* key, const TweenId* id) {
    // The id is captured by pointer, so the matcher must not outlive the caller's TweenId; it is
    // used here only as an argument of Select.
    if (id) return [id](const TweenCore& core) { return core.id == *id; };
    if (key) return [key](const TweenCore& core) { return core.target == key; };
    return [](const TweenCore&) { return true; };
}

int KillMatching(const void* key, const TweenId* id, bool complete) {
    TweenManager* manager = TweenManager::Find();
    if (!manager) return 0;
    int count = 0;
    // Select returns its own vector of shared pointers, so callbacks run by Kill may start or end
    // tweens without disturbing this loop. Tweens started that way are not in the list and
    // survive.
    for (const auto& core : manager->Select(Matcher(key, id))) {
        if (manager->Kill(*core, complete)) ++count;
    }
    return count;
}

}  // namespace

int Tweens::KillKey(const void* key, bool complete) {
    // A null key has to stop here: with no id either, Matcher would accept every tween and this
    // would become KillAll.
    return key ? KillMatching(key, nullptr, complete) : 0;
}

int Tweens::KillId(const TweenId& id, bool complete) {
    return id.Empty() ? 0 : KillMatching(nullptr, &id, complete);
}

int Tweens::KillAll(bool complete) {
    return KillMatching(nullptr, nullptr, complete);
}

int Tweens::Control(const void* key, const TweenId* id, Action action, bool withCallbacks) {
    TweenManager* manager = TweenManager::Find();
    if (!manager) return 0;
    // A null id pointer means that no id was given, as from the *All controls, while a pointer to
    // an empty id selects nothing.
    if (!key && id && id->Empty()) return 0;
    int count = 0;
    for (const auto& core : manager->Select(Matcher(key, id))) {
        bool done = false;
        switch (action) {
            case Action::Complete:
                done = manager->Complete(*core, withCallbacks);
                break;
            case Action::Pause:
                done = manager->Pause(*core);
                break;
            case Action::Play:
                done = manager->Play(*core);
                break;
            case Action::Restart:
                done = manager->Restart(*core);
                break;
            case Action::Rewind:
                done = manager->Rewind(*core);
                break;
        }
        // Of three selected tweens, one for which the manager returns false leaves a result of 2.
        if (done) ++count;
    }
    return count;
}

int Tweens::CompleteId(const TweenId& id, bool withCallbacks) {
    return Control(nullptr, &id, Action::Complete, withCallbacks);
}
int Tweens::CompleteAll(bool withCallbacks) {
    return Control(nullptr, nullptr, Action::Complete, withCallbacks);
}
// Control reads the callbacks flag only for Complete, so the false passed here and by the controls
// below has no effect.
int Tweens::PauseId(const TweenId& id) {
    return Control(nullptr, &id, Action::Pause, false);
}
int Tweens::PlayId(const TweenId& id) {
    return Control(nullptr, &id, Action::Play, false);
}
int Tweens::RestartId(const TweenId& id) {
    return Control(nullptr, &id, Action::Restart, false);
}
int Tweens::RewindId(const TweenId& id) {
    return Control(nullptr, &id, Action::Rewind, false);
}
int Tweens::PauseAll() {
    return Control(nullptr, nullptr, Action::Pause, false);
}
int Tweens::PlayAll() {
    return Control(nullptr, nullptr, Action::Play, false);
}
int Tweens::RestartAll() {
    return Control(nullptr, nullptr, Action::Restart, false);
}
int Tweens::RewindAll() {
    return Control(nullptr, nullptr, Action::Rewind, false);
}

int Tweens::CountKey(const void* key, const TweenId* id) {
    TweenManager* manager = TweenManager::Find();
    if (!manager || (!key && !id)) return 0;
    if (id && id->Empty()) return 0;
    int count = 0;
    for (const auto& core : manager->Select(Matcher(key, id))) {
        // Paused tweens and those whose target is gone don't count: a target with one playing and
        // one paused tween gives 1.
        if (core->playing && !core->TargetGone()) ++count;
    }
    return count;
}

bool Tweens::IsTweeningId(const TweenId& id) {
    return CountKey(nullptr, &id) > 0;
}

size_t Tweens::Count() {
    TweenManager* manager = TweenManager::Find();
    return manager ? manager->Count() : 0;
}

void Tweens::Reset() {
    if (TweenManager* manager = TweenManager::Find()) manager->Reset();
}

void Tweens::SetCapacity(int, int) {}

Ease Tweens::DefaultEase() {
    TweenManager* manager = TweenManager::Find();
    // The fallback equals what a new manager starts with, so reading the default needs no manager.
    return manager ? manager->defaultEase : kDefaultEase;
}

void Tweens::SetDefaultEase(Ease ease) {
    // Get makes the manager if needed, so a default set before the first tween is kept for it;
    // Reset discards it.
    TweenManager::Get().defaultEase = ease;
}

void Tweens::SetDefaultAutoKill(bool autoKill) {
    TweenManager::Get().defaultAutoKill = autoKill;
}

}  // namespace engine
