#pragma once
// Whether the internet can be reached. The game only asks; it never waits for a change.
namespace qm {

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool IsReachable() const = 0;
};

// Desktop: reachable unless told otherwise (--offline, or a test).
class DesktopReachability final : public Reachability {
public:
    explicit DesktopReachability(bool reachable = true) : reachable_(reachable) {}
    bool IsReachable() const override { return reachable_; }
    void SetReachable(bool reachable) { reachable_ = reachable; }

private:
    bool reachable_;
};

}  // namespace qm
