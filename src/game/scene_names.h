#pragma once
// The scenes the game logic knows by name; every other scene name comes from the content
// (exits, fades, terminals). Names are compared and loaded exactly as written, letter case
// included: "Scene_credits" and "scene_credits" are two names.
#include <string_view>

namespace game::scenes {

// Title, restart, credits and story scenes.
inline constexpr std::string_view kTitle = "scene_enter";                // after the intro film
inline constexpr std::string_view kTitleReturn = "scene_enter_double";   // the title, reached from play
inline constexpr std::string_view kQuitToTitle = "Scene_enter_double";   // the restart screen's quit
inline constexpr std::string_view kRestart = "Scene_enter_restart";      // restart from the last save
inline constexpr std::string_view kCredits = "scene_credits";
inline constexpr std::string_view kCreditsFromTitle = "scene_credits_1";
inline constexpr std::string_view kCreditsAfterDuel = "Scene_credits";  // after the duel boss
inline constexpr std::string_view kCutscene1 = "scene_cutscene_1";
inline constexpr std::string_view kCutscene2 = "scene_cutscene_2";
inline constexpr std::string_view kCutscene3 = "scene_cutscene_3";  // after the first trigger of "scene_54"
inline constexpr std::string_view kCutscene4 = "scene_cutscene_4";
inline constexpr std::string_view kFinale = "scene_fin";

// Rooms with behaviour of their own (music, doors, terminals, touch controls, cutscenes).
inline constexpr std::string_view kRoom00 = "scene_00";
inline constexpr std::string_view kRoom01 = "scene_01";
inline constexpr std::string_view kRoom02 = "scene_02";
inline constexpr std::string_view kRoom04 = "scene_04";
inline constexpr std::string_view kRoom05 = "scene_05";
inline constexpr std::string_view kRoom06 = "scene_06";
// The touch controls name "scene_6" beside "scene_06"; kept as written, and "scene_06" hides the
// map button too (no room is called "scene_6").
inline constexpr std::string_view kRoom6 = "scene_6";
inline constexpr std::string_view kRoom07 = "scene_07";
inline constexpr std::string_view kRoom08 = "scene_08";
inline constexpr std::string_view kRoom10 = "scene_10";
inline constexpr std::string_view kRoom11 = "scene_11";
inline constexpr std::string_view kRoom13 = "scene_13";
inline constexpr std::string_view kRoom15 = "scene_15";
inline constexpr std::string_view kRoom16 = "scene_16";
inline constexpr std::string_view kRoom17 = "scene_17";
inline constexpr std::string_view kRoom18 = "scene_18";
inline constexpr std::string_view kRoom19 = "scene_19";
inline constexpr std::string_view kRoom21 = "scene_21";
inline constexpr std::string_view kRoom24 = "scene_24";
inline constexpr std::string_view kRoom25 = "scene_25";
inline constexpr std::string_view kRoom26 = "scene_26";
inline constexpr std::string_view kRoom27 = "scene_27";
inline constexpr std::string_view kRoom30 = "scene_30";
inline constexpr std::string_view kRoom31 = "scene_31";
inline constexpr std::string_view kRoom34 = "scene_34";
inline constexpr std::string_view kRoom37 = "scene_37";
inline constexpr std::string_view kRoom38 = "scene_38";
inline constexpr std::string_view kRoom39 = "scene_39";
inline constexpr std::string_view kRoom40 = "scene_40";
inline constexpr std::string_view kRoom43 = "scene_43";
inline constexpr std::string_view kRoom44 = "scene_44";
inline constexpr std::string_view kRoom45 = "scene_45";
inline constexpr std::string_view kRoom46 = "scene_46";
inline constexpr std::string_view kRoom47 = "scene_47";
inline constexpr std::string_view kRoom48 = "scene_48";
inline constexpr std::string_view kRoom49 = "scene_49";
inline constexpr std::string_view kRoom50 = "scene_50";
inline constexpr std::string_view kRoom51 = "scene_51";
inline constexpr std::string_view kRoom52 = "scene_52";
inline constexpr std::string_view kRoom53 = "scene_53";
inline constexpr std::string_view kRoom54 = "scene_54";
inline constexpr std::string_view kRoom55 = "scene_55";
inline constexpr std::string_view kRoom56 = "scene_56";
inline constexpr std::string_view kRoom57 = "scene_57";
inline constexpr std::string_view kRoom58 = "scene_58";
inline constexpr std::string_view kRoom59 = "scene_59";
inline constexpr std::string_view kRoom60 = "scene_60";
inline constexpr std::string_view kRoom61 = "scene_61";
inline constexpr std::string_view kRoom62 = "scene_62";
inline constexpr std::string_view kRoom66 = "scene_66";
inline constexpr std::string_view kRoom67 = "scene_67";

}  // namespace game::scenes
