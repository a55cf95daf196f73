#pragma once
// The test canvas: a layered canvas with no behaviour of its own (a test scene drops it in
// where a real canvas would go).
#include <string>

#include "canvas/layers/LayerDrawModule.h"

namespace scrivora {

class TestDrawModule final : public LayerDrawModule {
public:
    std::string DumpClassName() const override { return "TestDrawModule"; }
};

}  // namespace scrivora
