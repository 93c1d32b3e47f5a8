#pragma once

#include "Classes/launch/home/RewardListScreen.h"
#include "Classes/model/records/ZqObjInfo.h"

class InfoDetail;

/// The news: the server's notices with their ages. Opening one for the first time collects its present.
class InfoLayer final : public RewardListScreen {
public:
    static InfoLayer* create() { return createNode<InfoLayer>(); }

    void onEnterTrasition(Callback done) override;
    void onExitTrasition(Callback done) override;

private:
    void reloadScrollView();
    void addRow(RefPtr<ZqObjInfo> info, int index);
    void refreshAges();

    void openNotice(const RefPtr<ZqObjInfo>& info);
    InfoDetail* showDetail(ZqObjInfo* info);
    void onPresentCollected(const RefPtr<ZqObjInfo>& info);

    /// The rows' own notices: an account check can replace ZqData's while the screen is up.
    RefVector<ZqObjInfo> shown_;
};
