#pragma once
// A value holder's listeners: each setter of a controller stores its value
// and then calls every listener, synchronously, in the order they were added.
// A listener removed while the listeners run is not called any more.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace nb {

class ChangeNotifier {
public:
    ChangeNotifier() = default;
    ChangeNotifier(const ChangeNotifier&) = delete;
    ChangeNotifier& operator=(const ChangeNotifier&) = delete;
    virtual ~ChangeNotifier() = default;

    // Returns the id to remove the listener with.
    int addListener(std::function<void()> listener) {
        auto entry = std::make_shared<Entry>(Entry{next_, std::move(listener)});
        entries_.push_back(entry);
        return next_++;
    }
    void removeListener(int id) {
        for (auto& e : entries_)
            if (e->id == id) e->listener = nullptr;
        std::erase_if(entries_, [id](const auto& e) { return e->id == id; });
    }
    // Forgets every listener.
    void removeAllListeners() {
        for (auto& e : entries_) e->listener = nullptr;
        entries_.clear();
    }

protected:
    void notifyListeners() {
        auto entries = entries_;
        for (const auto& e : entries)
            if (e->listener) e->listener();
    }

private:
    struct Entry {
        int id;
        std::function<void()> listener;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int next_ = 1;
};

}  // namespace nb
