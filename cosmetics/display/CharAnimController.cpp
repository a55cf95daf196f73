// Maps the game's character animations to a skeleton's own names, with fallbacks; placeholder
// animations are never played.
#include "cosmetics/display/CharAnimController.h"

#include <cctype>
#include <unordered_map>

#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {

using A = CharAnimController::CharAnimation;

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The split variants fall back to their plain result.
std::optional<A> Fallback(A animation) {
    switch (animation) {
        case A::Correct_Start:
        case A::Correct_Loop:
        case A::Correct_StartThenLoop: return A::Correct;
        case A::Wrong_Start:
        case A::Wrong_Loop:
        case A::Wrong_StartThenLoop: return A::Wrong;
        case A::Win_Start:
        case A::Win_Loop:
        case A::Win_StartThenLoop: return A::Win;
        case A::Lose_Start:
        case A::Lose_Loop:
        case A::Lose_StartThenLoop: return A::Lose;
        default: return std::nullopt;
    }
}

}  // namespace

bool CharAnimController::IsStartThenLoop(CharAnimation animation) {
    return animation == A::Correct_StartThenLoop || animation == A::Wrong_StartThenLoop ||
           animation == A::Win_StartThenLoop || animation == A::Lose_StartThenLoop;
}

std::string CharAnimController::LowerName(CharAnimation animation) { return Lower(EnumToString(animation)); }

// Filters the clips once per hash and keeps the result for the run. The returned reference stays
// valid as the cache grows, because unordered_map does not move its elements.
const CharAnimController::AnimationMap& CharAnimController::MapFor(const SkeletonData& data) {
    static std::unordered_map<std::string, AnimationMap> cache;  // by the data's hash
    const std::string hash = data.Hash();
    if (const auto found = cache.find(hash); found != cache.end()) return found->second;
    AnimationMap map;
    for (const auto& clip : data.Animations) {
        if (!clip) continue;
        const std::string key = Lower(clip->Name);
        // Work-in-progress and placeholder animations are never played by enumeration.
        if (key.starts_with("--") || key.find("test") != std::string::npos || clip->Duration <= 0.001f) continue;
        bool known = false;
        // Names differing only in case share a key, and the first clip wins: with "Win" before
        // "win", the entry plays "Win".
        for (const auto& entry : map.entries) known = known || entry.first == key;
        if (!known) map.entries.emplace_back(key, clip->Name);
    }
    return cache.emplace(hash, std::move(map)).first->second;
}

// Tries an exact name, then the plain result, then a prefix, then the raw clip list. Win_Loop
// without a "win_loop" clip restarts as Win, which may find "win" or, by prefix, "win_big". The
// recursion ends after one step, since plain results have no fallback.
std::pair<std::string, bool> CharAnimController::GetAnimName(CharAnimation animation) {
    if (AssocSkeletonDisplay == nullptr) AssocSkeletonDisplay = Object().GetComponent<SkeletonView>();
    if (AssocSkeletonDisplay == nullptr || !AssocSkeletonDisplay->skeletonData) return {"idle", false};
    const SkeletonData& data = *AssocSkeletonDisplay->skeletonData;
    const AnimationMap& map = MapFor(data);
    const std::string key = LowerName(animation);
    for (const auto& [lower, name] : map.entries)
        if (lower == key) return {name, true};
    if (const auto fallback = Fallback(animation)) return GetAnimName(*fallback);
    // Runs only after the exact pass, so "idle" is preferred to "idle2" whatever their order;
    // among several prefix matches the skeleton's first is taken.
    for (const auto& [lower, name] : map.entries)
        if (lower.starts_with(key)) return {name, true};
    // Compares the skeleton's own spelling with the lower-case key, so only a clip already named
    // in lower case matches.
    for (const auto& clip : data.Animations)
        if (clip && clip->Name == key) return {clip->Name, true};
    return {"idle", false};
}

}  // namespace scrivora
