#pragma once
// Small value types of the engine. World units: y grows upwards, angles in degrees, positive angles
// turn counter-clockwise as seen on screen.
#include <algorithm>
#include <cmath>

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float xx, float yy) : x(xx), y(yy) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float xx, float yy, float zz = 0) : x(xx), y(yy), z(zz) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}

// Moves `current` straight towards `target` by at most `maxDelta`, landing exactly on it.
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float dist = d.Length();
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d * (maxDelta / dist);
}

inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Moves an angle towards a target angle by at most maxDelta degrees along the shorter way.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = std::remainder(target - current, 360.0f);
    if (std::fabs(delta) <= maxDelta) return target;
    return current + (delta > 0 ? maxDelta : -maxDelta);
}

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Rises from 0 to length and falls back over each period of 2 * length.
inline float PingPong(float t, float length) {
    const float period = 2.0f * length;
    float m = std::fmod(t, period);
    if (m < 0) m += period;
    return m <= length ? m : period - m;
}

// RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Hex(unsigned rgb, float a = 1) {
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
    }
};

inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: top-left corner (screen) or bottom-left (canvas)
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};
