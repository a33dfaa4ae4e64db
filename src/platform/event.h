#pragma once
// A typed multicast notification. Listeners may subscribe or unsubscribe (themselves or
// others) while the event is being raised: removals take effect at once, additions from
// the next raise on.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace qm {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) {
        SubscriptionId id = ++lastId_;
        listeners_.push_back({id, std::move(handler)});
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        for (auto& l : listeners_) {
            if (l.id == id) l.id = 0;  // swept after the current raise
        }
        if (depth_ == 0) Sweep();
    }

    void Raise(Args... args) {
        ++depth_;
        const std::size_t count = listeners_.size();  // listeners added during this raise wait
        for (std::size_t i = 0; i < count; ++i) {
            if (listeners_[i].id == 0) continue;
            Handler h = listeners_[i].handler;  // copy: the vector may grow while it runs
            h(args...);
        }
        if (--depth_ == 0) Sweep();
    }

    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (auto& l : listeners_)
            n += l.id != 0;
        return n;
    }

private:
    struct Listener {
        SubscriptionId id;
        Handler handler;
    };
    void Sweep() {
        std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
    }

    std::vector<Listener> listeners_;
    SubscriptionId lastId_ = 0;
    int depth_ = 0;
};

}  // namespace qm
