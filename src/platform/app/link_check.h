#pragma once
// The links between the scene's objects are made once, when the scene starts, and a link
// that was forgotten would silently switch a feature off. So every owner lists the links it
// needs, and the scene checks them all before it runs:
//
//     LinkCheck check(missing, "FactoriesManager");
//     check.Require("missionController", missionController).Require("getTutorState", links.getTutorState);
//
// A link that may stay empty is not listed, and says why where it is declared.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Every missing link of a scene, as "<owner>.<link>".
class MissingLinks {
public:
    void Add(std::string_view owner, std::string_view link);
    bool Empty() const { return names_.empty(); }
    const std::vector<std::string>& Names() const { return names_; }
    // "missing links: FactoriesManager.missionController, TownWiring.openBuilding"
    std::string Message() const;

private:
    std::vector<std::string> names_;
};

// A scene that cannot start because links are missing.
class MissingLinkError : public std::runtime_error {
public:
    explicit MissingLinkError(const MissingLinks& missing) : std::runtime_error(missing.Message()) {}
};

class LinkCheck {
public:
    LinkCheck(MissingLinks& missing, std::string_view owner) : missing_(missing), owner_(owner) {}

    // A pointer, a std::function or anything else that tests false while unset.
    template <class Link>
    LinkCheck& Require(std::string_view name, const Link& link) {
        if (!static_cast<bool>(link)) missing_.Add(owner_, name);
        return *this;
    }

private:
    MissingLinks& missing_;
    std::string owner_;
};

}  // namespace qm
