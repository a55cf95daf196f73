#pragma once
// An upward call of a platform piece that may have no listener, with its reason beside it.
// platform/ sits below core/ and cannot include core/RequiredHook.h, so the alias lives
// here; it names the same type as core's OptionalHook. Platform has no required hooks: a
// platform piece the game cannot do without takes an interface at construction.
#include <functional>

namespace scrivora::platform {

template <typename Signature>
using OptionalHook = std::function<Signature>;

}  // namespace scrivora::platform
