#include "shell/tutor/tutor_overlays.h"

#include <cmath>
#include <numbers>

#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/text/localization.h"

namespace qm {
namespace {

constexpr Vec2 kHintSize{960, 330};
constexpr float kCharacterWidth = 230;
constexpr Color kDim{0.02f, 0.03f, 0.08f, 0.62f};
constexpr Color kText{0.13f, 0.16f, 0.24f, 1};
constexpr float kPointerGap = 30;  // between the arrow tip and the centre of its target
constexpr Color kContinue{0.2f, 0.68f, 0.36f, 1};

Node& Child(Node& parent, const char* name, Vec2 position, Vec2 size) {
    Node& n = parent.AddChild(name);
    n.SetPosition(position);
    n.SetSize(size);
    return n;
}

// What the player should press inside a lifted element: its first usable button, if any.
const Node* FindButton(const Node& node) {
    if (const auto* button = node.Get<Button>(); button && button->Interactable()) return &node;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const Node& child = node.Child(i);
        if (!child.IsActiveSelf() || child.IsDestroyed()) continue;
        if (const Node* found = FindButton(child)) return found;
    }
    return nullptr;
}

}  // namespace

TutorOverlays::TutorOverlays(Node& canvas) {
    Node& root = canvas.AddChild("Tutor");
    root.SetPivot({0, 0});
    root.SetSize({kCanvasWidth, kCanvasHeight});
    root.SetSortKey(kSortKey);
    root_ = root.Ref();
}

TutorOverlays::~TutorOverlays() = default;

void TutorOverlays::Configure(const TutorOverlaysSO& looks, const std::vector<TutorStepSO>& steps) {
    looks_ = looks;
    for (const TutorStepSO& step : steps)
        hintKeys_[step.type] = step.hintKey;
    for (auto& [type, overlay] : overlays_)
        overlay.look = looks_.Find(TutorsTypeName(type));
}

void TutorOverlays::SetContinueAction(TutorsType type, std::function<void()> action) {
    continueActions_[type] = std::move(action);
}

TutorOverlays::Overlay& TutorOverlays::Build(TutorsType type) {
    auto found = overlays_.find(type);
    if (found != overlays_.end() && found->second.node) return found->second;

    Overlay overlay;
    overlay.look = looks_.Find(TutorsTypeName(type));
    const bool dim = overlay.look ? overlay.look->dim : true;
    const bool withContinue = overlay.look && overlay.look->continueButton;

    Node& node = root_.Get()->AddChild(std::string(TutorsTypeName(type)));
    node.SetPivot({0, 0});
    node.SetSize({kCanvasWidth, kCanvasHeight});
    node.SetActive(false);

    Node& shade = Child(node, "Dim", {kCanvasWidth / 2, kCanvasHeight / 2}, {kCanvasWidth, kCanvasHeight});
    shade.AddImage().SetTint(kDim);
    shade.SetRaycastTarget(true);
    shade.SetActive(dim);

    Node& hint = Child(node, "Hint", {kCanvasWidth / 2, 400}, kHintSize);
    Node& panel = Child(hint, "Panel", {0, 0}, kHintSize);
    panel.AddImage("panel");
    panel.SetRaycastTarget(true);  // a press on the hint itself never reaches the town

    Node& character = Child(hint, "Character", {-kHintSize.x / 2 + kCharacterWidth / 2 + 10, -20},
                            {kCharacterWidth, kCharacterWidth * 1.35f});
    character.AddImage("tutor_character").SetPreserveAspect(true);

    Node& text = Child(hint, "Text", {0, withContinue ? -35.0f : 0.0f}, {kHintSize.x - 80, kHintSize.y - 60});
    auto it = hintKeys_.find(type);
    Label& label = text.AddLabel(
        L::Localize(it != hintKeys_.end() ? it->second : "Tutorial." + std::string(TutorsTypeName(type))));
    label.SetFontSize(44);
    label.SetColor(kText);
    label.SetWrap(true);

    if (withContinue) {
        Node& button = Child(hint, "Continue", {kHintSize.x / 2 - 170, kHintSize.y / 2 - 62}, {260, 86});
        button.AddImage("button").SetTint(kContinue);
        Node& caption = Child(button, "Text", {0, 0}, {260, 86});
        caption.AddLabel(L::Localize("Tutorial.Continue")).SetFontSize(40);
        caption.GetLabel()->SetBold(true);
        button.AddBehaviour<Button>().onClick.Subscribe([this, type] {
            auto action = continueActions_.find(type);
            if (action != continueActions_.end() && action->second)
                action->second();
            else if (onContinue)
                onContinue(type);
        });
        overlay.continueButton = button.Ref();
    }

    Node& pointer = hint.AddChild("Pointer");
    pointer.SetSize({120, 150});
    pointer.SetPivot({0.5f, 1.0f});  // the arrow's tip
    pointer.AddImage("tutor_arrow").SetPreserveAspect(true);
    pointer.SetActive(false);

    overlay.node = node.Ref();
    overlay.hint = hint.Ref();
    overlay.text = text.Ref();
    overlay.character = character.Ref();
    overlay.pointer = pointer.Ref();
    return overlays_[type] = std::move(overlay);
}

Node* TutorOverlays::OverlayNode(TutorsType type) {
    return Build(type).node.Get();
}

void TutorOverlays::Show(TutorsType type, const std::vector<Node*>& liftedElements) {
    if (shown_ && *shown_ != type) Hide(*shown_);
    Overlay& overlay = Build(type);
    overlay.lifted.clear();
    for (Node* element : liftedElements) {
        if (element) overlay.lifted.push_back(element->Ref());
    }
    const bool characters = showCharacters && showCharacters();
    if (Node* c = overlay.character.Get()) c->SetActive(characters);
    if (Node* t = overlay.text.Get()) {
        const float shift = characters ? kCharacterWidth / 2 : 0;
        t->SetPosition({shift, t->Position().y});
        t->SetSize({kHintSize.x - 80 - 2 * shift, t->Size().y});
    }
    overlay.node.Get()->SetActive(true);
    shown_ = type;
    Place(overlay);
}

void TutorOverlays::Hide(TutorsType type) {
    auto it = overlays_.find(type);
    if (it != overlays_.end()) {
        if (Node* node = it->second.node.Get()) node->SetActive(false);
        it->second.lifted.clear();
    }
    if (shown_ == type) shown_.reset();
}

std::optional<Vec2> TutorOverlays::PointerTarget(const Overlay& overlay) const {
    if (overlay.look && !overlay.look->pointAt.empty()) {
        return townObjectOnScreen ? townObjectOnScreen(overlay.look->pointAt) : std::nullopt;
    }
    for (const NodeRef& ref : overlay.lifted) {
        if (const Node* n = ref.Get()) {
            const Node* button = FindButton(*n);
            return (button ? button : n)->WorldCenter();
        }
    }
    return std::nullopt;
}

// The hint goes to the half of the screen away from what it points at, so it never covers it.
void TutorOverlays::Place(Overlay& overlay) {
    Node* hint = overlay.hint.Get();
    Node* pointer = overlay.pointer.Get();
    if (!hint || !pointer) return;
    const auto target = PointerTarget(overlay);
    const bool targetLow = target && target->y > kCanvasHeight * 0.5f;
    hint->SetPosition({kCanvasWidth / 2, target && !targetLow ? kCanvasHeight - 420 : 420});
    PlacePointer(*pointer, target);
}

void TutorOverlays::PlacePointer(Node& pointer, std::optional<Vec2> target) const {
    pointer.SetActive(target.has_value());
    if (!target) return;
    // The arrow bobs just above its target, pointing down at it.
    const float bob = 18 * (0.5f + 0.5f * std::sin(clock_ * 2 * std::numbers::pi_v<float> * 1.4f));
    pointer.SetWorldPosition({target->x, target->y - kPointerGap - bob});
}

void TutorOverlays::Update(float unscaledDeltaTime) {
    clock_ += unscaledDeltaTime;
    if (!shown_) return;
    auto it = overlays_.find(*shown_);
    if (it == overlays_.end()) return;
    Overlay& overlay = it->second;
    Node* pointer = overlay.pointer.Get();
    if (!pointer) return;
    // The target may move (a town object as the camera glides, a widget as its window animates).
    PlacePointer(*pointer, PointerTarget(overlay));
}

}  // namespace qm
