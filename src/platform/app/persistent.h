#pragma once
// Objects that survive scene changes (the sound player, the notification manager): one per
// type, owned by the app, destroyed in reverse order of creation when the app ends.
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace qm {

class Persistent {
public:
    Persistent() = default;
    Persistent(const Persistent&) = delete;
    Persistent& operator=(const Persistent&) = delete;
    ~Persistent() { Clear(); }

    // Creates the object of type T, replacing an existing one.
    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        Remove<T>();
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *object;
        entries_.push_back({std::type_index(typeid(T)), std::move(object)});
        return ref;
    }

    template <class T>
    T* Find() const {
        for (const Entry& e : entries_) {
            if (e.type == std::type_index(typeid(T))) return static_cast<T*>(e.object.get());
        }
        return nullptr;
    }

    template <class T>
    bool Remove() {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->type == std::type_index(typeid(T))) {
                std::shared_ptr<void> doomed = std::move(it->object);
                entries_.erase(it);
                return true;  // `doomed` ends here, after the list no longer names it
            }
        }
        return false;
    }

    void Clear() {
        while (!entries_.empty()) {
            std::shared_ptr<void> doomed = std::move(entries_.back().object);
            entries_.pop_back();
        }
    }

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    std::vector<Entry> entries_;
};

}  // namespace qm
