#pragma once
// The links between the scene's objects are made when the scene starts, and a link that was
// forgotten would silently switch a feature off. So every owner lists the links it cannot work
// without, and the scene checks them all once, before it prepares any data:
//
//     void FactoriesManager::CheckLinks(LinkCheck& check) const {
//         check.Require("factoryView", factoryView).Require("getTutorState", links.getTutorState);
//     }
//     CheckLinksOf(missing, "FactoriesManager", factories);
//
// A link that may stay empty is not listed, says "optional: <why>" where it is declared, and
// is skipped when empty.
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

// Runs `owner.CheckLinks(LinkCheck&)` under the owner's name.
template <class Owner>
void CheckLinksOf(MissingLinks& missing, std::string_view ownerName, const Owner& owner) {
    LinkCheck check(missing, ownerName);
    owner.CheckLinks(check);
}

}  // namespace qm
