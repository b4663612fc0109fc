/*
 * Gives the lower floors their way to the interface through two ports, one for the game and one
 * for resources, whose adapters forward to the panel and UI managers. It also keeps the mark that
 * the scripts were stopped: the game's port sets it, ScriptsWereStopped reads it, and
 * ShowScriptsStopped puts up the box. The mark is a service of the runtime, so a fresh runtime
 * starts without it.
 */
#include "app/wiring/wiring.h"
#include "engine/core/runtime.h"
#include "framework/ports.h"
#include "resources/ports.h"
#include "ui/panels/fade_panel.h"
#include "ui/panels/message_box.h"
#include "ui/panels/panel_manager.h"
#include "ui/panels/waiting_panel.h"
#include "ui/root/image_sprites.h"
#include "ui/root/ui_manager.h"

namespace rivod::app {
namespace {

/// Whether the game's scripts were stopped in this runtime.
struct Stop {
    bool happened = false;
};

class InterfaceForGame final : public GameInterface {
public:
    void PrepareWaitingIndicator(bool forceSilent) override {
        const auto indicator = UI_Waiting_Panel_Manager::GetInstance();
        // The mode is only ever switched on here; false leaves it as it is.
        if (forceSilent) indicator->SetForceSilentMode(true);
    }

    void CloseFade() override {
        // Without a fade there is nothing to close, so the manager is asked for only when it
        // exists.
        if (UI_FadeInOut_Manager::IsExist()) UI_FadeInOut_Manager::GetInst()->CloseUI();
    }

    void ClearPanels() override { HostFramework::PanelManager::Clear(); }

    engine::Handle<engine::Camera> GetUICamera() override { return UIManager::UICamera(); }

    void SetImageSprite(engine::Handle<engine::Image> image, UIConfigTypeEnum type, int id) override {
        // The namespace is needed: inside this class the plain name would find this very method,
        // which hides the free function.
        rivod::SetImageSprite(image, type, id);
    }

    // Only sets the mark and shows nothing yet. The box has to appear in the runtime that replaces
    // this one, which is the task of the free function of the same name.
    void ShowScriptsStopped() override { engine::Service<Stop>().happened = true; }
};

class InterfaceForResources final : public ResourceInterface {
public:
    void LoadUIConfig() override { UIManager::Sprites().LoadUIConfig(); }

    std::optional<UIABConfigClass> GetUIConfig(UIConfigTypeEnum type, int id) override {
        return UIManager::Sprites().GetUIConfig(type, id);
    }

    void SetWaiting(bool waiting) override {
        const auto indicator = UI_Waiting_Panel_Manager::GetInstance();
        waiting ? indicator->ShowUI(FloatType::NORMALWAITTING) : indicator->HideUI(FloatType::NORMALWAITTING);
    }

    void AskToRetry(const std::string& text, base::Action<bool> onAnswer) override {
        // Makes the handler for one button. The inner lambda copies onAnswer and ok, since the
        // button may be pressed after this method has returned and its locals are gone.
        const auto answer = [&](bool ok) {
            return [onAnswer, ok] {
                onAnswer(ok);
                UI_MessageBox_Manager::GetInst().CloseUI();
            };
        };
        UI_MessageBox_Manager::GetInst().ShowMessageBox_OKCancel(text, answer(true), answer(false));
    }
};

}  // namespace

// Looks for the mark without making it: a null service means that nothing in this runtime has
// reported a stop.
bool ScriptsWereStopped() {
    const Stop* stop = engine::FindService<Stop>();
    return stop && stop->happened;
}

void ShowScriptsStopped() {
    // The client's own box, out of its package, on an interface that it builds afresh, since no script may draw or
    // answer it.
    static constexpr char kText[] =
        "The game's scripts kept running past their limits and have been stopped, so the game can't go on. "
        "Quit, and start it again later.";
    UI_MessageBox_Manager::GetInst().ShowMessageBox_OKCancel(
        {.ContentText = kText,
         .OkFunc = [] { engine::Runtime::Current().RequestQuit(); },
         .CancelBtnShow = false,
         .OkBtnText = "Quit",
         .IsShowOkBtnIcon = false},
        false);
}

void WireInterface() {
    engine::Port<GameInterface>::Wire(std::make_unique<InterfaceForGame>());
    engine::Port<ResourceInterface>::Wire(std::make_unique<InterfaceForResources>());
}

}  // namespace rivod::app
