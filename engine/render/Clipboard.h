#pragma once

#include <string>

namespace eng {

// The system clipboard, for text. A window run uses the desktop's (or the phone's) clipboard; a
// headless run has no desktop, so its clipboard is a text kept for the run alone, which lets
// scripts copy and paste within one run.
class Clipboard {
public:
    // With useDevice false (headless) the system clipboard is never touched.
    explicit Clipboard(bool useDevice) : useDevice_(useDevice) {}

    void SetText(const std::string& text);
    // Empty when the clipboard holds no text.
    std::string GetText() const;

private:
    bool System() const;

    bool useDevice_;
    std::string text_;
};

}  // namespace eng
