/*
 * Does the arithmetic that UI drawing and hit testing share. Affine3 is at the centre: FromTrs
 * builds a local transform, operator* chains it onto a parent's, and Apply takes local points into
 * the outer space. The way back goes through Inverse, which LocalPointAlongZ uses to turn a ray
 * into a point on a flat element. These two can fail and then return false without writing their
 * output, so check the return value before reading it.
 */
#pragma once
// Small value types of the UI model: 2D/3D vectors, colours, rectangles and a 3D affine
// transform built from position, Euler rotation (degrees) and scale. Plain floats, no
// rendering library.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace scrivora::platform {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // An axis other than 0 means y; there is no range check.
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 Scaled(Vector2 o) const { return {x * o.x, y * o.y}; }
    constexpr bool operator==(const Vector2&) const = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 converts silently to a point at z 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector2 XY() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
};

inline float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// t is not clamped, so values outside 0..1 extrapolate: Lerp(0, 10, 1.5) gives 15.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Linear RGBA in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color FromRgba32(std::uint32_t rgba) {
        // Red sits in the top byte and alpha in the lowest: 0xFF800040 gives r 1, g about 0.502, b
        // 0 and a about 0.251.
        return {float((rgba >> 24) & 0xFF) / 255.0f, float((rgba >> 16) & 0xFF) / 255.0f,
                float((rgba >> 8) & 0xFF) / 255.0f, float(rgba & 0xFF) / 255.0f};
    }
};

// Axis-aligned rectangle: x/y is the bottom-left corner (y grows upwards, as in world space).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so a point on the shared edge of two touching rects is in
    // both. A rect with negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// Column-major 3x4 affine transform: p' = M * p + t.
struct Affine3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // m[row][col]
    Vector3 t{};

    static Affine3 Identity() { return {}; }

    // Scale first, then rotate about z, then x, then y (the engine's Euler order), then translate.
    static Affine3 FromTrs(Vector3 position, Vector3 eulerDegrees, Vector3 scale) {
        constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
        const float cx = std::cos(eulerDegrees.x * kDegToRad), sx = std::sin(eulerDegrees.x * kDegToRad);
        const float cy = std::cos(eulerDegrees.y * kDegToRad), sy = std::sin(eulerDegrees.y * kDegToRad);
        const float cz = std::cos(eulerDegrees.z * kDegToRad), sz = std::sin(eulerDegrees.z * kDegToRad);
        // R = Ry * Rx * Rz
        const float r[3][3] = {{cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
                               {cx * sz, cx * cz, -sx},
                               {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx}};
        Affine3 a;
        const float s[3] = {scale.x, scale.y, scale.z};
        // Multiplying column col by s[col] is what applies the scale before the rotation. With
        // scale (2, 1, 1) and 90 degrees about z, (1, 0, 0) goes to about (0, 2, 0).
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) a.m[row][col] = r[row][col] * s[col];
        a.t = position;
        return a;
    }

    Vector3 Apply(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
    }
    // Leaves out t, because a direction turns and scales but has no position to move.
    Vector3 ApplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }

    // The right-hand transform applies first, so a child's world transform is parent * child.
    Affine3 operator*(const Affine3& o) const {
        Affine3 r;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                r.m[row][col] = m[row][0] * o.m[0][col] + m[row][1] * o.m[1][col] + m[row][2] * o.m[2][col];
        // o's translation is a point in this transform's space, so it needs the full Apply. If
        // this one scales by 2 and moves by (10, 0, 0), an o.t of (3, 0, 0) becomes (16, 0, 0).
        r.t = Apply(o.t);
        return r;
    }

    // Inverse; a degenerate transform (zero scale) yields false and leaves `out` alone.
    bool Inverse(Affine3& out) const {
        const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                          m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                          m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        // For a transform made by FromTrs the determinant is the product of the three scales. A
        // zero z scale alone is therefore degenerate, and so is 0.00005 on each axis (about
        // 1.25e-13).
        if (std::fabs(det) < 1e-12f) return false;
        const float inv = 1.0f / det;
        Affine3 r;
        // Each entry is a cofactor of the transposed position divided by the determinant, which is
        // why the row and column indices look swapped.
        r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
        r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
        r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
        r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * inv;
        r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
        r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
        r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
        r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
        r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
        // From p' = M * p + t follows p = inv(M) * p' - inv(M) * t, so the new translation is the
        // old one taken through the inverse and negated.
        r.t = r.ApplyVector(t) * -1.0f;
        // Assigned last, so `out` may be this very transform.
        out = r;
        return true;
    }

    // Where the ray from `origin` (world space) along +z meets this transform's local
    // z = 0 plane, in local x/y; false if the transform is degenerate or edge-on.
    bool LocalPointAlongZ(Vector3 origin, Vector2& local) const {
        Affine3 inverse;
        if (!Inverse(inverse)) return false;
        // In local space the plane is z = 0, so the hit takes a single division. For the identity
        // and origin (3, 4, -10), o.z is -10, d.z is 1, along is 10 and local is (3, 4).
        const Vector3 o = inverse.Apply(origin);
        const Vector3 d = inverse.ApplyVector({0, 0, 1});
        // The ray runs nearly parallel to the plane here, and the division below would give huge
        // or infinite values.
        if (std::fabs(d.z) < 1e-6f) return false;
        // May be negative, so a plane behind the origin is hit too.
        const float along = -o.z / d.z;
        local = {o.x + d.x * along, o.y + d.y * along};
        return true;
    }
};

}  // namespace scrivora::platform
