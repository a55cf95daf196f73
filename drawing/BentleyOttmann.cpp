// The Bentley-Ottmann sweep with its event queue and sweep status kept per call; a segment
// comparing equal to a member (a vertical one's NaN) is not added.
#include "drawing/BentleyOttmann.h"

#include <algorithm>
#include <cmath>

#include "core/collections/OrderedComparatorList.h"

namespace scrivora {
namespace {

// Sweeps a vertical line from left to right over a set of segments and collects those that cross
// another one. Each segment queues an event for its left and right end; Sweep pops the smallest
// event by x, then y, and keeps the segments under the line ordered by their height there. Just
// neighbours in that order are tested against each other, and a crossing found ahead goes back
// into the queue as a further event. The work is done through pointers into the caller's segments,
// whose Value and IntersectionPoints change, so they must stay in place during a run.
int CompareEvents(const BOAEvent& a, const BOAEvent& b) {
    if (a.XValue != b.XValue) return a.XValue < b.XValue ? -1 : 1;
    if (a.YValue != b.YValue) return a.YValue < b.YValue ? -1 : 1;
    return 0;
}

// Matches the pair in either order, because callers name the same two segments both ways round.
bool SamePair(const BOAEvent& e, const BOASegment* s1, const BOASegment* s2) {
    return e.Type == BOAEvent::Crossing &&
           ((e.Segments[0] == s1 && e.Segments[1] == s2) || (e.Segments[0] == s2 && e.Segments[1] == s1));
}

// Sweep status: segments by Value, larger first. A segment whose Value compares equal
// to a member's (a vertical segment's NaN compares equal to all) is not added.
class SweepStatus {
public:
    // Walks down from the largest Value and inserts before the first smaller one: with members 5,
    // 3, 1 a segment at 2 goes in at index 2. The members' Values must belong to the same sweep
    // position, which is why Run repositions first.
    bool Add(BOASegment* s) {
        std::size_t i = 0;
        for (; i < members_.size(); ++i) {
            const float v = members_[i]->Value;
            if (s->Value > v) break;
            if (!(s->Value < v)) return false;  // equal or not comparable
        }
        members_.insert(members_.begin() + static_cast<std::ptrdiff_t>(i), s);
        return true;
    }
    void Remove(BOASegment* s) { std::erase(members_, s); }
    bool Contains(BOASegment* s) const { return std::find(members_.begin(), members_.end(), s) != members_.end(); }
    // The member with the next larger Value.
    BOASegment* Higher(BOASegment* s) const {
        auto it = std::find(members_.begin(), members_.end(), s);
        return it == members_.end() || it == members_.begin() ? nullptr : *(it - 1);
    }
    // The member with the next smaller Value.
    BOASegment* Lower(BOASegment* s) const {
        auto it = std::find(members_.begin(), members_.end(), s);
        return it == members_.end() || it + 1 == members_.end() ? nullptr : *(it + 1);
    }
    // Needed before a Start, since Values date from an earlier x and a new segment could otherwise
    // land in the wrong place.
    void Reposition(float sweepX) {
        for (BOASegment* m : members_) m->UpdateValue(sweepX);
        std::stable_sort(members_.begin(), members_.end(),
                         [](const BOASegment* a, const BOASegment* b) { return a->Value > b->Value; });
    }

private:
    std::vector<BOASegment*> members_;
};

class Sweep {
public:
    explicit Sweep(std::size_t segmentCount)
        : events_(segmentCount * 2, [](const BOAEvent& a, const BOAEvent& b) { return CompareEvents(a, b); }) {}

    void AddSegment(BOASegment* s) {
        events_.Add(MakeEvent(s->First(), s, nullptr, BOAEvent::Start));
        events_.Add(MakeEvent(s->Second(), s, nullptr, BOAEvent::End));
    }

    std::vector<BOASegment*> Run() {
        while (events_.Count() > 0) {
            // A copy, because the entry is removed at once and the handlers add and remove further
            // events.
            const BOAEvent e = events_[0];
            events_.RemoveAt(0);
            const float sweepX = e.XValue;
            if (e.Type == BOAEvent::Start) {
                BOASegment* s = e.Segments[0];
                status_.Reposition(sweepX);
                if (!status_.Add(s)) continue;
                BOASegment* lower = status_.Lower(s);
                BOASegment* higher = status_.Higher(s);
                // Two segments are neighbours just before they cross, so testing the new one
                // against the members directly above and below it is enough.
                if (lower) QueueCrossing(s, lower, sweepX);
                if (higher) QueueCrossing(s, higher, sweepX);
                // These two are no longer neighbours now that s lies between them. Their crossing
                // is queued again if they become neighbours later.
                if (lower && higher) RemoveCrossing(lower, higher);
            } else if (e.Type == BOAEvent::End) {
                BOASegment* s = e.Segments[0];
                if (!status_.Contains(s)) continue;
                // Both neighbours must be read before Remove, as the lookup starts from s itself.
                BOASegment* lower = status_.Lower(s);
                BOASegment* higher = status_.Higher(s);
                if (lower && higher) QueueCrossing(lower, higher, sweepX);
                status_.Remove(s);
            } else {
                HandleCrossing(e, sweepX);
            }
        }
        return result_;
    }

private:
    static BOAEvent MakeEvent(Vector2 p, BOASegment* s1, BOASegment* s2, int type) {
        BOAEvent e;
        e.Point = p;
        e.Segments[0] = s1;
        e.Segments[1] = s2;
        e.XValue = p.x;
        e.YValue = p.y;
        e.Type = type;
        return e;
    }

    // Solves p1 + t * r = p2 + u * q with cross products. For (0,0)-(4,4) and (0,4)-(4,0), e is
    // -32 and t and u are both 0.5, which gives the crossing (2,2).
    void QueueCrossing(BOASegment* s1, BOASegment* s2, float sweepX) {
        const Vector2 p1 = s1->First(), p2 = s2->First();
        const Vector2 r{s1->Second().x - p1.x, s1->Second().y - p1.y};
        const Vector2 q{s2->Second().x - p2.x, s2->Second().y - p2.y};
        const float e = r.x * q.y - r.y * q.x;
        // Parallel segments, overlapping ones included, have no single crossing point, and the
        // divisions below need e to be non-zero.
        if (e == 0.0f) return;
        const float u = (r.y * (p2.x - p1.x) - r.x * (p2.y - p1.y)) / e;
        const float t = ((p2.x - p1.x) * q.y - (p2.y - p1.y) * q.x) / e;
        if (!(u >= 0.0f && u <= 1.0f && t >= 0.0f && t <= 1.0f)) return;
        const Vector2 crossing{p1.x + t * r.x, p1.y + t * r.y};
        // Just crossings strictly ahead of the line are queued, so a pair that becomes neighbours
        // again after its crossing does not bring it back.
        if (!(crossing.x > sweepX)) return;
        // One queued crossing per pair, so a pair is never swapped twice.
        for (std::size_t i = 0; i < events_.Count(); ++i)
            if (SamePair(events_[i], s1, s2)) return;
        events_.Add(MakeEvent(crossing, s1, s2, BOAEvent::Crossing));
    }

    void RemoveCrossing(BOASegment* s1, BOASegment* s2) {
        for (std::size_t i = 0; i < events_.Count(); ++i) {
            if (SamePair(events_[i], s1, s2)) {
                events_.RemoveAt(i);
                return;
            }
        }
    }

    void HandleCrossing(const BOAEvent& e, float sweepX) {
        BOASegment* s1 = e.Segments[0];
        BOASegment* s2 = e.Segments[1];
        // The End of a segment leaves its queued crossings in place, so an event may name a
        // segment that has already left.
        if (!status_.Contains(s1) || !status_.Contains(s2)) return;
        status_.Remove(s1);
        status_.Remove(s2);
        // Exchanging the Values reverses the pair's order without recomputing: 5 and 3 become 3
        // and 5. Both are out of the status meanwhile, because Add relies on the members being
        // sorted.
        std::swap(s1->Value, s2->Value);
        status_.Add(s1);
        status_.Add(s2);
        BOASegment* lo = s1->Value < s2->Value ? s1 : s2;
        BOASegment* hi = lo == s1 ? s2 : s1;
        // Before the swap hi was the lower of the two and bordered on n; now lo does, so the
        // queued crossing of n with hi gives way to a test of n with lo. The block for m mirrors
        // this above the pair.
        if (BOASegment* n = status_.Lower(lo)) {
            QueueCrossing(n, lo, sweepX);
            RemoveCrossing(n, hi);
        }
        if (BOASegment* m = status_.Higher(hi)) {
            QueueCrossing(m, hi, sweepX);
            RemoveCrossing(m, lo);
        }
        s1->IntersectionPoints.push_back(e.Point);
        s2->IntersectionPoints.push_back(e.Point);
        for (BOASegment* s : {s1, s2})
            if (std::find(result_.begin(), result_.end(), s) == result_.end()) result_.push_back(s);
    }

    OrderedComparatorList<BOAEvent> events_;
    SweepStatus status_;
    std::vector<BOASegment*> result_;
};

}  // namespace

// Interpolates linearly between the end points: (0,0)-(4,2) at x = 1 gives 0.5.
void BOASegment::UpdateValue(float sweepX) {
    const Vector2 f = First(), s = Second();
    Value = f.y + (sweepX - f.x) * (s.y - f.y) / (s.x - f.x);
}

std::vector<BOASegment*> BentleyOttmann::CalculateBentleyOttmann(std::span<BOASegment* const> segments) {
    Sweep sweep(segments.size());
    for (BOASegment* s : segments) sweep.AddSegment(s);
    return sweep.Run();
}

std::vector<BOASegment> BentleyOttmann::CalculateBentleyOttmann(std::span<const Vector2> points) {
    std::vector<BOASegment> segments;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector2 a = points[i], b = points[i + 1];
        segments.emplace_back(a, Vector2{b.x - 0.01f * (b.x - a.x), b.y - 0.01f * (b.y - a.y)});
    }
    std::vector<BOASegment*> pointers;
    // Pointers are taken once the vector is complete, because growing it could move the segments.
    for (auto& s : segments) pointers.push_back(&s);
    std::vector<BOASegment> result;
    // Copies the segments out, as the pointers refer to a local vector.
    for (BOASegment* s : CalculateBentleyOttmann(std::span<BOASegment* const>(pointers))) result.push_back(*s);
    return result;
}

}  // namespace scrivora
