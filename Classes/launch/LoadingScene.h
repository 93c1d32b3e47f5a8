#pragma once

#include <optional>

#include "Classes/Engine.h"
#include "Classes/model/records/ZqObjBonus.h"
#include "Classes/net/ApiStatus.h"

/// The way from the title to the hub: master tables, missing files, the patch, the player's data, the shared sprite
/// sheets and the login bonus. It takes one step a frame, with one call at most outstanding.
class LoadingScene final : public Layer {
public:
    static Scene* createScene();
    static LoadingScene* create() { return createNode<LoadingScene>(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;

private:
    enum class LoadingStep {
        Idle,
        Settle,
        BeginMasters,
        Masters,
        FileLists,
        BeginFiles,
        Files,
        PatchList,
        PatchFiles,
        BeginUserData,
        UserData,
        BeginSheets,
        Sheets,
        LoginBonus,
        EnterHub,
        Waiting,
        Error,
    };

    void beginPhase(const std::string& label, LoadingStep next);
    /// Shows the count of a phase of `total` calls. Gives the number of the call to make now, or else moves on.
    std::optional<int> countCall(const char* label, int total, LoadingStep next);
    /// Waits for the reply that it returns; a good one leads to `next`, any other to the error.
    ApiReply<> waitFor(LoadingStep next);

    void fetchMaster();
    void fetchFileList();
    void beginFiles();
    void download(const char* label, LoadingStep next);
    void fetchPatchList();
    void fetchUserData();
    void loadSheet();
    void showLoginBonus();
    void enterHub();
    void showError();

    LoadingStep step = LoadingStep::Idle;
    /// The frames, calls, files or sheets that the present phase has dealt with.
    int stepCounter = 0;
    Label* statusLabel = nullptr;
    RefPtr<ZqObjBonus> loginBonus;
};
