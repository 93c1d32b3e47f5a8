#pragma once

#include <vector>

#include "Classes/Engine.h"

class MainScene;

/// The hub's menu bar: six entries, of which the lit one follows a dragging finger and opens on release.
class MainSceneMenu final : public Node {
public:
    enum kMenu : int { kNone = -1, kHome, kVarnoth, kSkill, kGacha, kShop, kOther };

    static MainSceneMenu* create();

    void onEnter() override;

    /// Opens the entry's top screen. Screens pass false for `fromTouch`, which also moves the highlight.
    void touchMenu(int entry, bool fromTouch);
    /// Marks and lights the entry without opening anything.
    void changeMenu(int entry);

    MainScene* scene = nullptr;
    int selectedMenu = kNone;
    int shownMenu = kNone;

private:
    bool onTouchBegan(int column);
    void onTouchEnded(int column);
    void open(int entry);
    void _selectMenu(int entry);
    void _changeMenu(int entry, bool on);
    static bool _checkTurorial(int entry);

    std::vector<SpriteFrame> normalFrames;
    std::vector<Sprite*> buttons;
};
