// One physics step of a crowded ocean level: 200 fish-like dynamic bodies (gravity
// scale 0, a trigger body box and a trigger mouth circle on a child) swimming through
// each other in a 16 x 10 tank, turning (mirrored about y) at the walls.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "platform/physics/Collider2D.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/Log.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/World.hpp"

namespace gr {
namespace {

class BenchTriggerCount : public Component {
    GR_COMPONENT(BenchTriggerCount)
public:
    static inline long messages = 0;
    void onTriggerEnter(Collider2D&) override { ++messages; }
    void onTriggerExit(Collider2D&) override { ++messages; }
};

struct Swimmer {
    Rigidbody2D* body;
    Transform* transform;
    Vec2 velocity;
};

struct Tank {
    World world;
    std::vector<Swimmer> fish;
    float halfW = 8, halfH = 5;

    // scale: the tank's width and height times this, for crowds of the same density.
    explicit Tank(int count, float scale = 1) : world(WorldConfig{}), halfW(8 * scale), halfH(5 * scale) {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-halfW, halfW), y(-halfH, halfH), speed(0.5f, 3), dir(-1, 1);
        for (int i = 0; i < count; ++i) {
            GameObject* f = world.createObject("fish");
            f->transform().setPosition({x(rng), y(rng), 0});
            auto* rb = f->addComponent<Rigidbody2D>();
            rb->gravityScale = 0;
            rb->fixedRotation = true;
            auto* box = f->addComponent<BoxCollider2D>();
            box->size = {1, 0.5f};
            box->isTrigger = true;
            f->addComponent<BenchTriggerCount>();
            GameObject* mouth = world.createObject("dau", f);
            mouth->transform().setLocalPosition({0.6f, 0, 0});
            auto* circle = mouth->addComponent<CircleCollider2D>();
            circle->radius = 0.15f;
            circle->isTrigger = true;
            mouth->addComponent<BenchTriggerCount>();
            fish.push_back({rb, &f->transform(), Vec2{dir(rng), dir(rng) * 0.5f}.normalized() * speed(rng)});
        }
    }

    // What the fish scripts do before each step: steer, and turn at the walls.
    void drive() {
        for (Swimmer& s : fish) {
            Vec3 p = s.transform->position();
            if ((p.x > halfW && s.velocity.x > 0) || (p.x < -halfW && s.velocity.x < 0)) {
                s.velocity.x = -s.velocity.x;
                s.transform->setLocalEulerAngles({0, s.velocity.x < 0 ? 180.0f : 0.0f, 0});
            }
            if ((p.y > halfH && s.velocity.y > 0) || (p.y < -halfH && s.velocity.y < 0)) s.velocity.y = -s.velocity.y;
            s.body->setVelocity(s.velocity);
        }
    }

    void step() {
        drive();
        world.physics().step(0.02f);
    }
};

void PhysicsStep200Triggers(benchmark::State& state) {
    Log::setQuiet(true);
    Tank tank(200);
    for (int i = 0; i < 100; ++i) tank.step();  // past the first crowd of begins
    long messages0 = BenchTriggerCount::messages;
    long steps = 0;
    for (auto _ : state) {
        tank.step();
        ++steps;
    }
    state.counters["touching_pairs"] = tank.world.physics().triggerContactCount();
    state.counters["messages_per_step"] = double(BenchTriggerCount::messages - messages0) / double(steps);
}
BENCHMARK(PhysicsStep200Triggers)->Unit(benchmark::kMicrosecond);

// The same density in ever larger tanks: near-linear trigger detection keeps the
// time per fish about flat as the crowd grows.
void PhysicsStepSameDensity(benchmark::State& state) {
    Log::setQuiet(true);
    int count = int(state.range(0));
    Tank tank(count, std::sqrt(float(count) / 200.0f));
    for (int i = 0; i < 100; ++i) tank.step();
    for (auto _ : state) tank.step();
    state.counters["touching_pairs"] = tank.world.physics().triggerContactCount();
    state.counters["per_fish"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(PhysicsStepSameDensity)->Arg(200)->Arg(800)->Arg(3200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gr

BENCHMARK_MAIN();
