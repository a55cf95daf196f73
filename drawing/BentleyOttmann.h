#pragma once
// Bentley-Ottmann sweep: finds the segments that cross another one. The working state
// lives per call, so the sweep is re-entrant.
#include <span>
#include <vector>

#include "drawing/SerializableV2.h"

namespace scrivora {

class BOASegment {
public:
    BOASegment(Vector2 a, Vector2 b) : A(a), B(b), Value(First().y) {}
    virtual ~BOASegment() = default;

    Vector2 A, B;
    float Value;  // the segment's y at the sweep's current x
    std::vector<Vector2> IntersectionPoints;

    // End points by ascending x (A first on a tie).
    Vector2 First() const { return A.x <= B.x ? A : B; }
    Vector2 Second() const { return A.x <= B.x ? B : A; }
    void UpdateValue(float sweepX);
};

template <typename T>
class BOASegmentWithBacklink : public BOASegment {
public:
    BOASegmentWithBacklink(Vector2 a, Vector2 b, T backlink) : BOASegment(a, b), Backlink(std::move(backlink)) {}
    T Backlink;
};

struct BOAEvent {
    enum Kind { Start = 0, End = 1, Crossing = 2 };
    Vector2 Point;
    BOASegment* Segments[2] = {nullptr, nullptr};
    float XValue = 0.0f;
    float YValue = 0.0f;
    int Type = Start;
};

class BentleyOttmann {
public:
    // Segments of the polyline p(i) -> p(i+1), each shortened by 1 % at its far end so
    // that consecutive segments do not touch. Returns the crossing segments.
    static std::vector<BOASegment> CalculateBentleyOttmann(std::span<const Vector2> points);
    // Returns the given segments that cross another one, in the order they first
    // crossed; their IntersectionPoints list the crossings in sweep order.
    static std::vector<BOASegment*> CalculateBentleyOttmann(std::span<BOASegment* const> segments);

    template <typename T>
    static std::vector<BOASegmentWithBacklink<T>*> CalculateBentleyOttmann(
        std::vector<BOASegmentWithBacklink<T>>& segments) {
        std::vector<BOASegment*> base;
        for (auto& s : segments) base.push_back(&s);
        std::vector<BOASegmentWithBacklink<T>*> result;
        for (BOASegment* s : CalculateBentleyOttmann(std::span<BOASegment* const>(base)))
            result.push_back(static_cast<BOASegmentWithBacklink<T>*>(s));
        return result;
    }
};

}  // namespace scrivora
