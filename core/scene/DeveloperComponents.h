#pragma once
// Developer-only components of test scenes; they have no effect on play.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/StepHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace scrivora {

// A button that switches the time scale between 0 and 1 at the end of the frame; its
// label names the next action ("Set timescale to 0" first).
class ToggleTimescale final : public platform::Component {
public:
    platform::Handle<platform::Button> button;
    platform::Handle<platform::Label> label;
    void Toggle();
    std::string LabelText() const;

protected:
    void OnCreated() override;

private:
    float next_ = 0;
};

// Draws `Iterations` times from a table of four entries weighted 1, 1, 1 and 0.5, a frame
// apart every 1000 draws, and keeps a "{index}: {count}" line per entry.
class WeightedTableTester final : public platform::Component {
public:
    int Iterations = 10000;
    std::vector<std::string> Results;

    void RunTest();
    bool IsRunning() const { return running_.IsRunning(); }

private:
    platform::StepHandle running_;
};

// Counts the click listeners of its button (the editor's "Get Listener Count").
class ButtonDebug final : public platform::Component {
public:
    int GetListenerCount() const;

protected:
    void OnCreated() override;

private:
    platform::Handle<platform::Button> button_;
    std::string objectName_;
};

}  // namespace scrivora
