// A request handler run on a stack of its own, so that it can wait without holding its
// thread: the HTTP layer runs each request's handler in a fiber on the thread of the
// connection's event loop, and code deep inside it that must wait for another thread (a
// write waiting for its group's commit) suspends the fiber instead of blocking the loop. The
// loop goes on with its other connections and resumes the fiber once it is woken.
//
// A fiber runs only on the thread that started it. Wake may be called from any thread; the
// fiber's owner decides what waking does (the HTTP layer posts a resume to the loop).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace hx::server {

class RequestFiber {
  public:
    // `wake` is called (from any thread, once per Suspend) to have the owner call Resume.
    RequestFiber(std::function<void()> body, std::function<void()> wake);
    ~RequestFiber();
    RequestFiber(const RequestFiber&) = delete;
    RequestFiber& operator=(const RequestFiber&) = delete;

    // Runs the body until it ends or suspends; true once it has ended. The body must not
    // throw: it catches what it calls.
    bool Resume();
    bool Done() const { return done_; }
    bool Started() const { return started_; }

    // The fiber running on this thread now, or null outside every fiber.
    static RequestFiber* Current();
    // From inside the fiber: back to the caller of Resume, until the next Resume.
    void Suspend();
    // Asks the owner to resume the fiber (any thread).
    void Wake() { wake_(); }

    struct Context;
    // Where a new fiber's stack begins (called by the switch, not by users).
    static void Entry(RequestFiber* self);

  private:
    void SwitchIn();

    std::function<void()> body_;
    std::function<void()> wake_;
    std::unique_ptr<Context> context_;
    bool started_ = false;
    bool done_ = false;
};

}  // namespace hx::server
