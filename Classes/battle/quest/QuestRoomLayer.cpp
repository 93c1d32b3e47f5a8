/*
 * Lists the co-op rooms that match a query and opens the confirmation screen for the one chosen.
 * The query decides the kind of list: with a "mode" entry it is public and can be refreshed, and
 * otherwise a word can be added to it. Each fetch replaces the whole list, passing from fetchRooms
 * through setRooms to reloadRoomList, and the loading overlay ends after that.
 */
#include "Classes/battle/quest/QuestRoomLayer.h"

#include "Classes/battle/quest/QuestSearchLayer.h"
#include "Classes/battle/quest/QuestUnitSelectLayer.h"
#include "Classes/net/ZqApiQuest.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/icon/MobIcon.h"

namespace {

constexpr const char* kTitle = "マルチ参加";

}  // namespace

void QuestRoomLayer::onEnterTrasition(Callback done) {
    addTitle(kTitle);
    if (scene->checkKeepLayer()) addHistoryBackButton(History::Drop);
    fetchRooms();
    if (isPublicList()) {
        addRefreshButton([this] { fetchRooms(); });
    } else {
        addWordButton();
    }
    MainLayers::onEnterTrasition(std::move(done), kEntrySeconds);
}

void QuestRoomLayer::addWordButton() {
    const auto search = [this](const std::string& word) {
        // The word stays in the query next to its other entries. A second search overwrites the
        // word and keeps the quest.
        query_["word"] = word;
        fetchRooms();
    };
    addCornerButton("100.061.png", "あいことば", {.size = 32, .outline = {{100, 100, 20, 250}, 4}},
                    [this, search] { QuestSearchLayer::askOver(this, search); });
}

void QuestRoomLayer::fetchRooms() {
    scene->StartLoading();
    // The status is not looked at: a reply without a list counts as no rooms and leads to the same
    // notice.
    ZqApiQuest::getRoom(
        query_, whileAlive(this, [this](ApiStatus, const RecordList<ZqObjRoom>& rooms) { setRooms(orEmpty(rooms)); }));
}

void QuestRoomLayer::setRooms(const RefVector<ZqObjRoom>& rooms) {
    reloadRoomList(rooms);
    // Whether rooms were found is copied now, because the list is a reference and this callback
    // runs after a delay.
    endLoadingThen([this, found = !rooms.empty()] {
        if (found) return;
        const std::string notFound = "募集している部屋が\n見つかりませんでした。";
        // The hint about searching by word is added just where the word button exists.
        refuse(kTitle, isPublicList() ? notFound : notFound + "\n\n合言葉で探すこともできます。");
    });
}

void QuestRoomLayer::reloadRoomList(const RefVector<ZqObjRoom>& rooms) {
    // The former list is removed before the check for rooms, so an empty reply leaves no outdated
    // rows to tap.
    removeChildByTag(tag::Content);
    if (rooms.empty()) return;
    addScrollView();
    resetRows(std::ssize(rooms), {.pitch = 190, .firstTag = 20});
    for (int index = 0; ZqObjRoom * room : rooms) addRow(room, index++);
}

void QuestRoomLayer::addRow(ZqObjRoom* room, int index) {
    // The callback holds the room, since the reply's list does not outlive the building of the
    // rows.
    const auto choose = [this, room = RefPtr(room)] {
        if (auto* confirmation = scene->nextLayer<QuestUnitSelectLayer>()) confirmation->setRoom(room);
    };
    SpriteMenu* row = addRowButton("200.012.png", index, guarded(Se::Select, choose));
    // Each part of the row bears its z-order as its tag.
    const auto part = [](const Place& place, int order) { return place.z(order).tag(order); };
    addLabel(row, room->questName, {.size = 28, .align = Align::Right, .outline = {{10, 10, 10, 250}, 2}},
             part(at::centre(-170, -5, 1), 10));
    addLabel(row, room->groupName, {.size = 28, .align = Align::Right, .color = {30, 30, 30}},
             part(at::centre(-170, 30, 1), 11));
    addLabel(row, room->ownerName, {.size = 22, .align = Align::Left, .outline = {{35, 30, 10, 250}, 3}},
             part(at::bottom(185, 50, 0), 12));
    addLabel(row, room->roomNote.asString(), {.size = 19, .align = Align::Left, .color = {240, 230, 210}},
             part(at::bottom(170, 27, 0), 13));
    // A room may come without a leader, and its place in the row then stays blank.
    if (room->leader) {
        addNode(row, MobIcon::makeIcon(room->leader, MobIconOption::Level | MobIconOption::NoLongTap),
                part(at::centre(90, 0, 0), 14));
    }
    addNode(row, MobIcon::makeIconWithID(room->questMobId), part(at::centre(590, -6, 0), 15));
}
