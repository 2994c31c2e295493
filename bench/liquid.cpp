// The liquid: one physics step of water resting and sloshing in a glass with 10
// bodies in it (floating crates, a sunk ball, a plank across the top), beside the
// bare Box2D step of the same bodies; and the liquid's surface drawn over a
// 1280x720 frame, beside a copy of the frame.
//
//   taskset -c 2 build/rel/bench/bench_liquid --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/World.hpp"
#include "platform/liquid/LiquidSurface.hpp"
#include "platform/liquid/LiquidWorld.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace gr {
namespace {

struct Glass {
    World world;
    float width = 0;

    // count particles (0: none, the bare physics) in a glass wide enough to hold them
    // about as deep as wide, and ten bodies.
    explicit Glass(int count, bool water = true) : world(WorldConfig{}) {
        float r = 0.06f;
        float spacing = r * 1.7f;
        int cols = std::max(10, int(std::sqrt(float(std::max(count, 100))) * 1.4f));
        width = float(cols) * spacing + 0.2f;
        float height = float(count / cols + 1) * spacing * 1.6f + 1.5f;
        GameObject* g = world.createObject("Glass");
        g->addComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
        auto part = [&](Vec2 p, Vec2 size) {
            GameObject* c = world.createObject("Part", g);
            c->transform().setLocalPosition({p.x, p.y, 0});
            c->addComponent<BoxCollider2D>()->size = size;
        };
        part({0, -0.1f}, {width + 0.4f, 0.2f});
        part({-width * 0.5f - 0.1f, height * 0.5f}, {0.2f, height});
        part({width * 0.5f + 0.1f, height * 0.5f}, {0.2f, height});
        // Ten bodies: crates and balls spread across the glass, a plank above.
        for (int i = 0; i < 10; ++i) {
            GameObject* b = world.createObject("Body");
            float x = -width * 0.4f + width * 0.8f * float(i % 9) / 8.0f;
            // Above the water: they fall in while it settles.
            float top = float(count / cols + 1) * spacing + 0.2f;
            float y = i == 9 ? height - 0.5f : top + 0.4f + float(i % 3) * 0.6f;
            b->transform().setPosition({x, y, 0});
            auto* rb = b->addComponent<Rigidbody2D>();
            if (i == 9) {
                b->addComponent<BoxCollider2D>()->size = {width * 0.6f, 0.1f};
                rb->setMass(5);
            } else if (i % 2) {
                b->addComponent<CircleCollider2D>()->radius = 0.25f;
                rb->setMass(i == 1 ? 6.0f : 0.3f);
            } else {
                b->addComponent<BoxCollider2D>()->size = {0.5f, 0.4f};
                rb->setMass(0.4f);
            }
        }
        if (!water || count == 0) {
            settle(50);
            return;
        }
        LiquidWorld& l = LiquidWorld::of(world);
        l.settings.radius = r;
        for (int k = 0; k < count; ++k) {
            LiquidWorld::SpawnInfo info;
            int x = k % cols, y = k / cols;
            info.position = {-width * 0.5f + 0.1f + (float(x) + 0.5f * float(y % 2)) * spacing * 0.98f,
                             0.1f + r + float(y) * spacing};
            l.spawn(info);
        }
        settle(150);
        // Keep it moving: a slosh to one side.
        l.forEach([](LiquidDrop d) { d.addForce({1.5f, 0}, ForceMode::VelocityChange); });
        settle(5);
    }

    void settle(int steps) {
        for (int i = 0; i < steps; ++i) world.physics().step(0.02f);
    }
};

void LiquidStep(benchmark::State& state) {
    Log::setQuiet(true);
    int count = int(state.range(0));
    Glass glass(count);
    LiquidWorld& l = LiquidWorld::of(glass.world);
    int sub = 0;
    for (auto _ : state) {
        glass.world.physics().step(0.02f);
        sub += l.stats().subSteps;
    }
    state.counters["particles"] = double(l.liveCount());
    state.counters["subSteps"] = double(sub) / double(state.iterations());
    state.counters["pairs"] = double(l.stats().pairs);
    int outside = 0;  // should stay 0: water that left the glass
    l.forEach([&](LiquidDrop d) {
        Vec2 p = d.position();
        outside += p.y < -0.2f || std::abs(p.x) > glass.width * 0.5f + 0.2f;
    });
    state.counters["outside"] = double(outside);
}
BENCHMARK(LiquidStep)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// The same glass and bodies without water: what Box2D costs alone.
void BareBox2DStep(benchmark::State& state) {
    Log::setQuiet(true);
    Glass glass(int(state.range(0)), false);
    for (auto _ : state) glass.world.physics().step(0.02f);
}
BENCHMARK(BareBox2DStep)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

struct Frame {
    int w = 1280, h = 720;
    std::vector<std::uint32_t> px, background;
    FrameView view;
    Frame() : px(std::size_t(w * h)), background(std::size_t(w * h)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) background[std::size_t(y * w + x)] = 0xff000000u | std::uint32_t(x * 255 / w) << 8;
        view.width = w;
        view.height = h;
        view.ppu = 72;  // a camera 10 units high
        view.hasCamera = true;
    }
};

void LiquidSurfaceDraw(benchmark::State& state) {
    Log::setQuiet(true);
    Glass glass(int(state.range(0)));
    Frame f;
    // Look at the water: the camera 2.5 units above the glass floor.
    f.view.worldToCamera = Mat4::trs({0, -2.5f, 0}, {}, {1, 1, 1});
    GameObject* quad = glass.world.createObject("EffectQuad");
    auto* surface = quad->addComponent<LiquidSurface>();
    LiquidWorld& l = LiquidWorld::of(glass.world);
    for (auto _ : state) {
        std::memcpy(f.px.data(), f.background.data(), f.px.size() * 4);
        surface->drawInto(l, f.view, f.px.data(), f.w, f.h, f.w);
        benchmark::DoNotOptimize(f.px.data());
    }
    long wet = 0;
    for (std::size_t i = 0; i < f.px.size(); ++i) wet += f.px[i] != f.background[i];
    state.counters["wetPixels"] = double(wet);
}
BENCHMARK(LiquidSurfaceDraw)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The reference: copying the frame (the draw above includes one).
void FrameCopy(benchmark::State& state) {
    Frame f;
    for (auto _ : state) {
        std::memcpy(f.px.data(), f.background.data(), f.px.size() * 4);
        benchmark::DoNotOptimize(f.px.data());
    }
}
BENCHMARK(FrameCopy)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gr

BENCHMARK_MAIN();
