#pragma once

#include <string>
#include <vector>

namespace quillmoor {

// The keys of the texts that the code itself names. Both language files hold every one of them,
// as they hold the character table's keys and those of the shipped levels: a test checks it.
struct TextKeys {
  // Main menu.
  static constexpr const char* kGameTitle = "_game_title";
  static constexpr const char* kPlay = "_menu_play";
  static constexpr const char* kReset = "_menu_reset";
  static constexpr const char* kResetQuestion = "_menu_reset_question";
  static constexpr const char* kResetConfirm = "_menu_confirm";
  static constexpr const char* kResetCancel = "_menu_cancel";
  static constexpr const char* kSound = "_menu_sound";
  static constexpr const char* kMusic = "_menu_music";
  static constexpr const char* kEffects = "_menu_effects";
  static constexpr const char* kAchievements = "_menu_achievements";
  static constexpr const char* kLeaderboards = "_menu_leaderboards";
  // Online services, on the main menu.
  static constexpr const char* kSignIn = "_settings_signin";
  static constexpr const char* kSignOut = "_settings_signout";
  static constexpr const char* kConnectedAs = "_settings_connectedas";  // the name follows
  // The windows over the level and the buttons that open them.
  static constexpr const char* kButtonInventory = "_button_inventory";
  static constexpr const char* kButtonQuests = "_button_quests";
  static constexpr const char* kButtonMap = "_button_map";
  static constexpr const char* kButtonClose = "_button_close";
  static constexpr const char* kButtonSelect = "_button_select";
  static constexpr const char* kButtonCollectibles = "_button_collectibles";
  static constexpr const char* kInventoryCharacters = "_inventory_characters";
  static constexpr const char* kInventoryItems = "_inventory_items";
  static constexpr const char* kInventoryAmmo = "_inventory_ammo";
  static constexpr const char* kInventoryTreasures = "_inventory_treasures";
  static constexpr const char* kCollectiblesTitle = "_collectibles_title";
  static constexpr const char* kQuestsTitle = "_quests_title";
  static constexpr const char* kNoQuest = "_quests_none";
  static constexpr const char* kMapTitle = "_map_title";
  // Quest window: the level a quest was given in.
  static constexpr const char* kLevel = "_level";
  // Dialogs on pick-up; their texts end in a line break, since the phrase follows at once.
  static constexpr const char* kFoundCollectible = "_found_collectible";
  static constexpr const char* kUnlockedNewCharacter = "_unlocked_new_character";
  // Obstacle and door dialogs.
  static constexpr const char* kHugeObstacle = "_huge_obstacle";
  static constexpr const char* kTooHugeObstacle = "_too_huge_obstacle";
  static constexpr const char* kTooBigForThisDoor = "_too_big_for_this_door";
  static constexpr const char* kCannotCreatePassage = "_cannot_create_passage";
  // The death panel.
  static constexpr const char* kDeathTitle = "_death_title";
  static constexpr const char* kDeathBack = "_death_back";
  static constexpr const char* kDeathBackGentle = "_death_back_gentle";  // the defeat is gentle
  // Over the level, for a few seconds, after a save that could not be written.
  static constexpr const char* kSaveFailed = "_save_failed";
  // Over the level the player was brought to, when the level asked for could not be opened.
  static constexpr const char* kLevelRefused = "_level_refused";
  // The pause menu of a level.
  static constexpr const char* kPauseTitle = "_pause_title";
  static constexpr const char* kResume = "_pause_resume";
  static constexpr const char* kBackToMenu = "_pause_back_to_menu";
  // The pause menu's "Report a problem", and what it says once it wrote the report, or could not.
  static constexpr const char* kReport = "_pause_report";
  static constexpr const char* kReportSaved = "_pause_report_saved";
  static constexpr const char* kReportFailed = "_pause_report_failed";
  // The settings buttons: the setting's name (its value follows) and the values' names.
  static constexpr const char* kTextSpeed = "_settings_text_speed";
  static constexpr const char* kTextSpeedNormal = "_settings_text_normal";
  static constexpr const char* kTextSpeedFast = "_settings_text_fast";
  static constexpr const char* kTextSpeedInstant = "_settings_text_instant";
  static constexpr const char* kLanguage = "_settings_language";
  static constexpr const char* kLanguageDevice = "_settings_language_device";
  static constexpr const char* kLanguageEnglish = "_settings_language_en";
  static constexpr const char* kLanguageFrench = "_settings_language_fr";
  static constexpr const char* kDefeat = "_settings_defeat";
  static constexpr const char* kDefeatClassic = "_settings_defeat_classic";
  static constexpr const char* kDefeatGentle = "_settings_defeat_gentle";
  static constexpr const char* kVibration = "_settings_vibration";
  static constexpr const char* kVibrationOn = "_settings_vibration_on";
  static constexpr const char* kVibrationOff = "_settings_vibration_off";
  // On the main menu, when the sign-in or the leaderboards find no online services.
  static constexpr const char* kServicesUnavailable = "_services_unavailable";
  // The ending, after the talk that ends a world's journey: its heading, its text, the names
  // of the journey's figures (their values follow) and the button back to the main menu.
  static constexpr const char* kEnding = "_ending";
  static constexpr const char* kEndingText = "_ending_text";
  static constexpr const char* kEndingTimePlayed = "_ending_time_played";
  static constexpr const char* kEndingMonsters = "_ending_monsters";
  static constexpr const char* kEndingCoins = "_ending_coins";
  static constexpr const char* kEndingQuests = "_ending_quests";
  static constexpr const char* kEndingDefeats = "_ending_defeats";
  static constexpr const char* kEndingContinue = "_ending_continue";
  // Under the level's name on a new game's first arrival: what the journey is for.
  static constexpr const char* kOpeningGoal = "_opening_goal";

  // A level's own texts, formed from its ID ("world00_0002"): its name, which every level has,
  // and the tip its arrival shows after the name, which a level may have.
  static std::string LevelName(const std::string& levelID) { return levelID; }
  static std::string LevelTip(const std::string& levelID) { return levelID + "_tip"; }

  // Every key above: a new key goes here too, so that the test of the language files sees it.
  static const std::vector<std::string>& All() {
    static const std::vector<std::string> keys = {
        kGameTitle,
        kPlay,
        kReset,
        kResetQuestion,
        kResetConfirm,
        kResetCancel,
        kSound,
        kMusic,
        kEffects,
        kAchievements,
        kLeaderboards,
        kSignIn,
        kSignOut,
        kConnectedAs,
        kButtonInventory,
        kButtonQuests,
        kButtonMap,
        kButtonClose,
        kButtonSelect,
        kButtonCollectibles,
        kInventoryCharacters,
        kInventoryItems,
        kInventoryAmmo,
        kInventoryTreasures,
        kCollectiblesTitle,
        kQuestsTitle,
        kNoQuest,
        kMapTitle,
        kLevel,
        kFoundCollectible,
        kUnlockedNewCharacter,
        kHugeObstacle,
        kTooHugeObstacle,
        kTooBigForThisDoor,
        kCannotCreatePassage,
        kDeathTitle,
        kDeathBack,
        kDeathBackGentle,
        kSaveFailed,
        kLevelRefused,
        kPauseTitle,
        kResume,
        kBackToMenu,
        kReport,
        kReportSaved,
        kReportFailed,
        kServicesUnavailable,
        kTextSpeed,
        kTextSpeedNormal,
        kTextSpeedFast,
        kTextSpeedInstant,
        kLanguage,
        kLanguageDevice,
        kLanguageEnglish,
        kLanguageFrench,
        kDefeat,
        kDefeatClassic,
        kDefeatGentle,
        kVibration,
        kVibrationOn,
        kVibrationOff,
        kEnding,
        kEndingText,
        kEndingTimePlayed,
        kEndingMonsters,
        kEndingCoins,
        kEndingQuests,
        kEndingDefeats,
        kEndingContinue,
        kOpeningGoal,
    };
    return keys;
  }
};

}  // namespace quillmoor
