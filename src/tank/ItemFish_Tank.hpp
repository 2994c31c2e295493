#pragma once
// One entry of the tank's shop: one kind of tank fish, its price, and the stored
// count of that kind, from which the owned fish are put back in the tank on
// every visit.
#include <string>

#include "platform/GameObject.hpp"

namespace gr {

class Button;
class Image;
class Text;

class ItemFish_Tank : public Component {
    GR_COMPONENT(ItemFish_Tank)
public:
    static constexpr int priceFactor = 40;

    Ref<GameObject> fish;
    int price = 0;
    Ref<Button> button;
    Ref<Image> icon;
    Ref<Text> textPrice;
    bool isUnlock = false;
    std::string keyName;
    std::string keyUnlock;
    std::string keyNumberFish;
    Color colorUnlock{1, 1, 1, 1};
    Color colorLock{0, 0, 0, 1};
    float maxX = 20;
    float maxY = 10;

    void fields(FieldVisitor& v) override;
    void awake() override;

    void Show();
    void Unlock();
    void AddFish();
    void Click();
    void Buy();
    void AddFishBuy();
    void AddFishAfterEffect();

    // The picture name of a sprite path: "tank/tankfish_koi" → "tankfish_koi".
    static std::string pictureName(const std::string& sprite);

private:
    GameObject* placeFish(Vec2 at);
};

}  // namespace gr
