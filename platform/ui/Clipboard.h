#pragma once
// The system clipboard as text inputs use it. The window backend installs the real one;
// until then (and in tests) an in-memory clipboard stands in. Main thread only.
#include <memory>
#include <string>

namespace scrivora::platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;

    static Clipboard& Current();
    // Null restores the in-memory clipboard.
    static void Install(std::shared_ptr<Clipboard> clipboard);
};

class MemoryClipboard final : public Clipboard {
public:
    std::string GetText() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

}  // namespace scrivora::platform
