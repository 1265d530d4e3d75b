// The game's registration lists.
#include "app/AppRegistry.h"

#include "app/AppTemplates.h"
#include "app/TemplateRegistry.h"
#include "app/cheat/CheatMan.h"
#include "app/cheat/CheatTemplates.h"
#include "app/effects/FxTemplates.h"
#include "app/pools/AppPools.h"
#include "battle/hud/HUDTemplates.h"
#include "battle/hud/card/CardTemplates.h"
#include "battle/hud/panel/PanelTemplates.h"
#include "battle/hud/pause/PauseTemplates.h"
#include "battle/hud/result/ResultTemplates.h"
#include "progression/reward/RewardTemplates.h"
#include "battle/hud/roulette/RouletteTemplates.h"
#include "battle/hud/wave/WaveHudTemplates.h"
#include "battle/hud/wavectl/WaveControlTemplates.h"
#include "battle/traps/Actor/ReaperMeteorTemplates.h"
#include "battle/traps/Actor/SniperBomberTemplates.h"
#include "battle/traps/Area/AreaTemplates.h"
#include "battle/traps/Blade/BladeTemplates.h"
#include "battle/traps/Elemental/ElementalTemplates.h"
#include "battle/traps/Cannon/CannonTemplates.h"
#include "battle/traps/Explosive/ExplosiveTemplates.h"
#include "battle/traps/Bullet/BulletFactory.h"
#include "battle/traps/Bullet/MonsterBulletTemplates.h"
#include "battle/traps/Gun/GunTemplates.h"
#include "battle/traps/Push/PushTemplates.h"
#include "battle/traps/Laser/LaserTemplates.h"
#include "battle/traps/MergeShot/MergeShotTemplates.h"
#include "battle/traps/Shooter/ShooterTemplates.h"
#include "battle/traps/Skill/SkillFactory.h"
#include "battle/traps/TrapFactory.h"
#include "battle/traps/Wall/WallTemplates.h"
#include "battle/world/BackgroundController.h"
#include "battle/world/Buff/BuffKinds.h"
#include "battle/world/Buff/BuffTemplates.h"
#include "battle/world/DropTemplates.h"
#include "battle/world/GuideTemplates.h"
#include "battle/world/Map/MapTemplates.h"
#include "battle/world/Map/TriggerTemplates.h"
#include "battle/world/MonsterFactory.h"
#include "battle/world/SkillUnit/SkillUnitTemplates.h"
#include "engine/core/Runtime.h"
#include "ui/UITemplates.h"
#include "ui/blind/BlindFocusTemplates.h"
#include "ui/dialog/DialogTemplates.h"
#include "ui/fader/UIFader.h"
#include "ui/gameloading/GameLoadingTemplates.h"
#include "ui/loading/LoadingTemplates.h"
#include "ui/notice/NoticeTemplates.h"
#include "ui/slot/UISlotFactory.h"

// The work falls into two halves. First the template lists go into the runtime's store, then the
// pools, factories and kinds are registered through calls that take no argument. An exception from
// the first half leaves the function at once, so none of the later registrations run after a name
// clash.
void AppRegistry::RegisterAll(engine::Runtime& runtime) {
    // This is a local copy of the list, extended by one template before it is handed over. The
    // fader has to be added here, ahead of the call below, because the table takes the list as it
    // stands at that moment.
    TemplateRegistry::List ui = UITemplates::List();
    ui.push_back(UIFader::Template());  // the fader lives across scenes, like the canvases
    // Each entry pairs a subsystem's label with its templates. The whole table is built before the
    // call is made, so every List() and Templates() function here has run before the first
    // template reaches the store; none of them may count on finding another list's templates
    // there. The "app" entry is an empty list at present and adds nothing, but it keeps the
    // shell's place for when it gets templates. A new subsystem joins by adding its pair here,
    // with names that no other list uses.
    TemplateRegistry::RegisterAll(runtime.TemplateStore(), {{"app", AppTemplates::List()},
                                                            {"ui", ui},
                                                            {"ui-loading", UI::LoadingTemplates::List()},
                                                            {"ui-blind", UI::BlindFocusTemplates::List()},
                                                            {"ui-notice", UI::NoticeTemplates::List()},
                                                            {"ui-dialog", UI::DialogTemplates::List()},
                                                            {"ui-gameloading", UI::GameLoadingTemplates::List()},
                                                            {"battle-map", MapTemplates::List()},
                                                            {"battle-background", BackgroundController::Templates()},
                                                            {"battle-monster", MonsterFactory::Templates()},
                                                            {"battle-drops", DropTemplates::List()},
                                                            {"battle-guides", GuideTemplates::List()},
                                                            {"battle-buff", BuffTemplates::List()},
                                                            {"battle-skill-units", SkillUnitTemplates::List()},
                                                            {"battle-triggers", TriggerTemplates::List()},
                                                            {"battle-hud", HUDTemplates::List()},
                                                            {"battle-card", CardTemplates::List()},
                                                            {"battle-trap", TrapFactory::Templates()},
                                                            {"battle-trap-area", AreaTemplates::List()},
                                                            {"battle-trap-wall", WallTemplates::List()},
                                                            {"battle-trap-blade", BladeTemplates::List()},
                                                            {"battle-trap-gun", GunTemplates::List()},
                                                            {"battle-trap-elemental", ElementalTemplates::List()},
                                                            {"battle-trap-push", PushTemplates::List()},
                                                            {"battle-trap-cannon", CannonTemplates::List()},
                                                            {"battle-trap-explosive", ExplosiveTemplates::List()},
                                                            {"battle-trap-laser", LaserTemplates::List()},
                                                            {"battle-trap-shooter", ShooterTemplates::List()},
                                                            {"battle-skill", SkillFactory::Templates()},
                                                            {"battle-fx", FxTemplates::List()},
                                                            {"battle-monster-bullet", MonsterBulletTemplates::List()},
                                                            {"battle-actor-sniper-bomber", SniperBomberTemplates::List()},
                                                            {"battle-actor-reaper-meteor", ReaperMeteorTemplates::List()},
                                                            {"battle-roulette", RouletteTemplates::List()},
                                                            {"battle-wave-controls", UI::WaveControlTemplates::List()},
                                                            {"battle-panel", UI::PanelTemplates::List()},
                                                            {"battle-pause", UI::PauseTemplates::List()},
                                                            {"battle-wave-hud", WaveHudTemplates::List()},
                                                            {"battle-hud-result", ResultTemplates::List()},
                                                            {"progression-reward", UI::RewardTemplates::List()},
                                                            {"app-cheat", UI::CheatTemplates::List()}});
    // These templates do not pass through the table above: the class writes to the store itself.
    // It therefore runs after the joint registration, and its names meet a store that is already
    // filled.
    MergeShotTemplates::Register(runtime.TemplateStore());
    // From here on the runtime is no longer passed along. The template store is filled first
    // because a GameFactory create function looks its template up by name and gives null when the
    // name is not registered; a pool that made its first object before that point would get
    // nothing.
    AppPools::Register();
    // The cheat templates went in with the "app-cheat" entry; a template list cannot carry links,
    // so they need this call of their own.
    CheatMan::InstallBootLinks();
    // MapTemplates appears twice on purpose: List() supplied its templates above, and BindPools()
    // is the second half. The same split holds for the drop, guide, trigger, HUD, card and wave
    // HUD templates below. Dropping one of the two calls leaves the other in place without any
    // compile error, so keep them in step when a subsystem is added or removed.
    MapTemplates::BindPools();
    UISlotFactory::Register();
    // MonsterFactory, TrapFactory and SkillFactory follow the same two-part pattern under other
    // names: Templates() in the table, Register() here.
    MonsterFactory::Register();
    // BulletFactory has no entry of its own in the table, and neither has UISlotFactory; for these
    // two, this list is the only place where they are registered.
    BulletFactory::Register();
    TrapFactory::Register();
    SkillFactory::Register();
    DropTemplates::BindPools();
    GuideTemplates::BindPools();
    TriggerTemplates::BindPools();
    // The buffs' templates came from the "battle-buff" entry; their kinds are registered
    // separately here, and unlike the subsystems around it this one has no BindPools call.
    Buff::RegisterKinds();
    HUDTemplates::BindPools();
    CardTemplates::BindPools();
    WaveHudTemplates::BindPools();
}
