// The scene's own image fader.
#include "ui/fader/FadeInOut.h"

#include <algorithm>

#include "app/GameScene.h"
#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/text/EnumNames.h"
#include "engine/ui/Image.h"

// Fades one image a step per frame and then, if a scene name was given, loads that scene. FadeIn
// and FadeOut start the same routine, FadeCR, and differ only in direction; FadeCR passes a
// non-empty name to LoadByName, which turns it into a scene index. Inst searches the loaded
// objects only when the stored reference no longer reads a live fader.
FadeInOut* FadeInOut::Inst() {
    if (FadeInOut* live = inst.Get()) return live;
    inst = engine::Object::FindFirstOfType<FadeInOut>();
    return inst.Get();
}

void FadeInOut::OnCreate() {
    fadeImage = GetComponent<engine::Image>();
}

void FadeInOut::FadeIn(float fadeTime, std::string sceneName) {
    StartRoutine(FadeCR(fadeTime, std::move(sceneName), true));
}

void FadeInOut::FadeOut(float fadeTime, std::string sceneName) {
    StartRoutine(FadeCR(fadeTime, std::move(sceneName), false));
}

engine::Routine FadeInOut::FadeCR(float fadeTime, std::string sceneName, bool fadeIn) {
    const float from = fadeIn ? 1.0f : 0.0f;
    const float to = fadeIn ? 0.0f : 1.0f;
    // The loop ends by reading the image's alpha, so without this a value left by an earlier fade
    // could end the new one on its first pass.
    if (engine::Image* image = fadeImage.Get()) image->SetColor(engine::Color(0.0f, 0.0f, 0.0f, from));
    float t = 0.0f;
    while (true) {
        engine::Image* image = fadeImage.Get();
        if (image == nullptr) co_return;
        const float alpha = image->Alpha();
        // Tests the alpha written by the previous pass. With fadeTime 2 and frames of 0.5 s, a
        // fade-in writes 0.75, 0.5, 0.25 and 0, and the fifth pass leaves the loop.
        if (fadeIn ? alpha <= 0.1f : alpha >= 0.99f) break;
        // A fade time of 0 (or less) is no fade: the end at once, and no division by zero.
        t = fadeTime > 0.0f ? t + engine::Time::Delta() / fadeTime : 1.0f;
        image->SetAlpha(from + (to - from) * std::clamp(t, 0.0f, 1.0f));
        co_await engine::wait::NextFrame();
    }
    if (!sceneName.empty()) LoadByName(sceneName);
}

void FadeInOut::LoadByName(const std::string& sceneName) {
    // The build's scenes are the game's scenes, registered at the index of their name.
    const std::optional<GameScene> scene = engine::TryParseEnum<GameScene>(sceneName);
    engine::SceneManager& scenes = engine::SceneManager::Get();
    if (!scene || *scene == GameScene::None || !scenes.IsRegistered(static_cast<int>(*scene))) {
        engine::Log::Error("FadeInOut: no scene named " + sceneName);
        return;
    }
    scenes.Load(static_cast<int>(*scene));
}
