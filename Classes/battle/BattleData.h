#pragma once

#include <optional>
#include <string>

#include "Classes/model/battle/ZqObjBattle.h"
#include "Classes/model/battle/ZqObjMember.h"
#include "Classes/model/battle/ZqObjRoom.h"
#include "Classes/model/battle/ZqObjStageEnemy.h"
#include "platform/core/Files.h"

class BattleScene;

/// A battle as it stood at the start of a turn.
struct SavedBattle final {
    RefPtr<ZqObjBattle> progress;
    RefPtr<ZqObjRoom> room;
    RefVector<ZqObjMember> party;
    RefVector<ZqObjStageEnemy> waves;
};

/// The resume file, which lets a battle outlive the process. It holds one battle.
class BattleData final {
public:
    BattleData() = delete;

    /// False, with nothing queued and `done` not called, for a co-op guest and for a scene that lacks any of its data.
    /// Otherwise `done` hears whether the file reached the disk.
    static bool save(BattleScene* scene, Files::Saved done = {});
    /// False, with the scene untouched, unless the file holds a battle that can go on. The file stays.
    static bool load(BattleScene* scene);
    /// Fills the scene with a battle read already.
    static void load(BattleScene* scene, const SavedBattle& battle);
    static bool checkSaveData();
    static void removeSaveData();
    static std::string _getSaveFilePath();

    // The same without a scene.
    /// `done` hears whether it reached the disk.
    static void write(const SavedBattle& battle, Files::Saved done = {});
    static std::optional<SavedBattle> read();
};
