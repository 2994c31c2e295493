#include "core/BoundCamera.hpp"

#include "core/ScreenRatio.hpp"
#include "platform/Registry.hpp"

namespace gr {

void BoundCamera::SetSize() {
    Vec3 s = transform().localScale();
    transform().setLocalScale({s.x * screenRatio() / 1.7777778f, s.y, s.z});
}

GR_REGISTER_COMPONENT(BoundCamera);

}  // namespace gr
