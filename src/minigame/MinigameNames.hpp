/*
 * Holds constants and no functions. The strings are matched at run time against tags, object names
 * and resources, so the compiler cannot notice a misspelt one.
 */
#pragma once
// Tags, object names and resource paths the minigame looks up, written once.
namespace gr::minigame {

// A constexpr at namespace scope has internal linkage, so several source files can include these
// without clashing.
constexpr const char* TagTap = "Interactive";
constexpr const char* TagGlass = "GlassParent";
constexpr const char* TagObstacle = "Obstacle";
constexpr const char* TagHint = "Hint";
constexpr const char* TagWaterEmitter = "WaterEmitter";
constexpr const char* TagHot = "Hot";

constexpr const char* NameEffectQuad = "EffectQuad";
constexpr const char* NameMainCamera = "Main Camera";
constexpr const char* NameTank = "tank";
constexpr const char* NameLine = "Line";
constexpr const char* NameLineNotAble = "Line_NotAble";
constexpr const char* NameCollider = "Collider";

constexpr const char* MaterialNotAble = "Materials/SpriteDefault_NotAble";
constexpr const char* ResCanvasMinigame = "UI/CanvasMinigame";
constexpr const char* ResBackground = "BG1";
constexpr const char* ResPopupRate = "UI/popupRate";
constexpr const char* ResPopupShare = "UI/popupShare";
// ParticleGenerator instantiates this one; if the lookup gives null, it switches itself off.
constexpr const char* ResDynamicParticle = "DynamicParticle";

constexpr int firstLevel = 1;
constexpr int lastLevel = 100;

}  // namespace gr::minigame
