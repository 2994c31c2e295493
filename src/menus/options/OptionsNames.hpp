#pragma once
// Scene and object names the options, language picker and tutorial look up.
namespace gr {

struct OptionsNames {
    OptionsNames() = delete;
    static constexpr const char* SceneBegin = "Begin";
    static constexpr const char* SceneTutorial = "Tutorial";
    static constexpr const char* SceneOption = "SceneOption";
    // The picker object in every scene that holds one (the name is the game's own spelling).
    static constexpr const char* LanguagePicker = "ScrollVewLanguage";
    static constexpr const char* BeginFlagButton = "ButtonSetLanguage";
    static constexpr const char* TutorialHolder = "Camera";
};

}  // namespace gr
