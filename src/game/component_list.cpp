/*
 * Fills the registry that ties a text name to a component type, so that content naming a component
 * gets the C++ class beside it. registerComponents adds the engine's types and then the game's in
 * one straight run, with no conditions and no result. The quoted text belongs to the content, and
 * on several lines it differs from the class in spelling or letter case, so renaming a class must
 * leave the text alone. A new component needs its header among the includes and one add line in
 * the group it belongs to.
 */
#include "game/component_list.h"

#include "bosses/bee_scene_rule.h"
#include "bosses/boss_bee_behavior.h"
#include "bosses/boss_behavior.h"
#include "bosses/boss_cell_behavior.h"
#include "bosses/boss_droid_behavior.h"
#include "bosses/boss_mutant_behavior.h"
#include "bosses/boss_spike.h"
#include "bosses/boss_trigger.h"
#include "bosses/boss_variables.h"
#include "bosses/droid_scene_rules.h"
#include "bosses/final_boss_rule.h"
#include "bosses/prompt_zone.h"
#include "enemies/arrow_left.h"
#include "enemies/arrow_shoot.h"
#include "enemies/bat_behavior.h"
#include "enemies/block_spike_behavior.h"
#include "enemies/cloud_platform.h"
#include "enemies/deploy_random_enemy.h"
#include "enemies/drifting_cell_behavior.h"
#include "enemies/explode.h"
#include "enemies/explosion.h"
#include "enemies/fake_explosion.h"
#include "enemies/frog_behavior.h"
#include "enemies/laser_behavior.h"
#include "enemies/plasma_behavior.h"
#include "enemies/rock_block.h"
#include "enemies/rock_fall.h"
#include "enemies/rolling_stone_behaviour.h"
#include "enemies/scorpion_behaviour.h"
#include "enemies/scorpion_death_behavior.h"
#include "enemies/spike_reveal.h"
#include "enemies/spore_behavior.h"
#include "enemies/stone_fall.h"
#include "enemies/worm_behavior.h"
#include "enemies/worm_variables.h"
#include "hero/body_parts.h"
#include "hero/destroy_restart.h"
#include "hero/dont_destroy.h"
#include "hero/game_sounds.h"
#include "hero/hero_abilities.h"
#include "hero/hero_variables.h"
#include "hero/instant_save_behavior.h"
#include "hero/life_meter.h"
#include "hero/load_saved_game.h"
#include "hero/mobile_saving.h"
#include "hero/player_explode.h"
#include "hero/player_sounds.h"
#include "hero/restart_from_last_saved.h"
#include "hero/restart_game.h"
#include "hero/save_game.h"
#include "hero/save_game_behavior.h"
#include "pickups/chest_form.h"
#include "pickups/count_explored.h"
#include "pickups/disappear.h"
#include "pickups/map_room_marker.h"
#include "pickups/map_script_behavior.h"
#include "pickups/mobile_sign_trigger.h"
#include "pickups/show_hide_map.h"
#include "pickups/sign_script.h"
#include "pickups/station_form.h"
#include "player/collision_state.h"
#include "player/dust_effect.h"
#include "player/face_direction.h"
#include "player/fire_projectile.h"
#include "player/gun_activator.h"
#include "player/input_manager.h"
#include "player/input_state.h"
#include "player/jump.h"
#include "player/knife_behaviour.h"
#include "player/mobile_input.h"
#include "player/player_manager.h"
#include "player/push_behaviour.h"
#include "player/stick_wall.h"
#include "player/walk.h"
#include "player/wall_jump.h"
#include "player/wall_slide.h"
#include "presentation/anim_starfield.h"
#include "presentation/background_trick.h"
#include "presentation/cutscene_manager.h"
#include "presentation/float_effect.h"
#include "presentation/landscape_mover.h"
#include "presentation/menu_navigation.h"
#include "presentation/options_behavior.h"
#include "presentation/pause_menu.h"
#include "presentation/player_options.h"
#include "presentation/proceed_to_main.h"
#include "presentation/random_sprite.h"
#include "presentation/start_game.h"
#include "presentation/stream_video.h"
#include "presentation/switch_sprites.h"
#include "presentation/typing_dialog.h"
#include "portal/send_progress_to_zorbitane.h"
#include "portal/tovarine.h"
#include "portal/zorbitane_api.h"
#include "rooms/block_trigger.h"
#include "rooms/camera_follow.h"
#include "rooms/camera_reposition.h"
#include "rooms/camera_size.h"
#include "rooms/deploy_behaviour.h"
#include "rooms/detach_behavior.h"
#include "rooms/door_behavior.h"
#include "rooms/door_changer.h"
#include "rooms/door_close.h"
#include "rooms/elevator_behavior.h"
#include "rooms/fade_in.h"
#include "rooms/fade_out.h"
#include "rooms/fading.h"
#include "rooms/invoke.h"
#include "rooms/level_changer.h"
#include "rooms/level_details.h"
#include "rooms/local_fade_effect.h"
#include "rooms/logo_transition.h"
#include "rooms/mobile_door_trigger.h"
#include "rooms/next_scene_behavior.h"
#include "rooms/pixel_perfect_camera.h"
#include "rooms/proceed_to_level.h"
#include "rooms/scene_ruler.h"
#include "rooms/scene_trigger.h"
#include "rooms/secret_wall_behavior.h"
#include "rooms/switch_behavior.h"

namespace game {

// The one list of component types. Engine types first, then the game's by subsystem; keep each
// group's lines together under its heading.
void registerComponents(engine::Registry& registry) {
  // Engine and game types go into the same registry, so a name chosen below should not repeat an
  // engine one.
  engine::registerPlatformComponents(registry);
  // -- player control --
  registry.add<InputState>("InputState");
  registry.add<InputManager>("InputManager");
  registry.add<CollisionState>("CollisionState");
  registry.add<Walk>("Walk");
  registry.add<FaceDirection>("FaceDirection");
  registry.add<PushBehaviour>("PushBehaviour");
  registry.add<Jump>("Jump");
  registry.add<StickWall>("StickWall");
  registry.add<WallSlide>("WallSlide");
  registry.add<WallJump>("WallJump");
  registry.add<FireProjectile>("FireProjectile");
  registry.add<KnifeBehaviour>("KnifeBehaviour");
  registry.add<GunActivator>("GunActivator");
  registry.add<PlayerManager>("PlayerManager");
  registry.add<DustEffect>("DustEffect");
  registry.add<MobileInput>("MobileInput");
  // -- hero state and progress --
  registry.add<HeroVariables>("HeroVariables");
  // The text "HeroAbilityes" yields HeroAbilities, from hero_abilities.h. The class HeroAbilityes
  // is a separate type despite the matching text, so changing that class does not change what this
  // name gives.
  registry.add<HeroAbilities>("HeroAbilityes");
  // Has no fields to fill in: its whole effect is the awake call that marks the object persistent,
  // so placing the name on an object is enough.
  registry.add<DontDestroy>("DontDestroy");
  registry.add<PlayerSounds>("PlayerSounds");
  // Copies the effects switch from "HeroVariables" once, in start. If that object is not found by
  // then, fxActive keeps the value it already had.
  registry.add<GameSounds>("GameSounds");
  registry.add<PlayerExplode>("PlayerExplode");
  // Only the component is listed; the burst itself is the free function throwBodyParts, which
  // needs no entry here.
  registry.add<BodyParts>("BodyParts");
  // Changing "LiveMeter" to match the class would leave content that uses the present name without
  // a type.
  registry.add<LifeMeter>("LiveMeter");
  registry.add<RestartGame>("RestartGame");
  // Begins with a small letter, unlike the class; keep the case, since the text is data and not an
  // identifier.
  registry.add<RestartFromLastSaved>("restartFromLastSaved");
  // Holds the single flag savedGame and no behaviour; the entry lets a scene carry that value.
  registry.add<DestroyRestart>("DestroyRestart");
  registry.add<SaveGameBehavior>("SaveGameBehavior");
  registry.add<MobileSaving>("MobileSaving");
  registry.add<SaveGame>("SaveGame");
  registry.add<InstantSaveBehavior>("InstantSaveBehavior");
  // The name ends in "Gane". The compiler does not compare the string with the type beside it, so
  // a slip in either goes unnoticed until content asks for the name.
  registry.add<LoadSavedGame>("LoadSavedGane");
  // -- rooms, transitions and camera --
  registry.add<LevelDetails>("LevelDetails");
  registry.add<LevelChanger>("LevelChanger");
  registry.add<DeployBehaviour>("DeployBehaviour");
  registry.add<SceneTrigger>("SceneTrigger");
  // Shortened as well as lower-cased, so a search for "ProceedToLevel" does not find content that
  // uses this name.
  registry.add<ProceedToLevel>("proceedToLvl");
  registry.add<NextSceneBehavior>("NextSceneBehavior");
  registry.add<Invoke>("Invoke");
  registry.add<Fading>("Fading");
  registry.add<LocalFadeEffect>("LocalFadeEffect");
  registry.add<FadeIn>("FadeIn");
  registry.add<FadeOut>("FadeOut");
  registry.add<LogoTransition>("LogoTransition");
  registry.add<CameraFollow>("CameraFollow");
  registry.add<PixelPerfectCamera>("PixelPerfectCamera");
  // "CameraSize" is also the name of a scene object in known_objects.h. That one is found by
  // object name, this one names a type, and changing either leaves the other as it is.
  registry.add<CameraSize>("CameraSize");
  // None of the headers above is named after this type; it arrives through one of them, so check
  // what a header declares before dropping its include.
  registry.add<GetCameraSize>("GetCameraSize");
  registry.add<CameraReposition>("CameraReposition");
  // Double "l" in the text, single in the class.
  registry.add<SceneRuler>("SceneRuller");
  registry.add<DoorBehavior>("DoorBehavior");
  registry.add<DoorChanger>("DoorChanger");
  registry.add<DoorClose>("DoorClose");
  registry.add<MobileDoorTrigger>("mobileDoorTrigger");
  registry.add<ElevatorBehavior>("ElevatorBehavior");
  // "Detouch" in the text, "Detach" in the class and its header.
  registry.add<DetachBehavior>("DetouchBehavior");
  registry.add<SwitchBehavior>("switchBehavior");
  registry.add<BlockTrigger>("BlockTrigger");
  registry.add<SecretWallBehavior>("SecretWallBehavior");
  // -- pickups, map and signs --
  registry.add<FoundDoubleJump>("FoundDoubleJump");
  registry.add<FoundKnife>("FoundKnife");
  registry.add<FoundMap>("FoundMap");
  registry.add<FoundWallSlide>("FoundWallSlide");
  // The pickup is spelt "Live" but its station further down "Life": "FoundFirstExtraLive" against
  // "FoundFirstExtraLifeStation". One name cannot be formed from the other by adding "Station".
  registry.add<FoundFirstExtraLife>("FoundFirstExtraLive");
  registry.add<FoundSecondExtraLife>("FoundSecondExtraLive");
  // Breaks the pattern too: "FoundDoubleJump" plus "Station" does not give this text, which has
  // "Doublw".
  registry.add<FoundDoubleJumpStation>("FoundDoublwJumpStation");
  registry.add<FoundWeapon>("FoundWeapon");
  registry.add<FoundMapStation>("FoundMapStation");
  registry.add<FoundWallStickStation>("FoundWallStickStation");
  registry.add<FoundFirstExtraLifeStation>("FoundFirstExtraLifeStation");
  registry.add<FoundSecondExtraLifeStation>("FoundSecondExtraLifeStation");
  // "Desapear" here, Disappear in C++.
  registry.add<Disappear>("Desapear");
  registry.add<MapScriptBehavior>("mapScriptBehavior");
  registry.add<MapRoomMarker>("MapRoomMarker");
  registry.add<ShowHideMap>("ShowHideMap");
  registry.add<CountExplored>("CountExplored");
  registry.add<SignScript>("SignScript");
  registry.add<MobileSignTrigger>("MobileSignTrigger");
  // -- enemies and hazards --
  registry.add<BatBehavior>("BatBehavior");
  registry.add<FrogBehavior>("FrogBehavior");
  registry.add<ScorpionBehaviour>("ScorpionBehaviour");
  registry.add<ScorpionDeathBehavior>("ScorpionDeathBehavior");
  // A worm is split over two types: this one walks and turns it, the next counts its lives and
  // answers hits. Neither reads the other, so an object needs both names to walk and to die.
  registry.add<WormBehavior>("WormBehavior");
  registry.add<WormVariables>("WormVariables");
  // Like the blood cell on the next line, it has no header of its own name among the includes.
  registry.add<OctopodBehavior>("OctopodBehavior");
  registry.add<BloodCellBehavior>("BloodCellBehavior");
  registry.add<SporeBehavior>("SporeBehavior");
  registry.add<DeployRandomEnemy>("DeployRandomEnemy");
  // Explosion, Explode and FakeExplosion are three separate types; swapping their names would
  // still compile.
  registry.add<Explosion>("Explosion");
  registry.add<Explode>("Explode");
  registry.add<FakeExplosion>("FakeExplosion");
  registry.add<ArrowShoot>("ArrowShoot");
  registry.add<ArrowLeft>("ArrowLeft");
  registry.add<PlasmaBehavior>("PlasmaBehavior");
  registry.add<LaserBehavior>("LaserBehavior");
  registry.add<RockFall>("RockFall");
  registry.add<RockBlock>("RockBlock");
  registry.add<StoneFall>("StoneFall");
  registry.add<RollingStoneBehaviour>("RollingStoneBehaviour");
  registry.add<BlockSpikeBehavior>("BlockSpikeBehavior");
  registry.add<SpikeReveal>("SpikeReveal");
  registry.add<CloudPlatform>("CloudPlatform");
  // -- bosses --
  registry.add<BossVariables>("BossVariables");
  registry.add<BossTrigger>("BossTrigger");
  // This name and the next start with a small letter, while "FinalBossRule" after them does not.
  registry.add<DroidSceneRules>("droidSceneRules");
  registry.add<BeeSceneRule>("beeSceneRule");
  registry.add<FinalBossRule>("FinalBossRule");
  registry.add<BossSpike>("BossSpike");
  // The text has nothing in common with the class: content that says "RlehTrigger" gets a
  // PromptZone, and this line is where the two meet.
  registry.add<PromptZone>("RlehTrigger");
  registry.add<BossDroidBehavior>("BossDroidBehavior");
  registry.add<BossBeeBehavior>("BossBeeBehavior");
  registry.add<BossMutantBehavior>("BossMutantBehavior");
  registry.add<BossBehavior>("BossBehavior");
  registry.add<BossCellBehavior>("BossCellBehavior");
  // -- cutscenes, menus and presentation --
  registry.add<CutsceneManager>("CutsceneManager");
  // CutsceneBehavior and IntroDialog also come from headers named after something else.
  registry.add<CutsceneBehavior>("CutsceneBehavior");
  registry.add<IntroDialog>("IntroDialog");
  registry.add<StartGame>("StartGame");
  registry.add<OptionsBehavior>("OptionsBehavior");
  registry.add<ProceedToMain>("ProceedToMain");
  registry.add<AnimStarfield>("AnimStarfield");
  registry.add<LandscapeMover>("LandscapeMover");
  registry.add<FloatEffect>("FloatEffect");
  registry.add<RandomSprite>("RandomSprite");
  registry.add<SwitchSprites>("switchSprites");
  registry.add<BackgroundTrick>("BackgroundTrick");
  registry.add<StreamVideo>("StreamVideo");
  // -- menus by keyboard and gamepad, the player's settings --
  registry.add<MenuNavigation>("MenuNavigation");
  // Separate from OptionsBehavior in the group above, with its own name and its own header.
  registry.add<PlayerOptions>("PlayerOptions");
  registry.add<PauseMenu>("PauseMenu");
  // -- portal --
  registry.add<ZorbitaneAPI>("ZorbitaneAPI");
  registry.add<SendProgressToZorbitane>("SendProgressToZorbitane");
  registry.add<Tovarine>("Tovarine");
}

}  // namespace game
