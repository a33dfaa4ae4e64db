#pragma once
// One path for every change the player makes. An action is plain data (which factory, which
// tap, which upgrade) so it can be written to the log and, later, replayed. The manager that
// owns the state checks it (`std::optional<Refusal> Check(const A&) const`: affordable, allowed
// now) and applies it (`void Apply(const A&)`, private, reached only through Perform), and
// Perform writes one log line either way:
//
//     action BuyTap factory=factory_2 tap=1: done
//     action BuyTap factory=factory_2 tap=1: refused: not enough money
//
// A refused action changes nothing. Windows, the scripted players and tests all go through
// Perform, so no caller can skip the owner's checks.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/log.h"

namespace qm {

// Why an action was refused, in words fit for the log ("not enough money", "already bought").
struct Refusal {
    std::string reason;
};

struct ActionResult {
    std::optional<Refusal> refusal;  // empty: the action was applied

    bool Done() const { return !refusal.has_value(); }
    explicit operator bool() const { return Done(); }
    std::string_view Reason() const {
        return refusal ? std::string_view(refusal->reason) : std::string_view();
    }
};

// The reasons every owner gives, in one place so the log reads the same everywhere.
namespace refusals {
inline constexpr std::string_view kNotEnoughMoney = "not enough money";
inline constexpr std::string_view kNotEnoughCrystals = "not enough crystals";
inline constexpr std::string_view kAlreadyBought = "already bought";
inline constexpr std::string_view kAlreadyAtMaximum = "already at maximum";
inline constexpr std::string_view kNoSuchFactory = "no such factory";
inline constexpr std::string_view kNoSuchTap = "no such tap";
inline constexpr std::string_view kNoSuchUpgrade = "no such upgrade";
inline constexpr std::string_view kFactoryNotBuilt = "factory not built";
inline constexpr std::string_view kNoTapAtWork = "no tap at work";
inline constexpr std::string_view kNotAvailableYet = "not available yet";
inline constexpr std::string_view kAlreadyBuilding = "already under construction";
inline constexpr std::string_view kNotBuilding = "not under construction";
}  // namespace refusals

inline std::optional<Refusal> Refuse(std::string_view reason) {
    return Refusal{std::string(reason)};
}

// Owners make Apply private and befriend this, so Perform is the only way in.
struct ActionRunner {
    template <class Owner, class Action>
    static void Apply(Owner& owner, const Action& action) {
        owner.Apply(action);
    }
};

// Checks the action with its owner, applies it or refuses it, and logs one line. An action
// struct names itself (`static constexpr std::string_view kName`) and its fields (`Fields()`).
template <class Owner, class Action>
ActionResult Perform(Owner& owner, const Action& action) {
    const std::string fields = action.Fields();
    const std::string_view gap =
        fields.empty() ? "" : " ";  // an action without fields: "action OpenLevelUp: done"
    if (std::optional<Refusal> refusal = std::as_const(owner).Check(action)) {
        log::Infof("action {}{}{}: refused: {}", Action::kName, gap, fields, refusal->reason);
        return ActionResult{std::move(refusal)};
    }
    ActionRunner::Apply(owner, action);
    log::Infof("action {}{}{}: done", Action::kName, gap, fields);
    return ActionResult{};
}

}  // namespace qm
