/*
 * Gathers the strings and numbers that other code must agree on: the keys of the settings store,
 * the values kept under them, coin amounts, names and links. Nearly all of it is fixed at compile
 * time; only the two key builders make a string at run time. Code that writes a setting and code
 * that reads it meet through these constants alone, so a changed string or number also cuts the
 * link to values already stored.
 */
#pragma once
// Every stored-settings key and game constant, in one place.
#include <string>

namespace gr {

struct MyConstan {
    // Every member is static, so the struct serves as a named scope and no object of it can be
    // made.
    MyConstan() = delete;

    // Stored keys.
    static constexpr const char* KeyLevel = "level";
    // The strings are the real keys, and their case, spaces and spelling follow no single pattern
    // ("coin", "Score prev", "typeControler"). Tidying one up would make the store look under a
    // different key.
    static constexpr const char* Key_Coin = "coin";
    static constexpr const char* Key_Score = "Score";
    static constexpr const char* Key_Score_Prev = "Score prev";
    static constexpr const char* Key_SoundFx = "sound_fx";
    static constexpr const char* Key_Music_Bg = "music_bg";
    static constexpr const char* Key_TypeController = "typeControler";
    static constexpr const char* Key_Language = "Language";
    // These nine strings must stay equal to what keyScene() builds for indexes 0 to 8, because
    // either form may name the same stored entry.
    static constexpr const char* keyScene1 = "keyScene1";
    static constexpr const char* keyScene2 = "keyScene2";
    static constexpr const char* keyScene3 = "keyScene3";
    static constexpr const char* keyScene4 = "keyScene4";
    static constexpr const char* keyScene5 = "keyScene5";
    static constexpr const char* keyScene6 = "keyScene6";
    static constexpr const char* keyScene7 = "keyScene7";
    static constexpr const char* keyScene8 = "keyScene8";
    static constexpr const char* keyScene9 = "keyScene9";
    static constexpr const char* keySceneIndexNow = "keySceneIndexNow";
    static constexpr const char* keyFish1 = "keyFish1";
    static constexpr const char* keyFish2 = "keyFish2";
    static constexpr const char* keyFish3 = "keyFish3";
    static constexpr const char* keyFish4 = "keyFish4";
    static constexpr const char* keyFish5 = "keyFish5";
    static constexpr const char* keyFish6 = "keyFish6";
    static constexpr const char* keyFish7 = "keyFish7";
    static constexpr const char* keyFish8 = "keyFish8";
    static constexpr const char* keyFishIndexNow = "keyFishIndexNow";
    static constexpr const char* keyNumberDayGift = "keyNumberDayGift";
    static constexpr const char* keyDayLastPlay = "keyDayLastPlay";
    static constexpr const char* keyLevelMinigame = "keyLevelMinigame";
    static constexpr const char* keyMinigameStarPrefix = "Star";  // + a minigame scene name: its stars
    static constexpr const char* Key_Show_Google_Leaderboard = "ShowGoogleLeaderboard";
    static constexpr const char* Key_Is_Google_Analytic = "StartGoogleAnalytic";
    static constexpr const char* KeyClickRatePopup = "KeyClickRatePopup";
    // Keys that have no constant of their own in the game's code.
    static constexpr const char* KeyRatedClick = "RatedClick";
    // A string can't be worked out from its constant's name: this one has no "key" prefix, while
    // the next one has.
    static constexpr const char* KeyFirstTimeAskAge = "firstTimeAskAge";
    static constexpr const char* KeyFirstTimePlay = "keyFirstTimePlay";
    static constexpr const char* KeyAgePlayer = "keyAgePlayer";
    static constexpr const char* KeyFirstTimeInTank = "firstTimeInTank";

    // "keyScene" + (index + 1), "keyFish" + (index + 1).
    static std::string keyScene(int index) { return "keyScene" + std::to_string(index + 1); }
    // Indexes count from zero but keys from one: keyFish(0) gives "keyFish1" and keyFish(7) gives
    // "keyFish8", the last with a constant. The range isn't checked, so 8 gives "keyFish9". The
    // result is a temporary string; keep it alive while using its c_str().
    static std::string keyFish(int index) { return "keyFish" + std::to_string(index + 1); }

    // Values.
    static constexpr int Value_sound_fx_on = 1;
    // Off is 2, not 0, so a setting must be compared with these constants; a plain truth test
    // would take off for on.
    static constexpr int Value_sound_fx_off = 2;
    static constexpr int Value_music_bg_on = 1;
    static constexpr int Value_music_bg_off = 2;
    // Zero is left free to mean that no choice is stored yet: PlaytestBot::beforeFrame() replaces
    // a 0 with Touch. Its switch sends Sensor to tilt(), GamePad to stick() and any other value to
    // touch().
    static constexpr int Value_TypeController_Touch = 1;
    static constexpr int Value_TypeController_Sensor = 2;
    static constexpr int Value_TypeController_GamePad = 3;

    static constexpr int Coin_ShareSuccess = 500;
    static constexpr int Coin_Video = 600;
    static constexpr int Coin_Unlock = 1000;

    static constexpr const char* nameScrenMapLevel = "MapLoading2";
    // LifeScript and BotSight::player() find the player by this tag, so the player object has to
    // carry exactly this text.
    static constexpr const char* TagPlayer = "Player";
    static constexpr const char* nameGame = "Gulpreef";

    // The maker's own identifiers. The ad identifiers here are the ads layer's
    // test values; a release build replaces them through its configuration.
    static constexpr const char* linkStore = "https://play.example.com/store/apps/details?id=com.gulpreef.game";
    static constexpr const char* linkDeveloper = "https://play.example.com/store/apps/dev?id=gulpreef";
    static constexpr const char* linkRate = "market://details?id=com.gulpreef.game";
    static constexpr const char* socialAppId = "gulpreef-social-app";
    static constexpr const char* videoGameId = "gulpreef-video-game";
    static constexpr const char* videoPlacementRewarded = "rewardedVideo";
    static constexpr const char* testDevices[4] = {"5fc3cd231c83dfeaad26258ae136201f", "0a46fc85654be9ab03e7805a8788162e",
                                                   "9e8d7c6b5a4f3e2d1c0b9a8f7e6d5c4b", "13579bdf2468ace013579bdf2468ace0"};
};

}  // namespace gr
