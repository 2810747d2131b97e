/*
 * Draws the interface pictures from signed distances: a shape is a function that returns a
 * negative value inside and a positive one outside, in a 100-unit square with y pointing down.
 * Shapes are joined with Union and cut with Subtract; taking a number off a distance grows and
 * rounds the outline, and fabs turns an outline into a band. Single-colour pictures mostly go
 * through Icon, while the steering wheel, coin and heart use a canvas directly for another size or
 * for coloured layers, painted back to front.
 */
#include "game/art/sprite_icons.h"

#include <array>
#include <numbers>

#include "engine/assets/canvas.h"
#include "engine/assets/sdf.h"

namespace parkade::icons {
namespace {

using namespace sdf;
constexpr float kPi = std::numbers::pi_v<float>;
// Side of the square the shapes are drawn in. Fill receives it with every shape, so coordinates do
// not depend on the canvas's pixel size.
constexpr float kDesign = 100;
constexpr Color kWhite = Color::White();

template <class Sdf>
ImageData Icon(const char* name, Sdf shape) {
    PaintCanvas c(kIconSize, kIconSize);
    c.Fill(kDesign, shape, kWhite);
    return c.ToImage(name, false);
}

std::array<Vec2, 10> StarPoints(Vec2 c, float outer, float inner) {
    std::array<Vec2, 10> p;
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees, which is up as y points down, and turns 36 degrees a step,
        // alternating tips and notches. For centre (50, 53) and outer radius 44 the first point is
        // (50, 9).
        float a = -kPi * 0.5f + static_cast<float>(i) * kPi / 5;
        float r = i % 2 == 0 ? outer : inner;
        p[static_cast<size_t>(i)] = c + Vec2{std::cos(a), std::sin(a)} * r;
    }
    return p;
}

float StarShape(Vec2 p) {
    // Static, so the points are worked out once and not for every sample of the shape.
    static const std::array<Vec2, 10> kStar = StarPoints({50, 53}, 44, 20);
    return Polygon(p, kStar) - 3;  // rounded points
}

// A rounded-square frame, the housing of the gear pictures.
float Frame(Vec2 p) {
    // A band 4.5 units to each side of the box's edge: on the left it covers x from 3.5 to 12.5.
    return std::fabs(RoundedBox(p, {8, 8}, {92, 92}, 16)) - 4.5f;
}

}  // namespace

ImageData Lock() {
    return Icon("lock", [](Vec2 p) {
        float body = RoundedBox(p, {20, 44}, {80, 92}, 9);
        // The arc runs from the left over the top to the right and ends at (31, 40) and (69, 40),
        // where the straight legs begin. These reach y 48, past the body's top at 44, so no gap
        // shows.
        float shackle = Union(
            Arc(p, {50, 40}, 19, kPi, kPi, 6.5f),
            Union(Segment(p, {31, 40}, {31, 48}, 6.5f), Segment(p, {69, 40}, {69, 48}, 6.5f)));
        float keyhole = Union(Circle(p, {50, 63}, 7), Segment(p, {50, 63}, {50, 78}, 3.5f));
        return Subtract(Union(body, shackle), keyhole);
    });
}

ImageData Star(bool filled) {
    if (filled) return Icon("star", StarShape);
    // Adding 4 before fabs centres the band 4 units inside the edge, so it covers distances from
    // -8 to 0. The empty star thus keeps the outer size of the filled one.
    return Icon("star_empty", [](Vec2 p) { return std::fabs(StarShape(p) + 4) - 4; });
}

ImageData Pause() {
    return Icon("pause", [](Vec2 p) {
        return Union(RoundedBox(p, {24, 18}, {42, 82}, 5), RoundedBox(p, {58, 18}, {76, 82}, 5));
    });
}

ImageData Play() {
    return Icon("play", [](Vec2 p) {
        static const Vec2 kTri[] = {{32, 20}, {32, 80}, {80, 50}};
        return Polygon(p, kTri) - 4;
    });
}

ImageData Arrow(Direction d) {
    // Indexed by the enum's value, so the order must match Direction's numbering.
    static const char* const kNames[] = {"arrow_left", "arrow_right", "arrow_up", "arrow_down"};
    auto shape = [d](Vec2 p) {
        // Drawn pointing right, the point turned so every direction comes out the same.
        Vec2 q = p - Vec2{50, 50};
        // The sample point is moved, not the arrow, so each case maps the wanted direction onto
        // right. For Up, the point (50, 14) is (0, -36) from the middle, becomes (36, 0) and lands
        // on the tip at (86, 50). Left and Down mirror instead of rotating, which works because
        // the arrow is symmetric about y = 50.
        switch (d) {
            case Direction::Left:
                q = {-q.x, q.y};
                break;
            case Direction::Up:
                q = {-q.y, q.x};
                break;
            case Direction::Down:
                q = {q.y, q.x};
                break;
            case Direction::Right:
                break;
        }
        q += Vec2{50, 50};
        static const Vec2 kHead[] = {{48, 16}, {86, 50}, {48, 84}};
        return Union(RoundedBox(q, {14, 39}, {56, 61}, 4), Polygon(q, kHead) - 3);
    };
    return Icon(kNames[static_cast<int>(d)], shape);
}

ImageData Pedal(bool gas) {
    // A ribbed plate: tall and narrow for the accelerator, wide and low for the brake.
    struct Plate {
        Vec2 lo, hi;
        float grooveInset, firstGroove, lastGroove, spacing;
    };
    const Plate plate = gas ? Plate{{28, 4}, {72, 96}, 9, 18, 82, 12.8f}
                            : Plate{{8, 20}, {92, 80}, 12, 33, 67, 11.3f};
    return Icon(gas ? "pedal_gas" : "pedal_brake", [plate](Vec2 p) {
        // Starts far outside everything, so the first Union simply yields the first groove.
        float grooves = 1e9f;
        // For the brake, y takes 33, 44.3, 55.6 and 66.9, which gives four grooves. Their corner
        // radius is half their height, so the ends are fully round.
        for (float y = plate.firstGroove; y <= plate.lastGroove; y += plate.spacing) {
            grooves = Union(grooves, RoundedBox(p, {plate.lo.x + plate.grooveInset, y - 2.2f},
                                                {plate.hi.x - plate.grooveInset, y + 2.2f}, 2.2f));
        }
        return Subtract(RoundedBox(p, plate.lo, plate.hi, 11), grooves);
    });
}

ImageData SteeringWheel() {
    PaintCanvas c(256, 256);
    c.Fill(
        kDesign,
        [](Vec2 p) {
            const Vec2 mid{50, 50};
            float rim = Ring(p, mid, 40, 6);
            float hub = Circle(p, mid, 12);
            float spokes =
                Union(Segment(p, {14, 52}, {86, 52}, 5), Segment(p, mid, {50, 88}, 5.5f));
            float shape = Union(Union(rim, hub), spokes);
            // Grips on the rim where the hands go, and a ring pressed into the hub.
            float grips = std::max(Ring(p, mid, 40, 8), std::fabs(p.y - 50) - 9);
            // The max above is an intersection: it keeps the thicker ring just where y lies
            // between 41 and 59, one grip on each side.
            shape = Union(shape, grips);
            // Cut last, since a later Union with the hub would fill the groove again.
            return Subtract(shape, Ring(p, mid, 8, 1.2f));
        },
        kWhite);
    return c.ToImage("steering_wheel", false);
}

ImageData Gear(bool drive) {
    if (drive) {
        return Icon("gear_drive", [](Vec2 p) {
            float letter =
                Union(Segment(p, {37, 29}, {37, 71}, 6),
                      Union(Segment(p, {37, 29}, {48, 29}, 6), Segment(p, {37, 71}, {48, 71}, 6)));
            // Half a circle from (48, 29) round the right side to (48, 71), meeting the ends of
            // the two short bars.
            letter = Union(letter, Arc(p, {48, 50}, 21, -kPi * 0.5f, kPi, 6));
            return Union(Frame(p), letter);
        });
    }
    return Icon("gear_reverse", [](Vec2 p) {
        float letter =
            Union(Segment(p, {36, 28}, {36, 72}, 6),
                  Union(Segment(p, {36, 28}, {52, 28}, 6), Segment(p, {36, 52}, {52, 52}, 6)));
        // The bowl joins the bars at (52, 28) and (52, 52); the slanted leg then starts close to
        // the lower joint.
        letter = Union(letter, Arc(p, {52, 40}, 12, -kPi * 0.5f, kPi, 6));
        letter = Union(letter, Segment(p, {50, 53}, {65, 72}, 6));
        return Union(Frame(p), letter);
    });
}

ImageData Sound(bool on) {
    auto speaker = [](Vec2 p) {
        static const Vec2 kCone[] = {{12, 38}, {28, 38}, {48, 20}, {48, 80}, {28, 62}, {12, 62}};
        return Polygon(p, kCone) - 3;
    };
    if (on) {
        return Icon("sound_on", [speaker](Vec2 p) {
            // Each sweep is twice its start angle, which centres the waves on the horizontal: 45
            // degrees up and down for the inner one, 56.25 for the outer.
            float waves = Union(Arc(p, {48, 50}, 17, -kPi / 4, kPi / 2, 4.5f),
                                Arc(p, {48, 50}, 33, -kPi / 3.2f, kPi / 1.6f, 4.5f));
            return Union(speaker(p), waves);
        });
    }
    return Icon("sound_off", [speaker](Vec2 p) {
        float cross =
            Union(Segment(p, {62, 36}, {88, 64}, 5.5f), Segment(p, {62, 64}, {88, 36}, 5.5f));
        return Union(speaker(p), cross);
    });
}

ImageData Coin() {
    PaintCanvas c(kIconSize, kIconSize);
    const Vec2 mid{50, 50};
    // Order matters, as each layer covers those before it: the disc of radius 42 leaves 5 units of
    // this darker one showing as a rim. The translucent shine comes last, from 189 to 252 degrees,
    // which is the upper left with y down.
    c.Fill(
        kDesign, [&](Vec2 p) { return Circle(p, mid, 47); }, Rgb(214, 140, 16));
    c.Fill(
        kDesign, [&](Vec2 p) { return Circle(p, mid, 42); }, Rgb(255, 200, 44));
    c.Fill(
        kDesign, [&](Vec2 p) { return Ring(p, mid, 34, 2); }, Rgb(226, 158, 24));
    static const std::array<Vec2, 10> kStar = StarPoints({50, 52}, 24, 10.5f);
    c.Fill(
        kDesign, [](Vec2 p) { return Polygon(p, kStar) - 1.5f; }, Rgb(255, 236, 140));
    // A soft shine across the upper left.
    c.Fill(
        kDesign, [&](Vec2 p) { return Arc(p, mid, 38, kPi * 1.05f, kPi * 0.35f, 2.5f); },
        Color{1, 1, 1, 0.7f});
    return c.ToImage("coin_icon", false);
}

ImageData Heart() {
    PaintCanvas c(kIconSize, kIconSize);
    // The heart of two circles and a point, in a frame with y up and its tip at the origin.
    auto heart = [](Vec2 p, float grow) {
        // Folding x about the middle means only the right half has to be solved. Dividing by 76
        // puts the tip, at y = 90, on the origin.
        Vec2 q{std::fabs(p.x - 50) / 76, (90 - p.y) / 76};
        float d;
        // Beyond the line x + y = 1 the nearest edge is the round lobe, centred on (0.25, 0.75)
        // with radius sqrt(2) / 4.
        if (q.y + q.x > 1) {
            d = (q - Vec2{0.25f, 0.75f}).Length() - std::sqrt(2.0f) / 4;
        } else {
            Vec2 a = q - Vec2{0, 1};
            // Below that line the nearest edge is either the notch at (0, 1) or the straight side
            // along x = y. This is the foot of the perpendicular on that side, held at the tip
            // when it would fall below it.
            float m = std::max(q.x + q.y, 0.0f) * 0.5f;
            Vec2 b = q - Vec2{m, m};
            // Compares squares so that one root is enough; points right of the side are outside
            // and positive. For q = (0, 0.5) the squares are 0.25 and 0.125, so d is about -0.354,
            // or 27 units deep once scaled back.
            d = std::sqrt(std::min(Dot(a, a), Dot(b, b))) * (q.x - q.y > 0 ? 1.0f : -1.0f);
        }
        return d * 76 - grow;
    };
    c.Fill(
        kDesign, [&](Vec2 p) { return heart(p, 0); }, Rgb(226, 44, 60));
    c.Fill(
        kDesign,
        [](Vec2 p) {
            // Lies on the left lobe, whose centre is at (31, 33) in design units.
            return Arc(p, {32, 34}, 11, kPi * 1.0f, kPi * 0.55f, 3.5f);
        },
        Color{1, 0.75f, 0.78f, 0.9f});
    return c.ToImage("health_icon", false);
}

ImageData Camera() {
    return Icon("camera_icon", [](Vec2 p) {
        float body =
            Union(RoundedBox(p, {8, 30}, {92, 84}, 10), RoundedBox(p, {32, 18}, {64, 36}, 5));
        float lens = Ring(p, {50, 57}, 17, 4);
        // The hole is cut before the lens is added; the other way round it would erase the ring
        // and the dot.
        return Union(Subtract(body, Circle(p, {50, 57}, 24)), Union(lens, Circle(p, {50, 57}, 8)));
    });
}

ImageData Home() {
    return Icon("home", [](Vec2 p) {
        static const Vec2 kRoof[] = {{50, 12}, {92, 50}, {8, 50}};
        float house = Union(Polygon(p, kRoof) - 2, RoundedBox(p, {20, 44}, {80, 90}, 3));
        // The chimney's foot at y = 40 is below the roof's slope across its whole width, so it
        // joins without a gap.
        house = Union(house, RoundedBox(p, {64, 16}, {76, 40}, 2));
        // The door runs past the wall's foot at y = 90, so its rounded lower corners fall outside
        // and the opening is square at the ground.
        return Subtract(house, RoundedBox(p, {42, 62}, {58, 96}, 3));
    });
}

ImageData Restart() {
    return Icon("restart", [](Vec2 p) {
        const Vec2 mid{50, 53};
        // From -60 degrees through 300 degrees clockwise, which leaves a 60-degree gap centred on
        // the top.
        const float r = 31, a0 = -kPi / 3, sweep = kPi * 5 / 3;
        float ring = Arc(p, mid, r, a0, sweep, 6.5f);
        // Arrow head at the arc's far end, pointing on round the circle.
        float end = a0 + sweep;
        Vec2 at = mid + Vec2{std::cos(end), std::sin(end)} * r;
        Vec2 along{-std::sin(end), std::cos(end)}, out{std::cos(end), std::sin(end)};
        // The tip lies 18 units ahead along the tangent; the base sits 2 units back, so that it
        // overlaps the arc's end.
        const Vec2 head[] = {at + along * 18, at + out * 15 - along * 2, at - out * 15 - along * 2};
        return Union(ring, Polygon(p, head) - 2);
    });
}

ImageData Next() {
    return Icon("next", [](Vec2 p) {
        static const Vec2 kTri[] = {{18, 20}, {18, 80}, {62, 50}};
        // Growing the triangle by 4 takes its tip from 62 to 66, which leaves 2 units before the
        // bar at 68.
        return Union(Polygon(p, kTri) - 4, RoundedBox(p, {68, 20}, {82, 80}, 4));
    });
}

}  // namespace parkade::icons
