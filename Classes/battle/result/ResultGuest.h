#pragma once

#include "Classes/battle/result/ResultPage.h"

class ZqObjMember;

/// The last page of the results: the other players of the battle, each of whom can be asked to be a friend.
class ResultGuest final : public ResultPage {
public:
    static ResultGuest* create() { return createNode<ResultGuest>(); }

private:
    void build() override;

    void startGuest();
    SpriteMenu* addRow(int index, const Tap& tap);
    void addGuestRow(ZqObjMember* guest, int index);
    void offerRequest(SpriteMenu* row, ZqObjMember* guest);
    void sendRequest(SpriteMenu* row, const ZqObjMember* guest);
    void confirm();
};
