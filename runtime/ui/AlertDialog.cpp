/*
 * Builds a modal dialog from plain display objects and reports which button was chosen. show()
 * hands ownership to the stage's overlay, while the stage also keeps a raw pointer to the dialog
 * showing. Each button tap, the back key and a replacement by a newer dialog end in choose(),
 * which clears that pointer, takes the dialog off the overlay and then calls the callback.
 */
#include "runtime/ui/AlertDialog.h"

#include "runtime/app/Stage.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/input/TouchEvent.h"

namespace rt {

namespace {
constexpr float PANEL_W = 400, PANEL_H = 240, BUTTON_H = 56;
}  // namespace

AlertDialog* AlertDialog::show(Stage& stage, const std::string& title, const std::string& message,
                               const std::string& button0, const std::string& button1,
                               std::function<void(int)> onChoice) {
    // One dialog at a time: the old one is dismissed.
    if (AlertDialog* old = stage.dialog()) old->choose(-1);
    auto dialog =
        std::make_unique<AlertDialog>(stage, title, message, button0, button1, std::move(onChoice));
    // Registered through a raw pointer, which stays good when the unique_ptr moves into the
    // overlay below.
    stage.setDialog(dialog.get());
    return stage.overlay().addChild(std::move(dialog));
}

AlertDialog::AlertDialog(Stage& stage, const std::string& title, const std::string& message,
                         const std::string& button0, const std::string& button1,
                         std::function<void(int)> onChoice)
    : stage_(stage), onChoice_(std::move(onChoice)), buttons_(button1.empty() ? 1 : 2) {
    setName("AlertDialog");
    // The dim layer swallows every touch outside the panel: the dialog is modal.
    auto* dim = add<Quad>(Stage::WIDTH, Stage::HEIGHT, 0x000000);
    dim->setAlpha(0.5f);
    dim->setName("alertDim");
    float px = (Stage::WIDTH - PANEL_W) / 2, py = (Stage::HEIGHT - PANEL_H) / 2;
    auto* panel = add<Quad>(PANEL_W, PANEL_H, 0xF4F4F4);
    panel->setPosition(px, py);
    auto* head = add<TextField>(PANEL_W - 40, 40, title, "Verdana", 22, 0x202020, true);
    head->setPosition(px + 20, py + 16);
    head->setName("alertTitle");
    // The height left is 240 - 40 - 16 - 56 - 32 = 96, so the message ends at 156, 12 above the
    // buttons at 168.
    auto* body = add<TextField>(PANEL_W - 40, PANEL_H - 40 - 16 - BUTTON_H - 32, message, "Verdana",
                                18, 0x404040);
    body->setPosition(px + 20, py + 60);
    body->setName("alertMessage");
    float by = py + PANEL_H - BUTTON_H - 16;
    if (buttons_ == 1) {
        addButton(0, button0, px + 20, by, PANEL_W - 40);
    } else {
        // Three gaps of 20 leave (400 - 60) / 2 = 170 for each button; the second starts at 20 +
        // 170 + 20 = 210.
        float w = (PANEL_W - 60) / 2;
        addButton(0, button0, px + 20, by, w);
        addButton(1, button1, px + 40 + w, by, w);
    }
}

AlertDialog::~AlertDialog() {
    // Covers a dialog destroyed without choose(); a newer dialog's registration is left alone.
    if (stage_.dialog() == this) stage_.setDialog(nullptr);
}

Sprite* AlertDialog::addButton(int index, const std::string& label, float x, float y, float w) {
    auto* button = add<Sprite>();
    button->setName("alertButton" + std::to_string(index));
    button->setPosition(x, y);
    auto* face = button->add<Quad>(w, BUTTON_H, index == 0 ? 0x3A7BD5 : 0x8A8A8A);
    face->setName("alertButton" + std::to_string(index));
    auto* text = button->add<TextField>(w, BUTTON_H, label, "Verdana", 20, 0xFFFFFF, true);
    text->setTouchable(false);
    button->on<TouchEvent>(TouchEvent::TAP, [this, index](TouchEvent&) { choose(index); });
    return button;
}

void AlertDialog::choose(int index) {
    // Cleared before the callback runs, so a callback that calls show() finds no old dialog to
    // dismiss.
    if (stage_.dialog() == this) stage_.setDialog(nullptr);
    std::function<void(int)> done = std::move(onChoice_);
    std::unique_ptr<DisplayObject> self = removeFromParent();  // destroyed when this returns
    // Uses locals only, since the dialog is already off the overlay; -1 closes it without an
    // answer.
    if (done && index >= 0) done(index);
}

}  // namespace rt
