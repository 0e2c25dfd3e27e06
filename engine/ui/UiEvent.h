// A list of listeners called in the order they were added (button clicks, value changes).
// Listeners may add or remove listeners, or destroy the sender, while it is invoked: the call
// runs over the list as it was when Invoke began, skipping the ones removed meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener) {
        auto entry = std::make_shared<Entry>(Entry{nextId_++, std::move(listener), true});
        entries_.push_back(entry);
        return entry->id;
    }
    bool RemoveListener(ListenerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->live = false;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) {
            e->live = false;
        }
        entries_.clear();
    }
    std::size_t ListenerCount() const { return entries_.size(); }

    void Invoke(Args... args) {
        const auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (e->live && e->fn) {
                e->fn(args...);
            }
        }
    }

  private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId nextId_ = 1;
};

}  // namespace engine::ui
