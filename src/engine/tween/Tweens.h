// Tweens: controls over the running tweens by target, by id or all at once, and the settings every
// new tween starts from.
//
// A target is what a tween was made for (a transform, an image, a skeleton) or any address given to
// SetTarget, so tweens of things that are no scene object (a music volume, a camera size) are found
// the same way. Nested tweens are controlled through their sequence. Every control is safe inside a
// tween callback, also on the tween whose callback runs: a kill that completes runs each completion
// exactly once, synchronously, and tweens started by those completions live on.
// Each control returns the number of tweens it acted on.
#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"

namespace engine {

class Tweens {
public:
    // Kill: ends the tweens; with complete they first jump to their end values and run onComplete.
    template <class T>
    static int Kill(const T* target, bool complete = false) {
        return KillKey(Key(target), complete);
    }
    static int KillId(const TweenId& id, bool complete = false);
    static int KillAll(bool complete = false);

    // Complete: jumps to the end values, running onComplete only when asked; auto-kill tweens end.
    template <class T>
    static int Complete(const T* target, bool withCallbacks = false) {
        return Control(Key(target), nullptr, Action::Complete, withCallbacks);
    }
    static int CompleteId(const TweenId& id, bool withCallbacks = false);
    static int CompleteAll(bool withCallbacks = false);

    template <class T>
    static int Pause(const T* target) {
        return Control(Key(target), nullptr, Action::Pause, false);
    }
    template <class T>
    static int Play(const T* target) {
        return Control(Key(target), nullptr, Action::Play, false);
    }
    template <class T>
    static int Restart(const T* target) {
        return Control(Key(target), nullptr, Action::Restart, false);
    }
    template <class T>
    static int Rewind(const T* target) {
        return Control(Key(target), nullptr, Action::Rewind, false);
    }
    static int PauseId(const TweenId& id);
    static int PlayId(const TweenId& id);
    static int RestartId(const TweenId& id);
    static int RewindId(const TweenId& id);
    static int PauseAll();
    static int PlayAll();
    static int RestartAll();
    static int RewindAll();

    // Whether a live tween of the target (or id) is playing.
    template <class T>
    static bool IsTweening(const T* target) {
        return CountKey(Key(target), nullptr) > 0;
    }
    static bool IsTweeningId(const TweenId& id);
    // Live top-level tweens and sequences, playing or paused.
    static size_t Count();

    // Kills every tween without any callback and restores the default settings.
    static void Reset();
    // Room for so many tweens and sequences; kept for the callers that ask, it changes nothing.
    static void SetCapacity(int tweens, int sequences);

    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);
    static void SetDefaultAutoKill(bool autoKill);

private:
    enum class Action { Complete, Pause, Play, Restart, Rewind };

    template <class T>
    static const void* Key(const T* target) {
        static_assert(!std::is_same_v<std::remove_cv_t<T>, char>,
                      "a text is an id: use the *Id controls (KillId, CompleteId, ...)");
        return detail::TweenKey(target);
    }
    static int KillKey(const void* key, bool complete);
    static int Control(const void* key, const TweenId* id, Action action, bool withCallbacks);
    static int CountKey(const void* key, const TweenId* id);
};

}  // namespace engine
