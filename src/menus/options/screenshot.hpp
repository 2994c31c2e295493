#pragma once
// The capture tool: Space (or TakeAShot set on the object) saves the screen at
// twice its resolution as "shot_<game seconds>.png" in the data folder.
#include <string>

#include "platform/GameObject.hpp"
#include "platform/Routine.hpp"

namespace gr {

class screenshot : public Component {
    GR_COMPONENT(screenshot)
public:
    bool TakeAShot = false;

    void fields(FieldVisitor& v) override;
    void update() override;

    // "shot_12.50.png" for 12.5 game seconds.
    static std::string fileName(double gameSeconds);

private:
    Routine captureAfterFrame(double gameSeconds);
};

}  // namespace gr
