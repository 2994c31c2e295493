#include "platform/render/Light.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/World.hpp"

namespace gr {

GR_REGISTER_COMPONENT(Light);

void Light::fields(FieldVisitor& v) {
    v("spotAngle", spotAngle);
    v("range", range);
    v("intensity", intensity);
    v("color", color);
    v("softness", softness);
    v("flat", flat);
    v("planeZ", planeZ);
}

void Light::onEnable() { world().renderer().addLight(this); }
void Light::onDisable() { world().renderer().removeLight(this); }

void LightField::add(const Light& l) {
    if (l.range <= 0 || l.intensity <= 0 || l.spotAngle <= 0) return;
    const Transform& t = l.gameObject()->transform();
    Spot s;
    s.position = t.position();
    s.forward = t.forward().normalized();
    if (s.forward.sqrMagnitude() == 0) s.forward = {0, 0, 1};
    float half = std::clamp(l.spotAngle, 0.01f, 179.0f) * 0.5f * kDeg2Rad;
    float inner = half * (1.0f - std::clamp(l.softness, 0.0f, 1.0f));
    s.cosOuter = std::cos(half);
    s.cosInner = std::max(std::cos(inner), s.cosOuter + 1e-4f);
    s.tanHalf = std::tan(half);
    s.range = l.range;
    s.intensity = l.intensity;
    s.color = l.color;
    s.flat = l.flat;
    s.planeZ = l.planeZ;
    spots.push_back(s);
}

Color LightField::at(Vec3 p, Color ambient) const {
    float r = ambient.r, g = ambient.g, b = ambient.b;
    for (const Spot& s : spots) {
        Vec3 v = (s.flat ? Vec3{p.x, p.y, s.planeZ} : p) - s.position;
        float d2 = v.sqrMagnitude();
        if (d2 >= s.range * s.range) continue;
        float d = std::sqrt(d2);
        float k;
        if (d < 1e-5f) {
            k = 1;
        } else {
            float c = Vec3::dot(v, s.forward) / d;
            if (c <= s.cosOuter) continue;
            float t = std::clamp((c - s.cosOuter) / (s.cosInner - s.cosOuter), 0.0f, 1.0f);
            float q = 1.0f - d2 / (s.range * s.range);
            k = t * t * (3 - 2 * t) * q * q;
        }
        k *= s.intensity;
        r += s.color.r * k;
        g += s.color.g * k;
        b += s.color.b * k;
    }
    return {std::min(r, 1.0f), std::min(g, 1.0f), std::min(b, 1.0f), ambient.a};
}

bool LightField::footprint(const Spot& s, float planeZ, Vec2& centre, float& radius) {
    if (s.flat) planeZ = s.planeZ;
    float dz = planeZ - s.position.z;
    if (s.forward.z < 0.999f) {
        // A tilted cone meets the plane in an ellipse; stay on the safe side.
        centre = s.position.xy();
        radius = -1;
        return true;
    }
    if (dz <= 0 || dz >= s.range) return false;
    centre = s.position.xy();
    radius = std::min(dz * s.tanHalf, std::sqrt(s.range * s.range - dz * dz));
    return true;
}

}  // namespace gr
