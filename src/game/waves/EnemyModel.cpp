/*
 * Builds the enemies' meshes from boxes, balls, cylinders and cones. makeEnemyModel creates a
 * Figure, lays a dark patch under it, looks up the plan named by the enemy's look and lets that
 * plan add its parts in the look's two colours. Figure scales, places and colours each part as it
 * arrives and joins them all in build. The plans live in one table, which also supplies the list
 * of model names, so a new kind needs just a new entry there.
 */
#include "game/waves/EnemyModel.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/render/MeshParts.h"

namespace game {

namespace {

using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::Vec3;

// Fixed colours for details that keep their look whatever body and accent colours an enemy has.
constexpr Color kEyeWhite{0.98f, 0.97f, 0.9f, 1.0f};
constexpr Color kEyeDark{0.06f, 0.05f, 0.07f, 1.0f};
constexpr Color kEyeGlow{1.0f, 0.85f, 0.2f, 1.0f};
constexpr Color kEyeRed{1.0f, 0.2f, 0.15f, 1.0f};
constexpr Color kBone{0.93f, 0.9f, 0.8f, 1.0f};
constexpr Color kShadow{0.04f, 0.04f, 0.05f, 1.0f};
constexpr Color kSteel{0.75f, 0.78f, 0.85f, 1.0f};

// Alpha is left as it is, so a darkened part does not turn transparent.
Color shade(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

// Puts parts together into one mesh, so that an enemy stays a single draw. Positions and sizes
// are in units of the enemy's size; the figure stands on y = -0.5 and reaches about y = 0.5.
class Figure {
public:
    // The figure is drawn larger than the enemy's size, standing on the same ground.
    static constexpr float kDrawnLarger = 1.25f;

    // Scaling about the middle would sink the feet, so raise_ lifts every part by the difference.
    // For size 1 the scale is 1.25 and raise_ is 0.125: the sole at -0.5 lands on -0.625 + 0.125 =
    // -0.5, and the top at 0.5 rises to 0.75.
    Figure(float size, Color lift)
        : size_(size * kDrawnLarger), raise_(size * (kDrawnLarger - 1.0f) * 0.5f), lift_(lift) {}

    void box(Vec3 at, Vec3 extent, Color c, Vec3 tilt = Vec3(0.0f)) {
        add(Mesh::box("part", extent * size_), at, tilt, c);
    }
    // The radius is scaled here and the stretch later in add, so the stretch multiplies the
    // finished ball along the figure's own axes.
    void ball(Vec3 at, float radius, Color c, Vec3 stretch = Vec3(1.0f)) {
        add(Mesh::sphere("part", radius * size_, 5, 8), at, Vec3(0.0f), c, stretch);
    }
    void pillar(Vec3 at, float radius, float height, Color c, Vec3 tilt = Vec3(0.0f)) {
        add(Mesh::cylinder("part", radius * size_, height * size_, 8), at, tilt, c);
    }
    void spike(Vec3 at, float radius, float height, Color c, Vec3 tilt = Vec3(0.0f)) {
        add(Mesh::cone("part", radius * size_, height * size_, 8), at, tilt, c);
    }
    // A pair mirrored across the figure's middle (x and -x), tilts mirrored too.
    template <class Part>
    void pair(Part part, Vec3 at, Vec3 tilt = Vec3(0.0f)) {
        part(at, tilt);
        // Mirroring in x keeps turns about x and reverses those about y and z. A part at x 0.3
        // with tilt (20, 0, 12) gets its twin at x -0.3 with tilt (20, 0, -12).
        part(Vec3(-at.x, at.y, at.z), Vec3(tilt.x, -tilt.y, -tilt.z));
    }
    // The value apart is the distance of each eye from the middle, so 0.14 puts the centres 0.28
    // from each other.
    void eyes(float y, float z, float apart, float radius, Color c) {
        ball({apart, y, z}, radius, c);
        ball({-apart, y, z}, radius, c);
    }

    std::shared_ptr<const Mesh> build(std::string name) const {
        return parts_.build(std::move(name));
    }

private:
    void add(std::shared_ptr<const Mesh> part, Vec3 at, Vec3 tilt, Color c,
             Vec3 stretch = Vec3(1.0f)) {
        // Read from right to left: stretch, then tilt, then move. The part already has its final
        // size, so only the position is multiplied by size_ here.
        const Mat4 transform = glm::translate(Mat4(1.0f), at * size_ + Vec3(0.0f, raise_, 0.0f)) *
                               glm::mat4_cast(engine::fromEulerDegrees(tilt)) *
                               glm::scale(Mat4(1.0f), stretch);
        // Dividing by lift_ cancels a material that multiplies the mesh colour by the same shade:
        // 0.3 under a shade of 0.5 is stored as 0.6. Stored values may exceed 1, and each colour
        // channel of lift_ must be above zero.
        parts_.add(std::move(part), transform,
                   Color(c.r / lift_.r, c.g / lift_.g, c.b / lift_.b, c.a));
    }

    float size_;
    float raise_;
    Color lift_;
    engine::MeshParts parts_;
};

using Plan = std::function<void(Figure&, Color body, Color accent)>;

// Two legs, a trunk, arms and a head: the common frame of the walking kinds.
void walker(Figure& f, Color body, Color accent, float width, Color head) {
    // Legs centred at -0.32 and 0.36 high reach down to -0.5, the ground. The width changes
    // sideways positions and thickness, but no heights and not the head, so broad kinds stay as
    // tall as narrow ones. The accent colours the legs alone; the head has its own colour.
    f.pair([&](Vec3 at, Vec3 t) { f.pillar(at, 0.09f * width, 0.36f, accent, t); },
           {0.13f * width, -0.32f, 0.0f});
    f.box({0.0f, -0.02f, 0.0f}, {0.46f * width, 0.36f, 0.3f}, body);
    f.pair([&](Vec3 at, Vec3 t) { f.pillar(at, 0.07f * width, 0.34f, body, t); },
           {0.3f * width, -0.02f, 0.04f}, {20.0f, 0.0f, 12.0f});
    f.ball({0.0f, 0.3f, 0.02f}, 0.17f, head);
}

const std::map<std::string, Plan>& plans() {
    // Built on the first call and kept for the whole run. The plans capture nothing and draw on
    // the figure they are given, so one entry serves any number of enemies. Figures face +z, which
    // is why the eyes have positive z.
    static const std::map<std::string, Plan> all = {
        {"blob",
         [](Figure& f, Color body, Color accent) {
             // Flattened to 0.66 of its height, the ball reaches 0.317 below its centre at -0.18
             // and so rests almost exactly on the ground.
             f.ball({0.0f, -0.18f, 0.0f}, 0.48f, body, {1.0f, 0.66f, 1.0f});
             f.ball({0.0f, 0.1f, -0.05f}, 0.22f, accent);
             f.eyes(0.0f, 0.38f, 0.14f, 0.08f, kEyeWhite);
             // The pupils end at z 0.48 and the whites at 0.46, so the dark shows in front instead
             // of being buried.
             f.eyes(0.0f, 0.44f, 0.14f, 0.04f, kEyeDark);
         }},
        {"bat",
         [](Figure& f, Color body, Color accent) {
             f.ball({0.0f, 0.0f, 0.0f}, 0.2f, body);
             f.pair(
                 [&](Vec3 at, Vec3 t) {
                     f.box(at, {0.42f, 0.04f, 0.3f}, accent, t);
                 },
                 {0.3f, 0.04f, 0.0f}, {0.0f, 0.0f, 18.0f});
             f.pair([&](Vec3 at, Vec3 t) { f.spike(at, 0.05f, 0.16f, body, t); },
                    {0.09f, 0.22f, 0.0f});
             f.eyes(0.04f, 0.18f, 0.07f, 0.04f, kEyeRed);
         }},
        {"goblin",
         [](Figure& f, Color body, Color accent) {
             // Body and accent change places for the walker: the accent dresses the trunk and
             // arms, a darker accent the legs, and the body colour is kept for the head and the
             // ears below.
             walker(f, accent, shade(accent, 0.7f), 0.9f, body);
             f.pair([&](Vec3 at, Vec3 t) { f.spike(at, 0.05f, 0.22f, body, t); },
                    {0.2f, 0.33f, 0.0f}, {0.0f, 0.0f, -70.0f});
             f.eyes(0.33f, 0.17f, 0.06f, 0.035f, kEyeGlow);
         }},
        {"beast",
         [](Figure& f, Color body, Color accent) {
             f.box({0.0f, -0.05f, -0.05f}, {0.34f, 0.3f, 0.66f}, body);
             // Since pair mirrors in x alone, four legs take two calls, one in front and one
             // behind.
             f.pair([&](Vec3 at, Vec3 t) { f.pillar(at, 0.06f, 0.3f, accent, t); },
                    {0.12f, -0.33f, 0.22f});
             f.pair([&](Vec3 at, Vec3 t) { f.pillar(at, 0.06f, 0.3f, accent, t); },
                    {0.12f, -0.33f, -0.3f});
             f.box({0.0f, 0.12f, 0.36f}, {0.26f, 0.24f, 0.28f}, body);
             f.box({0.0f, 0.06f, 0.53f}, {0.14f, 0.12f, 0.14f}, accent);
             f.pair([&](Vec3 at, Vec3 t) { f.spike(at, 0.05f, 0.14f, accent, t); },
                    {0.08f, 0.3f, 0.32f});
             // A tilt of -60 about x swings the tip from straight up to pointing backwards, which
             // makes the cone a tail.
             f.spike({0.0f, 0.05f, -0.46f}, 0.06f, 0.3f, accent, {-60.0f, 0.0f, 0.0f});
             f.eyes(0.16f, 0.5f, 0.07f, 0.03f, kEyeGlow);
         }},
        {"skeleton",
         [](Figure& f, Color body, Color accent) {
             f.pair([&](Vec3 at, Vec3 t) { f.pillar(at, 0.04f, 0.4f, body, t); },
                    {0.09f, -0.3f, 0.0f});
             // The ribs sit at heights -0.08, 0.01 and 0.10. At 0.04 thick they leave gaps of
             // 0.05, through which the spine behind them can be seen.
             for (int i = 0; i < 3; ++i) {
                 f.box({0.0f, -0.08f + 0.09f * static_cast<float>(i), 0.0f}, {0.3f, 0.04f, 0.16f},
                       body);
             }
             f.pillar({0.0f, 0.0f, -0.06f}, 0.035f, 0.34f, accent);
             f.pair([&](Vec3 at, Vec3 t) { f.pillar(at, 0.035f, 0.34f, body, t); },
                    {0.2f, 0.0f, 0.02f}, {0.0f, 0.0f, 14.0f});
             f.ball({0.0f, 0.3f, 0.0f}, 0.15f, body);
             f.eyes(0.31f, 0.12f, 0.055f, 0.04f, kEyeDark);
             f.box({0.24f, 0.08f, 0.1f}, {0.03f, 0.5f, 0.03f}, accent, {25.0f, 0.0f, 0.0f});
         }},
        {"imp",
         [](Figure& f, Color body, Color accent) {
             // The head takes the body colour too, so the accent is left for legs, horns and
             // wings.
             walker(f, body, accent, 0.8f, body);
             f.pair([&](Vec3 at, Vec3 t) { f.spike(at, 0.045f, 0.2f, accent, t); },
                    {0.09f, 0.46f, 0.0f}, {0.0f, 0.0f, -20.0f});
             f.pair(
                 [&](Vec3 at, Vec3 t) {
                     f.box(at, {0.3f, 0.03f, 0.2f}, accent, t);
                 },
                 {0.26f, 0.14f, -0.16f}, {0.0f, 0.0f, 30.0f});
             f.eyes(0.33f, 0.15f, 0.06f, 0.035f, kEyeGlow);
         }},
        {"brute",
         [](Figure& f, Color body, Color accent) {
             walker(f, body, accent, 1.35f, body);
             // As wide as the trunk (0.46 × 1.35 is about 0.62) but moved forward, so the band
             // stands out at the front and stays inside the trunk at the back.
             f.box({0.0f, -0.12f, 0.04f}, {0.62f, 0.1f, 0.34f}, accent);
             f.pair([&](Vec3 at, Vec3 t) { f.spike(at, 0.05f, 0.12f, kBone, t); },
                    {0.07f, 0.24f, 0.16f}, {-90.0f, 0.0f, 0.0f});
             f.box({0.46f, -0.06f, 0.16f}, {0.12f, 0.5f, 0.12f}, accent, {30.0f, 0.0f, 0.0f});
             f.eyes(0.33f, 0.15f, 0.06f, 0.035f, kEyeRed);
         }},
        {"ghost",
         [](Figure& f, Color body, Color accent) {
             // The cone replaces legs and trunk: centred at -0.12 and 0.76 high, it goes down to
             // -0.5 like the feet of the walking kinds.
             f.spike({0.0f, -0.12f, 0.0f}, 0.36f, 0.76f, body);
             f.ball({0.0f, 0.22f, 0.0f}, 0.24f, body);
             f.pair([&](Vec3 at, Vec3 t) { f.pillar(at, 0.05f, 0.3f, body, t); },
                    {0.26f, 0.02f, 0.08f}, {60.0f, 0.0f, 25.0f});
             f.eyes(0.26f, 0.2f, 0.08f, 0.06f, accent);
             f.ball({0.0f, 0.14f, 0.21f}, 0.05f, accent);
         }},
        {"knight",
         [](Figure& f, Color body, Color accent) {
             walker(f, body, shade(body, 0.6f), 1.05f, kSteel);
             f.box({0.0f, 0.32f, 0.0f}, {0.3f, 0.22f, 0.3f}, kSteel);
             f.box({0.0f, 0.32f, 0.155f}, {0.2f, 0.03f, 0.01f}, kEyeDark);
             f.spike({0.0f, 0.5f, 0.0f}, 0.05f, 0.16f, accent);
             // The two sides carry different things, so they are placed one by one instead of
             // through pair.
             f.box({-0.34f, 0.0f, 0.14f}, {0.06f, 0.34f, 0.26f}, accent);
             f.box({0.34f, 0.12f, 0.2f}, {0.04f, 0.56f, 0.04f}, kSteel, {30.0f, 0.0f, 0.0f});
         }},
        {"golem",
         [](Figure& f, Color body, Color accent) {
             f.pair(
                 [&](Vec3 at, Vec3 t) {
                     f.box(at, {0.18f, 0.3f, 0.2f}, body, t);
                 },
                 {0.15f, -0.34f, 0.0f});
             f.box({0.0f, -0.02f, 0.0f}, {0.6f, 0.4f, 0.38f}, body);
             f.pair(
                 [&](Vec3 at, Vec3 t) {
                     f.box(at, {0.16f, 0.46f, 0.18f}, body, t);
                 },
                 {0.4f, -0.08f, 0.04f});
             f.box({0.0f, 0.28f, 0.04f}, {0.26f, 0.2f, 0.24f}, body);
             // The trunk's front face is at z 0.19; a band 0.01 thick centred at 0.195 lies on it
             // without sharing its surface, which would flicker.
             f.box({0.0f, 0.03f, 0.195f}, {0.3f, 0.08f, 0.01f}, accent);
             f.eyes(0.3f, 0.17f, 0.07f, 0.04f, accent);
         }},
        {"dragon",
         [](Figure& f, Color body, Color accent) {
             f.ball({0.0f, -0.12f, -0.05f}, 0.28f, body, {1.0f, 0.8f, 1.3f});
             // Leaning 40 degrees forward, the neck bridges the gap between the trunk and the
             // head, which sits higher and further to the front.
             f.pillar({0.0f, 0.08f, 0.22f}, 0.08f, 0.32f, body, {40.0f, 0.0f, 0.0f});
             f.box({0.0f, 0.24f, 0.36f}, {0.18f, 0.14f, 0.26f}, body);
             f.pair([&](Vec3 at, Vec3 t) { f.spike(at, 0.03f, 0.14f, accent, t); },
                    {0.06f, 0.34f, 0.3f}, {-50.0f, 0.0f, 0.0f});
             f.pair(
                 [&](Vec3 at, Vec3 t) {
                     f.box(at, {0.5f, 0.03f, 0.36f}, accent, t);
                 },
                 {0.38f, 0.05f, -0.06f}, {0.0f, 0.0f, 25.0f});
             f.spike({0.0f, -0.16f, -0.46f}, 0.08f, 0.36f, body, {-80.0f, 0.0f, 0.0f});
             f.eyes(0.28f, 0.47f, 0.06f, 0.03f, kEyeGlow);
         }},
        {"serpent",
         [](Figure& f, Color body, Color accent) {
             // Four balls run from tail to head at z -0.36, -0.16, 0.04 and 0.24, swinging between
             // x 0.08 and -0.08 and rising by 0.04 each. Neighbouring centres are about 0.26
             // apart, less than two radii of 0.15, so the body has no gaps.
             for (int i = 0; i < 4; ++i) {
                 const float z = -0.36f + 0.2f * static_cast<float>(i);
                 const float x = (i % 2 == 0 ? 0.08f : -0.08f);
                 f.ball({x, -0.3f + 0.04f * static_cast<float>(i), z}, 0.15f,
                        i % 2 == 0 ? body : accent);
             }
             f.box({0.0f, -0.06f, 0.36f}, {0.24f, 0.18f, 0.3f}, body);
             f.pair([&](Vec3 at, Vec3 t) { f.spike(at, 0.035f, 0.22f, accent, t); },
                    {0.08f, 0.08f, 0.3f}, {-40.0f, 0.0f, 0.0f});
             f.eyes(0.02f, 0.5f, 0.07f, 0.035f, kEyeWhite);
         }},
        {"lich",
         [](Figure& f, Color body, Color accent) {
             f.spike({0.0f, -0.14f, 0.0f}, 0.34f, 0.72f, body);
             f.ball({0.0f, 0.28f, 0.0f}, 0.15f, kBone);
             // Five spikes 72 degrees apart close the circle of the crown. Its radius of 0.12 is
             // smaller than the head's 0.15, so the spikes stand on the skull.
             for (int i = 0; i < 5; ++i) {
                 const float angle = glm::radians(72.0f * static_cast<float>(i));
                 f.spike({0.12f * std::sin(angle), 0.46f, 0.12f * std::cos(angle)}, 0.03f, 0.12f,
                         accent);
             }
             f.eyes(0.29f, 0.13f, 0.05f, 0.035f, accent);
             f.pillar({0.3f, 0.05f, 0.08f}, 0.025f, 0.8f, shade(body, 0.6f));
             f.ball({0.3f, 0.47f, 0.08f}, 0.07f, accent);
         }},
        {"demon",
         [](Figure& f, Color body, Color accent) {
             walker(f, body, shade(body, 0.6f), 1.2f, body);
             f.pair([&](Vec3 at, Vec3 t) { f.spike(at, 0.05f, 0.26f, accent, t); },
                    {0.12f, 0.46f, 0.0f}, {0.0f, 0.0f, -30.0f});
             f.pair(
                 [&](Vec3 at, Vec3 t) {
                     // Wings are a darker body colour, which leaves the accent to the horns and
                     // eyes.
                     f.box(at, {0.46f, 0.03f, 0.3f}, shade(body, 0.5f), t);
                 },
                 {0.4f, 0.16f, -0.2f}, {0.0f, 0.0f, 28.0f});
             f.eyes(0.32f, 0.16f, 0.06f, 0.04f, accent);
         }},
        {"orb",
         [](Figure& f, Color body, Color accent) {
             f.ball({0.0f, 0.0f, 0.0f}, 0.36f, body);
             for (int i = 0; i < 6; ++i) {
                 // The same angle places a spike and turns it, so that it points away from the
                 // centre. The tilt takes degrees and the sine and cosine take radians, hence the
                 // two values.
                 const float angle = 60.0f * static_cast<float>(i);
                 const float r = glm::radians(angle);
                 f.spike({0.4f * std::sin(r), 0.0f, 0.4f * std::cos(r)}, 0.06f, 0.24f, accent,
                         {90.0f, angle, 0.0f});
             }
             f.pillar({0.0f, 0.36f, 0.0f}, 0.2f, 0.08f, accent);
             f.ball({0.0f, 0.05f, 0.33f}, 0.09f, kEyeRed);
         }},
        {"dummy",
         [](Figure& f, Color body, Color accent) {
             f.pillar({0.0f, -0.38f, 0.0f}, 0.3f, 0.1f, shade(accent, 0.8f));
             f.pillar({0.0f, -0.1f, 0.0f}, 0.06f, 0.5f, accent);
             // The target leans back, so its rings face the camera whichever way it walks.
             const Vec3 lean{45.0f, 0.0f, 0.0f};
             // This is the direction a 45 degree lean gives the discs' axis: 0.7071 is both the
             // sine and the cosine of 45.
             const Vec3 face{0.0f, 0.7071f, 0.7071f};
             const Vec3 centre{0.0f, 0.2f, 0.0f};
             f.pillar(centre, 0.34f, 0.08f, body, lean);
             // Each smaller disc is pushed further along the axis so that it shows in front of the
             // last: the front faces lie 0.04, 0.05 and 0.065 from the centre.
             f.pillar(centre + face * 0.03f, 0.22f, 0.04f, kEyeRed, lean);
             f.pillar(centre + face * 0.05f, 0.1f, 0.03f, body, lean);
         }},
    };
    return all;
}

}  // namespace

// Taken from the keys of plans(), so the names come in alphabetical order and match what
// makeEnemyModel can find. The list is made once, and the reference stays valid for the whole run.
const std::vector<std::string>& enemyModelNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& [name, plan] : plans()) {
            list.push_back(name);
        }
        return list;
    }();
    return names;
}

// The parameter name just labels the finished mesh; look.mesh chooses the plan. The shade given
// here should be the one the material applies, since it is divided out of every part's colour.
std::shared_ptr<const engine::Mesh> makeEnemyModel(const std::string& name, const EnemyLook& look,
                                                   engine::Color materialShade) {
    Figure figure(look.size, materialShade);
    // A dark patch on the ground under every figure keeps it apart from any road or tile.
    figure.pillar({0.0f, -0.49f, 0.0f}, 0.3f, 0.02f, kShadow);
    const auto plan = plans().find(look.mesh);
    // An unknown mesh name is no error: the enemy becomes a plain ball of its full size in its
    // main colour, and the accent goes unused.
    if (plan == plans().end()) {
        figure.ball(Vec3(0.0f), 0.5f, look.color);
    } else {
        plan->second(figure, look.color, look.accent);
    }
    return figure.build(name);
}

}  // namespace game
