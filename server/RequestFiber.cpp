#include "server/RequestFiber.h"

#include <cxxabi.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define HX_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HX_FIBER_ASAN 1
#endif
#endif
#ifdef HX_FIBER_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

#if !defined(__x86_64__)
#error "RequestFiber switches stacks on x86-64 only"
#endif

// Switching stacks: hx_fiber_switch saves the registers a call must keep (and the floating
// point control words) on the running stack, stores its stack pointer in *from, and goes on
// with the stack at `to` the same way back. A new stack starts in hx_fiber_start, which calls
// hx_fiber_entry with the fiber (placed in rbx). Unlike swapcontext, no system call.
extern "C" void hx_fiber_switch(void** from, void* to);
extern "C" void hx_fiber_entry(void* fiber);
asm(R"(
    .text
    .globl hx_fiber_switch
    .type hx_fiber_switch, @function
hx_fiber_switch:
    .cfi_startproc
    pushq %rbp
    pushq %rbx
    pushq %r12
    pushq %r13
    pushq %r14
    pushq %r15
    subq $8, %rsp
    stmxcsr (%rsp)
    fnstcw 4(%rsp)
    movq %rsp, (%rdi)
    movq %rsi, %rsp
    ldmxcsr (%rsp)
    fldcw 4(%rsp)
    addq $8, %rsp
    popq %r15
    popq %r14
    popq %r13
    popq %r12
    popq %rbx
    popq %rbp
    ret
    .cfi_endproc
    .size hx_fiber_switch, .-hx_fiber_switch

    .globl hx_fiber_start
    .type hx_fiber_start, @function
hx_fiber_start:
    .cfi_startproc
    .cfi_undefined rip
    movq %rbx, %rdi
    call hx_fiber_entry@PLT
    ud2
    .cfi_endproc
    .size hx_fiber_start, .-hx_fiber_start
    .section .note.GNU-stack, "", @progbits
    .text
)");
extern "C" void hx_fiber_start();

namespace hx::server {

namespace {

// The handlers parse, build and write JSON of bounded depth; the sanitizer's frames are larger.
#ifdef HX_FIBER_ASAN
constexpr std::size_t kStackBytes = 1024 * 1024;
#else
constexpr std::size_t kStackBytes = 256 * 1024;
#endif
// Stacks kept per thread for the next fibers (each is only address space until touched).
constexpr std::size_t kPooledStacks = 64;

// A stack with a page below it that faults on touch, so an overflow stops the process instead
// of writing over another stack.
struct Stack {
    void* base = nullptr;  // the guard page
    std::size_t bytes = 0;
    char* Bottom() const { return static_cast<char*>(base) + Page(); }
    std::size_t Size() const { return bytes - Page(); }
    static std::size_t Page() {
        static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        return page;
    }
};

class StackPool {
  public:
    ~StackPool() {
        for (const Stack& stack : free_) {
            munmap(stack.base, stack.bytes);
        }
    }
    Stack Take() {
        if (!free_.empty()) {
            Stack stack = free_.back();
            free_.pop_back();
            return stack;
        }
        Stack stack;
        stack.bytes = kStackBytes + Stack::Page();
        stack.base = mmap(nullptr, stack.bytes, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
        if (stack.base == MAP_FAILED) {
            throw std::bad_alloc();
        }
        mprotect(stack.base, Stack::Page(), PROT_NONE);
        return stack;
    }
    void Give(const Stack& stack) {
        if (free_.size() < kPooledStacks) {
            free_.push_back(stack);
        } else {
            munmap(stack.base, stack.bytes);
        }
    }

  private:
    std::vector<Stack> free_;
};

// The C++ runtime keeps the exceptions being handled per thread (the innermost catch first). A
// fiber suspended inside a catch block keeps its own while others throw and catch on the same
// thread: each switch swaps the thread's record with the one kept for the other side. This is
// the layout of the Itanium C++ ABI's __cxa_eh_globals.
struct ExceptionState {
    void* caughtExceptions = nullptr;
    unsigned int uncaughtExceptions = 0;
};

void SwapExceptions(ExceptionState& kept) {
    auto* thread = reinterpret_cast<ExceptionState*>(abi::__cxa_get_globals());
    std::swap(*thread, kept);
}

thread_local StackPool tStacks;
thread_local RequestFiber* tCurrent = nullptr;

}  // namespace

struct RequestFiber::Context {
    // The saved stack pointers: the fiber's while it does not run, the caller's while it runs.
    void* fiber = nullptr;
    void* caller = nullptr;
    Stack stack;
    // The caller's stack, for the sanitizer's bookkeeping of the switches.
    const void* callerBottom = nullptr;
    std::size_t callerSize = 0;
    void* fakeStack = nullptr;
    // The side not running: the caller's while the fiber runs, the fiber's while it does not.
    ExceptionState exceptions;
};

RequestFiber::RequestFiber(std::function<void()> body, std::function<void()> wake)
    : body_(std::move(body)), wake_(std::move(wake)), context_(std::make_unique<Context>()) {}

RequestFiber::~RequestFiber() {
    if (context_->stack.base != nullptr) {
        tStacks.Give(context_->stack);
    }
}

RequestFiber* RequestFiber::Current() {
    return tCurrent;
}

void RequestFiber::Entry(RequestFiber* self) {
#ifdef HX_FIBER_ASAN
    __sanitizer_finish_switch_fiber(nullptr, &self->context_->callerBottom,
                                    &self->context_->callerSize);
#endif
    self->body_();
    self->done_ = true;
    SwapExceptions(self->context_->exceptions);
#ifdef HX_FIBER_ASAN
    // The fiber ends: its fake stack goes with it.
    __sanitizer_start_switch_fiber(nullptr, self->context_->callerBottom,
                                   self->context_->callerSize);
#endif
    // Never comes back (nothing resumes an ended fiber); were it to, hx_fiber_start traps.
    void* ended = nullptr;
    hx_fiber_switch(&ended, self->context_->caller);
}

bool RequestFiber::Resume() {
    if (done_) {
        return true;
    }
    Context& context = *context_;
    if (!started_) {
        started_ = true;
        context.stack = tStacks.Take();
        // The first switch pops these as hx_fiber_switch pushed them, and returns into
        // hx_fiber_start, whose call then finds the stack aligned as a call expects.
        auto* top = reinterpret_cast<std::uintptr_t*>(
            (reinterpret_cast<std::uintptr_t>(context.stack.Bottom() + context.stack.Size()) - 16) &
            ~std::uintptr_t{15});
        top[-1] = reinterpret_cast<std::uintptr_t>(&hx_fiber_start);  // return address
        top[-2] = 0;                                                  // rbp
        top[-3] = reinterpret_cast<std::uintptr_t>(this);             // rbx
        for (int i = 4; i <= 7; ++i) {
            top[-i] = 0;  // r12 to r15
        }
        // MXCSR and the x87 control word at their defaults.
        top[-8] = std::uintptr_t{0x1F80} | (std::uintptr_t{0x037F} << 32);
        context.fiber = &top[-8];
    }
    SwitchIn();
    if (done_) {
        tStacks.Give(context.stack);
        context.stack = {};
    }
    return done_;
}

void RequestFiber::SwitchIn() {
    Context& context = *context_;
    RequestFiber* outer = tCurrent;
    tCurrent = this;
    SwapExceptions(context.exceptions);
#ifdef HX_FIBER_ASAN
    void* fake = nullptr;
    __sanitizer_start_switch_fiber(&fake, context.stack.Bottom(), context.stack.Size());
#endif
    hx_fiber_switch(&context.caller, context.fiber);
#ifdef HX_FIBER_ASAN
    __sanitizer_finish_switch_fiber(fake, nullptr, nullptr);
#endif
    // Back when the fiber suspends or ends.
    tCurrent = outer;
}

void RequestFiber::Suspend() {
    Context& context = *context_;
    SwapExceptions(context.exceptions);
#ifdef HX_FIBER_ASAN
    __sanitizer_start_switch_fiber(&context.fakeStack, context.callerBottom, context.callerSize);
#endif
    hx_fiber_switch(&context.fiber, context.caller);
#ifdef HX_FIBER_ASAN
    __sanitizer_finish_switch_fiber(context.fakeStack, &context.callerBottom, &context.callerSize);
#endif
    // Resumed: SwitchIn made this fiber the current one again.
}

}  // namespace hx::server

extern "C" void hx_fiber_entry(void* fiber) {
    hx::server::RequestFiber::Entry(static_cast<hx::server::RequestFiber*>(fiber));
}
