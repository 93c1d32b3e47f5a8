#pragma once

#include "Classes/battle/actor/ActorView.h"
#include "Classes/model/battle/ZqObjMember.h"

class BattleScene;
namespace engine {
class ProgressBar;
}

/// A member of the party on screen: its icon, and from the start of the battle its HP ring and SP.
class MemberView final : public ActorView {
public:
    static constexpr int kEmoteCount = 16;
    /// The ring of its hit points, which the battle loads ahead.
    static constexpr const char* kHpRingPicture = "800/101.png";

    MemberView(ZqObjMember* member, Sprite* icon);

    ZqObjMember* getMember() const { return member_; }

    void addGauges();
    void hopIntoLobby(float delay);

    /// Raises the icon for the member's turn, and lowers it again.
    void startAttacker();
    void endAttacker();

    void actionHpBar();
    void actionSpText();
    /// Lets the icon glow while the special is ready.
    void actionSpec();
    void resetBuffs() override;
    void actionDamageIcon();
    /// The number that jumps over the member; a heal is negative.
    void setDamageText(Node* layer, int amount) const;

    /// Shows an emote, and ignores a number that is none. The player's own one frees the emote panel at its end.
    void actionEmo(BattleScene* scene, int number);
    /// Its player has gone: the member turns grey and inactive.
    void setDisconnect();
    /// Revives the member.
    void setReborn();

private:
    RefPtr<ZqObjMember> member_;
    Sprite* iconButton;
    ProgressBar* hpRing = nullptr;
    Label* spLabel = nullptr;
};
