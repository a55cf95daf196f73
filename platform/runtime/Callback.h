#pragma once
// A callable that is not an upward seam: one handed in with a single request (a prompt's
// answer, a download's completion, a validator) or built by its owner for its own use (a
// queued action, a wait's predicate, a clock the owner was constructed with). A hook a
// higher layer fills so that this piece can reach up is a seam instead: a RequiredHook or
// an OptionalHook with its reason (core/RequiredHook.h).
#include <functional>

namespace scrivora {

template <typename Signature>
using Callback = std::function<Signature>;

}  // namespace scrivora
