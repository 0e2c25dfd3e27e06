// Marker interfaces that group panels for the bulk operations of the panel manager. Only
// ITopState and IAniShow have operations.
#pragma once

namespace hx {

// Kept by the tutorial's close-all-but.
class IBaseUI {
  public:
    virtual ~IBaseUI() = default;
};

// Button bars hidden and shown together.
class IBtnUI {
  public:
    virtual ~IBtnUI() = default;
};

// Floating tips hidden and shown together.
class ITipUI {
  public:
    virtual ~ITipUI() = default;
};

// Kept when a house load closes the panels (no panel carries it).
class IGuideLock {
  public:
    virtual ~IGuideLock() = default;
};

// Kept when the friend-visit panel opens.
class ISocialContactLayer {
  public:
    virtual ~ISocialContactLayer() = default;
};

// Told when it becomes the top of the top-state list.
class ITopState {
  public:
    virtual ~ITopState() = default;
    virtual void ShowTopState() = 0;
};

// Shown with ShowAni instead of Show when opened.
class IAniShow {
  public:
    virtual ~IAniShow() = default;
    virtual void ShowAni() = 0;
};

}  // namespace hx
