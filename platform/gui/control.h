#pragma once

#include <memory>

// A piece of a window: the form itself or one of its controls. The toolkit's
// widget lives behind Native, so that no header of ours needs the toolkit's.
class TControl {
public:
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    // In pixels at 96 dpi; the toolkit scales them to the screen.
    void SetBounds(int left, int top, int width, int height);

    struct Native;
    Native& native() const { return *native_; }

protected:
    explicit TControl(std::unique_ptr<Native> native);

private:
    std::unique_ptr<Native> native_;
};
