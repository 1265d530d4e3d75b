// FadeInOut: a scene's own image fader that fades its image in or out on game time and then loads
// a scene by name. Kept for scenes that carry one; the scene changer uses UIFader instead.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
}

class FadeInOut : public engine::Component {
public:
    // The image of the fader's own object, found when it is created.
    engine::Ref<engine::Image> fadeImage;

    // The stored fader, else the first one in the loaded scenes.
    static FadeInOut* Inst();

    // From opaque black to clear over fadeTime seconds of game time, then the scene (if named).
    void FadeIn(float fadeTime, std::string sceneName = {});
    // From clear to opaque black, then the scene (if named).
    void FadeOut(float fadeTime, std::string sceneName = {});

    void OnCreate() override;

private:
    engine::Routine FadeCR(float fadeTime, std::string sceneName, bool fadeIn);
    static void LoadByName(const std::string& sceneName);

    static inline engine::Ref<FadeInOut> inst;
};
