#pragma once
// The welcome-back screen that pays the offline earnings. The money reaches the wallet at the
// end of the coin flight after the player closes it (PayPendingRevenue settles a flight cut
// short by a pause or quit); it saves nothing itself.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class CoreValuesManager;
class GameManager;
class LinkCheck;
class Node;
class Random;

// The rewarded videos the two double buttons ask for.
inline constexpr std::string_view kDoubleMoneyWelcomeAd = "doubleMoneyWelcome";
inline constexpr std::string_view kDoubleLabWelcomeAd = "doubleLabWelcome";

// What one factory earned while the game was closed.
struct FactoryEarning {
    std::string name;
    double amount = 0;
};

// What the screen asks of the main screen, input, ads and sound; wired once by the game, which
// requires those CheckLinks lists. The optional ones do nothing while empty.
struct WelcomeScreenLinks {
    std::function<void(std::function<void()> onBack)> bindBackKey;
    std::function<void()> unbindBackKey;
    std::function<void(bool open)> setAnyWindowOpen;  // the main screen's isAnyWindowOpen
    std::function<void(bool visible)> showLevelBar;   // optional: the level bar stays as it is
    std::function<void()> checkDailyBonus;            // the daily bonus, once the screen closes
    // Optional: without the main screen's coin flight the money lands at once.
    std::function<void(int coins, std::function<void()> landed)> playCoinFlight;
    std::function<void()> playMoneySound;
    std::function<bool()> isOnline;  // optional: unwired counts as online
    // Optional for now: the ad controller is not the welcome screen's yet, and while this is
    // empty the double buttons ask for no video and pay nothing extra.
    std::function<void(std::string_view adName)> showRewardedAd;

    void CheckLinks(LinkCheck& check) const;
};

class WelcomeScreenManager {
public:
    WelcomeScreenManager(CoreValuesManager& hub, GameManager& game, Random& random);
    ~WelcomeScreenManager();
    WelcomeScreenManager(const WelcomeScreenManager&) = delete;
    WelcomeScreenManager& operator=(const WelcomeScreenManager&) = delete;

    WelcomeScreenLinks links;

    // Widgets (any may be null while the window is not built). BuildWindow makes them all.
    Node* welcomeUI = nullptr;
    Node* permanentUI = nullptr;
    Node* revenueText = nullptr;
    Node* revenueTextX2 = nullptr;
    Node* labPointsText = nullptr;
    Node* fullRevenueText = nullptr;
    Node* fullLabPointsText = nullptr;
    Node* doubleMoneyBtn = nullptr;
    Node* doubleLabBtn = nullptr;
    Node* timeFillImage = nullptr;
    Node* closeBtn = nullptr;
    Node* timeText = nullptr;  // how long the player was away
    // What each factory earned, above the total: a name and an amount a row.
    static constexpr std::size_t kFactoryRows = 8;
    struct FactoryRow {
        Node* row = nullptr;
        Node* name = nullptr;
        Node* amount = nullptr;
    };
    Node* factoryList = nullptr;
    std::array<FactoryRow, kFactoryRows> factoryRows{};
    // Builds the window under `parent` (hidden) and binds its buttons.
    void BuildWindow(Node& parent);

    bool isOpen = false;

    // One amount for the whole absence, shown without rows.
    void SetupWelcome(double revenue, float seconds);
    // What each factory earned; the screen pays their sum and lists them.
    void SetupWelcome(std::vector<FactoryEarning> factories, float seconds);
    void MakeValueCalculations();
    void GetDoubleMoney();
    void GetDoubleLab();
    void CloseWelcome();

    // Pays a coin flight still under way, or the amount of a screen still open, so that a
    // pause or quit saving now keeps the money. A screen closed later pays only what is new.
    void PayPendingRevenue();

    // Working values, readable by tests and the window.
    double RevenueGot() const { return _revenueGot; }
    float LabGot() const { return _labGot; }
    float TimeFill() const { return timeFill_; }
    bool IsPaying() const { return paying_; }
    // The rows as shown, each with the amount it pays; RevenueGot is their sum.
    const std::vector<FactoryEarning>& Rows() const { return rows_; }

    // Above the windows and the main screen, under the tutorial's hints.
    static constexpr int kSortKey = 40;

    // A full time bar means ten hours away.
    static constexpr float kFullBarSeconds = 36000;

private:
    void SetText(Node* node, const std::string& text);
    void Open(float seconds);
    void ShowRows();
    void Landed(unsigned flight);

    CoreValuesManager& hub_;
    GameManager& game_;
    Random& random_;

    float _fullSec = 0;
    double _fullRevenue = 0;
    float _fullLabPoints = 0;  // nothing supplies offline lab points yet
    bool _isDoubledRevenue = false;
    bool _isDoubledLab = false;
    double _revenueGot = 0;
    float _labGot = 0;
    float timeFill_ = 0;
    std::vector<FactoryEarning> earnings_;  // as handed in, before the cap and the doubling
    bool listed_ = false;                   // the earnings are shown as rows
    std::vector<FactoryEarning> rows_;
    double settled_ = 0;  // paid already while the screen stayed open (a pause or quit)

    bool paying_ = false;  // a coin flight is under way and its money not yet paid
    double payingAmount_ = 0;
    unsigned flight_ = 0;                                         // identifies the flight whose landing pays
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for callbacks that outlive us
};

}  // namespace qm
