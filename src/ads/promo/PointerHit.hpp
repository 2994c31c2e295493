#pragma once
// Whether the pointer went down this frame on the object's own 2D collider.
namespace gr {

class Component;

bool pointerPressedOn(Component& c);

}  // namespace gr
