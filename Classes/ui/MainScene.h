#pragma once

#include <functional>

#include "Classes/Routes.h"
#include "Classes/ui/MainLayers.h"

class MainSceneHeader;
class MainSceneMenu;

/// The hub: the layer that hosts every screen outside start-up and battle. It frames one current screen with the
/// header and the menu bar, keeps the history of a step-by-step flow and stacks modal screens above it.
class MainScene final : public Layer {
public:
    /// Makes a hub in a scene of its own and registers it as ZqData's `hubScene`.
    static Scene* createScene();
    /// The pictures of the hub and its screens that no sheet holds: its frame, the creature's stand and details,
    /// banners, creature and item icons and shines, and the iris before a battle. For loading ahead.
    static std::vector<std::string> pictures();
    static MainScene* create();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    /// Replaces the current screen and, with `clean`, empties the history.
    void changeLayer(MainLayers* layer, int zOrder = z::Screen, bool clean = true);
    void pushModalLayer(MainLayers* layer, int zOrder);
    void pushModalLayer(Node* node, int zOrder);

    /// One step forward. A screen that the history still holds at that step is reused, and the factory is not called.
    /// The screen returned has not begun its enter transition, so it can still be given its inputs.
    MainLayers* nextLayer(const std::function<MainLayers*()>& factory);
    template <class Screen>
    Screen* nextLayer() {
        return dynamic_cast<Screen*>(nextLayer([] { return Screen::create(); }));
    }
    /// Null, and no change, when the history does not reach that far back.
    MainLayers* backLayer(int steps);
    /// Steps back as well, but drops the current screen and those in between from the history.
    void abandonLayers(int steps);
    /// Lets the current screen leave and enter again.
    MainLayers* refreshLayer();
    /// Whether the history holds a screen besides the current one.
    bool checkKeepLayer() const;
    void cleanKeepLayer();

    void goHome();
    void goVarnoth();
    void goSkill();
    void goGacha();
    void goShop();
    void goOther();

    /// Closes the iris over the hub while the assets of the scene to come load, then runs `whenCovered`, which
    /// replaces the scene.
    void closeIris(const Assets& coming, std::function<void()> whenCovered);

    MainSceneMenu* getMainMenu() const { return mainMenu; }
    Sprite* getBackGround() const;
    void updateHeader();

    /// Overlays are not counted: one EndLoading ends them all.
    void StartLoading();
    void EndLoading();

    /// Runs instead of the normal entry, from tutorial number 4 on.
    std::function<void(MainScene*)> enterCallback;
    bool busy = false;
    MainLayers* currentLayer = nullptr;

private:
    void addFrame();
    void addTitlePlate();
    void openStore();

    void startEnter();
    void offerResume();
    void _loadBattleScene();
    void abandonSavedBattle();
    void openHome();

    void go(routes::Screen screen);
    void beginSwitch(MainLayers* layer);
    MainLayers* switchKeeping(MainLayers* layer);
    void dropFromHistory(MainLayers* layer);
    void enterCurrent();

    MainSceneHeader* header_ = nullptr;
    Weak<Node> iris_;
    MainSceneMenu* mainMenu = nullptr;
    int historyIndex = -1;
    RefVector<MainLayers> history;
};
