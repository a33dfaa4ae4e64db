#pragma once
// The office window, from the town's office building: one row per bought factory, whose
// button opens that factory's window over the office. While a factory window is open on top
// the office stays open underneath (MainUIManager::isOfficeOpen) and the factory window hands
// the screen back to it when it closes.
//
//   OfficeWindow
//     Dim, Panel: Intro, Factories/Factory<i>: Icon, Name, OpenButton; CloseButton
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/link_check.h"
#include "platform/event.h"

namespace qm {

class Button;
class CoreValuesManager;
class InputManager;
class Label;
class MainUIManager;
class Node;

struct OfficeUiLinks {
    std::function<void(std::string_view factoryId)> openFactoryWindow;
    std::function<void()> playSound;  // the window's opening click (a town tap has no button)

    void CheckLinks(LinkCheck& check) const {
        check.Require("openFactoryWindow", openFactoryWindow).Require("playSound", playSound);
    }
};

class OfficeUIManager {
public:
    OfficeUIManager(Node& canvas, CoreValuesManager& hub, MainUIManager& mainUi, InputManager& input);
    ~OfficeUIManager();
    OfficeUIManager(const OfficeUIManager&) = delete;
    OfficeUIManager& operator=(const OfficeUIManager&) = delete;

    OfficeUiLinks links;

    void OpenOffice();
    void CloseOffice();
    // A row's button: the factory's window opens over the office.
    void OpenFactory(std::string_view factoryId);
    // The factory window on top closed: the office shows again.
    void ShowAgain();

    bool IsOpen() const;
    bool IsShown() const;
    Node& Root() const { return *root_; }

    struct Row {
        Node* root = nullptr;
        Label* name = nullptr;
        Button* open = nullptr;
        std::string factoryId;
    };
    const std::vector<Row>& Rows() const { return rows_; }

private:
    void Build(Node& canvas);
    void AddRow(std::size_t index);
    void FillRows();
    void Show();

    CoreValuesManager& hub_;
    MainUIManager& mainUi_;
    InputManager& input_;
    Node* root_ = nullptr;
    Node* list_ = nullptr;
    std::vector<Row> rows_;  // one per factory site, the unbought ones hidden
    SubscriptionId backBinding_ = 0;
};

}  // namespace qm
