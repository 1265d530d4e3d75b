// TrapAudioController: the trap row's action and destroy sounds.
#include "battle/traps/TrapAudioController.h"

#include "app/sound/SoundMan.h"
#include "battle/traps/Trap.h"

// Looks up a trap's sounds in its current row and sends them through PlaySfx to the sound manager,
// staying silent when the row, the id or the manager is missing.
void TrapAudioController::Play(const std::string& soundId) {
    if (soundId.empty()) return;
    if (SoundMan* sound = SoundMan::In()) sound->PlaySfx(soundId, 0, false);
}

void TrapAudioController::PlayTransitionSfx(TrapAI::State oldState, TrapAI::State curState) {
    // A forced transition from attack to attack stops here, so restarting the state does not
    // repeat the sound.
    if (curState != TrapAI::State::attack || oldState == curState) return;
    const Trap* owner = trap_.Get();
    const Tables::Trap::Data* row = owner != nullptr ? owner->data.tblTrap() : nullptr;
    if (row != nullptr) PlaySfx(row->sfxAction);
}

void TrapAudioController::PlayDestroySfx() {
    const Trap* owner = trap_.Get();
    const Tables::Trap::Data* row = owner != nullptr ? owner->data.tblTrap() : nullptr;
    if (row != nullptr) PlaySfx(row->sfxDestroy);
}
