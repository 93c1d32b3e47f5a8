// The real ZqApi classes run every operation against the real server, and the client's previews meet its results.

#include <set>

#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/net/ZqApiAction.h"
#include "Classes/net/ZqApiAuth.h"
#include "Classes/net/ZqApiFriend.h"
#include "Classes/net/ZqApiInfo.h"
#include "Classes/net/ZqApiItem.h"
#include "Classes/net/ZqApiMarket.h"
#include "Classes/net/ZqApiMaster.h"
#include "Classes/net/ZqApiMission.h"
#include "Classes/net/ZqApiMob.h"
#include "Classes/net/ZqApiPurchase.h"
#include "Classes/net/ZqApiQuest.h"
#include "Classes/net/ZqApiSetting.h"
#include "Classes/net/ZqApiShop.h"
#include "Classes/net/ZqApiSkill.h"
#include "Classes/net/ZqResouce.h"
#include "common/Growth.h"
#include "common/Paths.h"
#include "common/Prices.h"
#include "common/Settings.h"
#include "common/StoreReceipt.h"
#include "platform/core/Files.h"
#include "tests/support/Journey.h"
#include "tests/support/ModelFixture.h"

using std::bind_front;

namespace {

// Rows of content/tables.
constexpr int kFireStarter = 1;
constexpr int kWoodCommon = 13;  // Evolves with two more of its kind.
constexpr int kFireRare = 10;    // Of rarity 4.
constexpr int kFireFodder = 101;
constexpr int kSkillBook = 1001;
constexpr int kFireShard = 2001;

// Distinct request paths, not calls. The check at the end of run adds the two constants, 65 + 3 =
// 68, so covering one more operation here means raising one of them.
constexpr int kApiOperations = 65;
constexpr int kResourceOperations = 3;

// Walks one freshly registered player through the operations in a single session. The steps share
// the client's model in data(), the server's account and other_, so each later step starts from
// what the earlier ones left behind. Results come back through succeed, which stops the walk on an
// unexpected status, while failed expectations are recorded and the walk goes on.
class ProtocolWalk final : BareClient {
public:
    explicit ProtocolWalk(TestServer& server) : server_(server) {}

    // The order matters. registerAndLoad has to come first, because it makes both accounts, loads
    // the master tables and grants the money and items that later steps spend. handOver changes
    // the code the player is stored under, so it runs after the steps that use the old session.
    void run() {
        // Takes over the server's own settings file, so that the receipt signed in shop uses the
        // key the server reads.
        common::Settings::setCurrent(common::Settings::load(server_.settingsPath()));
        registerAndLoad();
        downloadContent();
        fuse();
        evolveAndStrengthen();
        makeAndSetSkills();
        arrangeCreatures();
        makeFriends();
        playAlone();
        playInARoom();
        drawGachas();
        shop();
        trade();
        collectRewards();
        handOver();
        expectSameStateAsTheServer();

        const std::vector<std::string> paths = server_.requests();
        // The set folds repeated calls to one path together. A step that stops reaching some
        // operation therefore fails here even if its own expectations still hold.
        EXPECT_EQ(std::set(paths.begin(), paths.end()).size(), kApiOperations + kResourceOperations);
        // The two refusals provoked on purpose, in makeFriends and trade, must not raise an alert
        // either.
        EXPECT_TRUE(alerts.empty());
    }

private:
    /// Runs an operation that must succeed, and returns its results.
    template <class... Results, class Start>
    std::tuple<Results...> succeed(Start start) {
        // await yields the status followed by the results, and std::apply spreads that tuple over
        // these parameters. A bad status throws instead of recording a failure, because the caller
        // is about to use results that a refused operation does not give. The last request path
        // names the culprit.
        const auto dropStatus = [this](int status, Results... results) {
            if (status != ApiStatus::Ok) {
                throw std::runtime_error(fmt::format("{} gave {}", server_.requests().back(), status));
            }
            return std::tuple<Results...>(std::move(results)...);
        };
        return std::apply(dropStatus, await<Results...>(start));
    }
    // Shorthand for an operation with exactly one result; it unwraps the one-element tuple from
    // succeed.
    template <class Result, class Start>
    Result resultOf(Start start) {
        return std::get<0>(succeed<Result>(start));
    }

    /// What an operation takes from one of the player's balances.
    int costOf(ZqInt ZqObjUser::*balance, const std::function<void()>& operation) {
        // The balance is copied to an int before the operation, since the reply updates the user
        // in place. A gain comes out negative: if money rises from 500 to 620 the result is -120,
        // which is why callers that sell or buy premium negate it.
        const int before = user().*balance;
        operation();
        return before - user().*balance;
    }

    /// Runs the operations as the other player.
    void asOther(const std::function<void()>& operations) {
        // Only the token is swapped, so requests count as the other player's while user() still
        // describes the first one. The replies meanwhile land in the shared model, so the first
        // player's lists are fetched again once the token is back.
        const std::string token = std::exchange(data().sessionToken, other_.token);
        operations();
        data().sessionToken = token;
        loadPlayer();
    }

    static ZqObjUser& user() { return *data().user; }
    static ZqMaster& master() { return *ZqMaster::getInstance(); }

    // Grants go straight to the server, so the client learns of them only through loadPlayer. The
    // result follows the order of the ids, and callers rely on mobs[0] being the first creature
    // they asked for.
    RefVector<ZqObjMob> obtain(const std::vector<TestServer::Creature>& creatures) {
        const std::vector<int> ids = server_.grant(user().uniqId, {.creatures = creatures});
        loadPlayer();
        RefVector<ZqObjMob> mobs;
        for (const int id : ids) mobs.push_back(data().getMobWithID(id));
        return mobs;
    }

    void loadPlayer() {
        // The bonus is dropped here. registerAndLoad makes the first call to start itself, because
        // it looks at the drops.
        succeed<RefPtr<ZqObjBonus>>(ZqApiAuth::start);
        for (auto* fetch : {ZqApiMob::getMob, ZqApiMob::getSkill, ZqApiMob::getUnit, ZqApiItem::getItem,
                            ZqApiSkill::getSkill, ZqApiFriend::getFriend, ZqApiShop::getItem}) {
            succeed(fetch);
        }
    }

    void registerAndLoad() {
        // Stored before registering, so that the expectation below shows registration leaves the
        // tutorial step as it was.
        ZqDataStore::getInstance()->setDataCash(ZqDataStore::kTutorialStep, TutorialNo::Quest);
        succeed(bind_front(ZqApiAuth::regist, "旅人"));
        EXPECT_EQ(Zq::getTutorialNo(), TutorialNo::Quest);
        succeed([](auto done) { ZqApiAuth::check(done, false); });
        // Later steps look up evolution routes, quests, gachas and item rarities in these tables,
        // so they are loaded before anything else is played.
        for (auto* table : {ZqApiMaster::getMob, ZqApiMaster::getMobSkill, ZqApiMaster::getMobEvo,
                            ZqApiMaster::getSkill, ZqApiMaster::getItem, ZqApiMaster::getQuest,
                            ZqApiMaster::getQuestGroup, ZqApiMaster::getQuestEvent, ZqApiMaster::getGacha}) {
            succeed(table);
        }
        takePatches();
        EXPECT_FALSE(resultOf<RefPtr<ZqObjBonus>>(ZqApiAuth::start)->drops.empty());
        EXPECT_EQ(data().UPID, Zq::toMoney(user().uniqId));
        // Sized for the whole walk: evolveAndStrengthen passes 4 to startUnlimit and finds 4 limit
        // break items, and trade lists 10 of the 20 shards. A step that spends more needs a larger
        // grant here.
        server_.grant(user().uniqId, {.rank = 20,
                                      .money = 100'000,
                                      .premium = 200,
                                      .items = {{kSkillBook, 5}, {kFireShard, 20}, {common::limitBreakItem(0), 4}}});
        // The second player needs money of its own, because in trade it pays 7 * 1234 = 8638.
        other_ = server_.makeAccount({.name = "相棒", .grant = {.rank = 20, .money = 100'000}});
        loadPlayer();
        EXPECT_EQ(data().getSelectedUnit()->size(), common::kUnitSize);
        EXPECT_FALSE(data().getSelectedUnitMob()->skills.empty());
    }

    void takePatches() {
        // Raising the server's version gives checkPatch something to find. The new version is then
        // copied into the model by hand, as checkPatch leaves it in ZqResouce.
        server_.bumpPatchVersion();
        succeed(ZqResouce::checkPatch);
        data().patchVersion = ZqResouce::getInstance()->newPatchVersion;
        EXPECT_GT(data().patchVersion, 0);
    }

    void downloadContent() {
        ZqResouce& resources = *ZqResouce::getInstance();
        // Cuts the queue to its first file. checkList then adds the sounds, so indexes 0 and 1
        // below cover one file from before and one sound without downloading everything. The
        // directories must exist before the files are written into them.
        resources.downloadQueue.resize(1);
        succeed([](auto done) { ZqResouce::checkList(Folder::Sounds, done, false); });
        ZqResouce::createDirectory(Folder::CreaturePictures);
        ZqResouce::createDirectory(Folder::Sounds);
        for (const int index : {0, 1}) {
            const std::string path = resources.downloadQueue.at(index);
            succeed(bind_front(&ZqResouce::download, &resources, index));
            // Compared inside EXPECT_TRUE, so a mismatch prints the path and not the contents of
            // both files.
            EXPECT_TRUE(Files::read(path).value() == Files::read(common::buildDirectory() / "resources" / path))
                << path;
        }
    }

    void fuse() {
        const auto mobs = obtain({{kFireStarter, 7}, {kFireFodder, 1}, {kWoodCommon, 13}});
        ZqObjMob* base = mobs[0];
        const RefVector<ZqObjMob> materials = {mobs[1], mobs[2]};
        // Works out the gain from the shared rules, independently of the client. The flag is true
        // for the fire fodder, which goes with the fire base, and false for the wood creature.
        const int gain = common::fusionGain(
            std::vector<common::FusionMaterial>{{mobs[1]->getSavingExp(), true}, {mobs[2]->getSavingExp(), false}});
        // Read before the fusion, because startMix raises the base in place and the preview would
        // then start from the new level.
        const int previewedLevel = base->getNextLevel(gain);
        const int cost =
            costOf(&ZqObjUser::money, [&] { succeed<ZqObjMob*>(bind_front(ZqApiAction::startMix, base, materials)); });
        EXPECT_EQ(cost, common::fusionCost(7, 2));
        // Makes sure a level is really gained; otherwise the next check could pass with nothing
        // having changed.
        EXPECT_GT(previewedLevel, 7);
        EXPECT_EQ(base->level, previewedLevel);
        // A creature granted at level 7 starts with no experience towards the next level, hence
        // {7, 0}. The expected remainder is what is left of the gain after the level-ups.
        EXPECT_EQ(base->exp, common::gainExp(base->master->growth, {7, 0}, gain, base->getMaxLevel()).exp);
        expectSameStateAsTheServer();
    }

    void evolveAndStrengthen() {
        // The first wood creature evolves and the next two are its materials; of the two rare
        // ones, mobs[3] is strengthened and mobs[4] is used up for it.
        const auto mobs = obtain({{kWoodCommon, 30}, {kWoodCommon}, {kWoodCommon}, {kFireRare}, {kFireRare}});
        const RefPtr<ZqMstMobEvo> route = master().getMobEvoWithMID(kWoodCommon)->at(0);
        // The client evolves the object in place, so the operation hands back two things: a
        // separate record of the old form for comparison, and the same pointer as mobs[0], now
        // with the new master.
        const auto [before, after] = succeed<RefPtr<ZqObjMob>, ZqObjMob*>(
            bind_front(ZqApiAction::startEvo, mobs[0], route, data().getMobEvo(mobs[0], route->materialIds)));
        EXPECT_EQ(before->masterId, kWoodCommon);
        EXPECT_EQ(after, mobs[0]);
        EXPECT_EQ(after->master->id, route->toId);

        ZqObjMob* rare = mobs[3];
        // Copied as a number, since both operations below change the same object.
        const int hp = rare->hp;
        succeed<ZqObjMob*>(bind_front(ZqApiAction::startUnlimit, rare, 4));
        EXPECT_EQ(rare->getMaxLevel(), 50);
        succeed<ZqObjMob*>(bind_front(ZqApiAction::startSpecUp, rare, mobs[4]));
        EXPECT_GT(rare->hp, hp);
        expectSameStateAsTheServer();
    }

    void makeAndSetSkills() {
        ZqObjSkill* made = nullptr;
        const auto make = [&] {
            made = resultOf<ZqObjSkill*>(
                bind_front(ZqApiSkill::make, data().getItemWithID(kSkillBook), RefVector<ZqObjItem>{}));
        };
        // Made twice because two copies are needed later: setSkill takes one and updateSkill the
        // other. Only the second making is measured, and made ends up pointing at its result.
        make();
        EXPECT_EQ(costOf(&ZqObjUser::money, make),
                  common::skillMakingCost(master().getItemWithIID(kSkillBook)->rarity));
        const int skill = made->master->id;

        ZqObjMob* mob = data().getSelectedUnitMob();
        // The old count is also the index of the skill that setSkill appends. After updateSkill
        // that entry is at level 2 and no copy is left in the player's skill list; deleting it
        // brings the count back to this number.
        const std::size_t slots = mob->skills.size();
        succeed<ZqObjMob*>(bind_front(ZqApiMob::setSkill, mob, skill));
        succeed<ZqObjMob*>(bind_front(ZqApiMob::updateSkill, mob, skill));
        EXPECT_EQ(mob->skills.at(slots)->level, 2);
        EXPECT_FALSE(data().getSkillWithID(skill));
        succeed<ZqObjMob*>(bind_front(ZqApiMob::deleteSkill, mob, skill));
        EXPECT_EQ(mob->skills.size(), slots);
    }

    void arrangeCreatures() {
        const auto mobs = obtain({{kFireRare}, {kFireRare}});
        succeed<ZqObjMob*>(bind_front(ZqApiMob::setLock, mobs[0], 1));
        EXPECT_TRUE(mobs[0]->isLocked());
        EXPECT_FALSE(mobs[0]->skills.empty());
        succeed(bind_front(ZqApiMob::setUnit, 4, ValueVector{mobs[0]->uniqId.asValue()}));
        EXPECT_EQ(mobs[0]->getUnit(), 4);
        // Selling raises money, so costOf is negative and is negated below. The vector still holds
        // the sold creature, which lets its master be read after the client has removed it from
        // its own list.
        const int cost =
            costOf(&ZqObjUser::money, [&] { succeed(bind_front(ZqApiMob::sell, RefVector<ZqObjMob>{mobs[1]})); });
        EXPECT_EQ(-cost, mobs[1]->master->getSellMoney());
        expectSameStateAsTheServer();
    }

    // Gives 0 when there is no entry for the other player, including when no friend list has been
    // loaded. makeFriends uses that to tell a deleted friendship from a pending one.
    int friendStatus() const {
        for (const ZqObjFriend* entry : orEmpty(data().friends)) {
            if (entry->friendUniqId == other_.id) return entry->status;
        }
        return 0;
    }

    void makeFriends() {
        EXPECT_EQ(resultOf<RefPtr<ZqObjFriend>>(bind_front(ZqApiFriend::search, other_.id))->friendName, "相棒");
        succeed(bind_front(ZqApiFriend::send, other_.id));
        EXPECT_EQ(friendStatus(), ZqObjFriend::kRequestSent);
        // statusOf is used because succeed would throw on the refusal that is wanted here.
        EXPECT_EQ(statusOf(bind_front(ZqApiFriend::send, other_.id)), ApiStatus::RequestAlreadySent);
        // user() is still the first player inside the lambda, so the other one confirms the first
        // one's request. The new status reaches this client through the reload at the end of
        // asOther.
        asOther([&] { succeed(bind_front(ZqApiFriend::confirm, user().uniqId)); });
        EXPECT_EQ(friendStatus(), ZqObjFriend::kFriend);
        succeed(bind_front(ZqApiFriend::fdelete, other_.id));
        EXPECT_EQ(friendStatus(), 0);
    }

    // Solo quests and hosted rooms both begin with the same three results: the room, its members
    // and the enemy waves.
    template <class Start>
    auto startQuest(Start start) {
        return succeed<RefPtr<ZqObjRoom>, RecordList<ZqObjMember>, RecordList<ZqObjStageEnemy>>(start);
    }

    void playAlone() {
        // The quest is not passed to startSingle; it is taken from the model, so it has to be set
        // first.
        data().selectedQuest = master().questTable->at(1);
        const RefPtr<ZqObjFriend> guest = resultOf<RecordList<ZqObjFriend>>(ZqApiFriend::getGuest)->at(0);
        const int stamina = user().stamina;
        const auto [room, party, waves] = startQuest(bind_front(ZqApiQuest::startSingle, guest));
        EXPECT_EQ(stamina - user().stamina, data().selectedQuest->stamina);
        EXPECT_EQ(room->ownerId, user().uniqId);
        EXPECT_FALSE(waves->at(0)->enemies.empty());
        // Solo seats count from 1, so index 0 is seat 1 and the guest at index 3 is seat 4. The
        // host of a room, in playInARoom, sits in seat 0.
        EXPECT_EQ(std::tuple(party->at(0)->seat, party->at(0)->guest), std::tuple(1, false));
        EXPECT_EQ(std::tuple(party->at(3)->seat, party->at(3)->guest, party->at(3)->ownerId),
                  std::tuple(4, true, guest->friendUniqId));

        EXPECT_EQ(costOf(&ZqObjUser::premium, [&] { succeed(ZqApiQuest::startContinue); }), common::kContinuePrice);
        const auto [gain, drops, caught] =
            succeed<ZqInt, RecordList<ZqObjDrop>, RecordList<ZqObjMob>>(bind_front(ZqApiQuest::startResult, room));
        // Compares the gain with the whole rankExp and not with a difference, so it relies on the
        // player having none before this first finished quest.
        EXPECT_EQ(user().rankExp, gain);
        // Drops may also be items, so just the creature drops are counted against the creatures
        // that joined the player.
        EXPECT_EQ(std::ssize(caught.value()), std::ranges::count_if(drops.value(), &ZqObjDrop::isCreature));
    }

    void playInARoom() {
        // The inner call makes a room without a word, and the outer one cancels it, so the room
        // made next is the one in use.
        succeed(bind_front(ZqApiQuest::cancelRoom, std::get<0>(startQuest(bind_front(ZqApiQuest::makeRoom, "")))));
        // The leading zero would be lost if the word were treated as a number anywhere on the way.
        const auto hosted = startQuest(bind_front(ZqApiQuest::makeRoom, "012345"));
        const RefPtr<ZqObjRoom> room = std::get<0>(hosted);
        EXPECT_EQ(std::get<1>(hosted)->at(0)->seat, 0);
        succeed(bind_front(ZqApiQuest::openRoom, room));
        asOther([&] {
            const ValueMap query = {{"mode", 1}, {"word", "012345"}};
            const auto listed = resultOf<RecordList<ZqObjRoom>>(bind_front(ZqApiQuest::getRoom, query));
            const auto [joined, waves] = succeed<RefPtr<ZqObjRoom>, RecordList<ZqObjStageEnemy>>(
                bind_front(ZqApiQuest::checkRoom, listed->at(0)));
            // The list gives a shorter room id, which begins both the host's and the joiner's full
            // ids.
            EXPECT_TRUE(room->roomId.starts_with(listed->at(0)->roomId));
            EXPECT_TRUE(joined->roomId.starts_with(listed->at(0)->roomId));
            // Host and joiner must face the same enemies, so the last wave is compared by value
            // across the two replies.
            EXPECT_EQ(waves->back()->convertValue(), std::get<2>(hosted)->back()->convertValue());
        });
        succeed(bind_front(ZqApiQuest::closeRoom, room));
    }

    void drawGachas() {
        // The trial draw is not yet owned. Its species is noted so that, after the commit, the
        // newest creature can be matched with what was shown.
        const int tried = resultOf<RecordList<ZqObjMob>>(ZqApiShop::PreGachaBegin)->at(0)->master->id;
        succeed(ZqApiShop::PreGachaCommit);
        EXPECT_EQ(data().mobs->back()->masterId, tried);

        const ZqMstGacha* gacha = master().gachaList->at(0);
        const int premium = user().premium;
        const auto drawn =
            resultOf<RecordList<ZqObjMob>>(bind_front(ZqApiShop::startGacha, gacha, common::kMultiDrawPaid));
        EXPECT_EQ(drawn.value().size(), common::kMultiDrawGiven);
        // A multi-draw charges for fewer creatures than it gives, so the price is multiplied by
        // the paid count while the size is compared with the given one.
        EXPECT_EQ(premium - user().premium, gacha->price * common::kMultiDrawPaid);
    }

    void shop() {
        const auto premiumFor = [&](auto start) { return costOf(&ZqObjUser::premium, [&] { succeed(start); }); };
        // playAlone has used some stamina, so there is something to refill.
        EXPECT_EQ(premiumFor(ZqApiShop::buyStamina), common::kStaminaPrice);
        EXPECT_EQ(user().stamina, user().getMaxStamina());
        const int boxSize = user().boxSize;
        EXPECT_EQ(premiumFor(bind_front(ZqApiShop::extraBox, 2)), 2 * common::kBoxStepPrice);
        EXPECT_EQ(user().boxSize, boxSize + 2 * common::kBoxStepSlots);
        const RefPtr<ZqObjShop> row = data().shopItems->at(0);
        EXPECT_EQ(premiumFor(bind_front(ZqApiShop::buy, row)), row->price);
        // The first purchase of the row must also be counted in the local store, under the row's
        // own daily key.
        EXPECT_EQ(ZqDataStore::getInstance()->getData(row->dailyCounterKey()), 1);

        const RefPtr<ZqMstPurchase> pack = resultOf<RecordList<ZqMstPurchase>>(ZqApiPurchase::get)->at(0);
        // Plays the part of the store: it issues a receipt for this product and signs its text
        // with the key from the current settings.
        const std::string receipt = common::StoreReceipt::issue(pack->productId, Zq::getTimerNow()).toText();
        const std::string signature = common::StoreReceipt::sign(receipt, common::Settings::current().storeReceiptKey);
        EXPECT_EQ(-premiumFor(bind_front(ZqApiPurchase::finish, receipt, signature)), pack->amount);
    }

    void trade() {
        using Listings = RecordList<ZqObjMarket>;
        // The other player picks out the listing by this price, so it must differ from the price
        // of any other shard offer.
        constexpr int kPrice = 1234;
        succeed(bind_front(ZqApiMarket::open, data().getItemWithID(kFireShard), 10, kPrice));
        const RefPtr<ZqObjMarket> listing = resultOf<Listings>(ZqApiMarket::getMyItem)->at(0);
        // Awaited directly, because the refusal is the point and succeed would throw on it.
        EXPECT_EQ(std::get<0>(await<Listings>(bind_front(ZqApiMarket::buy, listing, 1))), ApiStatus::OwnListing);
        asOther([&] {
            const auto kinds = resultOf<RecordList<ZqObjItem>>(ZqApiMarket::getItem);
            const ZqObjItem* kind = findRecord(kinds, &ZqObjItem::itemId, kFireShard);
            const auto offers = resultOf<Listings>(bind_front(ZqApiMarket::getMarket, kind));
            succeed<Listings>(bind_front(ZqApiMarket::buy, findRecord(offers, &ZqObjMarket::price, kPrice), 7));
        });
        const int money = user().money;
        const auto [payout, remaining] = succeed<int, Listings>(bind_front(ZqApiMarket::close, listing));
        // Seven of the ten shards are sold, 7 * 1234 = 8638, and the fee comes off that sum. The
        // seller's money rises only on closing, so the same payout must show up in the balance.
        EXPECT_EQ(payout, 7 * kPrice - common::marketFee(7 * kPrice));
        EXPECT_EQ(user().money - money, payout);
        EXPECT_TRUE(remaining.value().empty());
    }

    void collectRewards() {
        succeed(ZqApiInfo::getInfo);
        const RefPtr<ZqObjInfo> notice = data().infos->at(0);
        const int unread = data().unreadInfoCount;
        EXPECT_EQ(resultOf<ZqObjInfo*>(bind_front(ZqApiInfo::open, notice)), notice);
        succeed(ZqApiInfo::getInfo);
        EXPECT_EQ(data().unreadInfoCount, unread - (notice->opened ? 0 : 1));

        succeed(ZqApiMission::getMission);
        const auto cleared = std::ranges::find_if(*data().missions, &ZqObjMission::isCleared);
        // A failed ASSERT leaves just this function, and run then continues with handOver.
        ASSERT_NE(cleared, data().missions->end());
        // Keeps the mission alive by reference, because clear removes it from the list that the
        // iterator points into.
        const RefPtr<ZqObjMission> mission = *cleared;
        succeed(bind_front(ZqApiMission::clear, mission));
        EXPECT_FALSE(findRecord(data().missions, &ZqObjMission::id, mission->id));
        expectSameStateAsTheServer();
    }

    void handOver() {
        // The quotes and the backslash must come back unchanged after being sent, stored and read
        // again at the end.
        succeed(bind_front(ZqApiSetting::confirm, "\"旅\\人\"", "よろしく"));
        succeed(bind_front(ZqApiAuth::setCpass, "012345"));
        // Restoring gives the player a new stored code. loadPlayer then runs with it, and the name
        // shows that it still leads to the same account.
        const std::string oldCode = ZqData::loadWithCode();
        succeed(bind_front(ZqApiAuth::restore, user().restoreId, "012345"));
        EXPECT_NE(ZqData::loadWithCode(), oldCode);
        loadPlayer();
        EXPECT_EQ(user().name, "\"旅\\人\"");
    }

    /// The client keeps its lists up from the replies alone, so they can drift from the server's.
    void expectSameStateAsTheServer() {
        // Reads the server's state without fetching the client's lists again; calling loadPlayer
        // here first would hide the very drift being looked for.
        const TestServer::AccountState account = server_.account(user().uniqId);
        EXPECT_EQ(std::pair(user().money.getInt(), user().premium.getInt()), std::pair(account.money, account.premium));
        std::map<int, int> items;
        for (const ZqObjItem* item : orEmpty(data().items)) items[item->itemId] = item->count;
        EXPECT_EQ(items, account.items);
        // Keyed by the creature's own id, so a material left behind, a missing creature and a
        // wrong level each make the maps differ.
        std::map<int, int> levels;
        std::map<int, int> serverLevels;
        for (const ZqObjMob* mob : orEmpty(data().mobs)) levels[mob->uniqId] = mob->level;
        for (const TestServer::Creature& creature : account.creatures) serverLevels[creature.id] = creature.level;
        EXPECT_EQ(levels, serverLevels);
    }

    // Not owned; the server must outlive the walk.
    TestServer& server_;
    // Empty until registerAndLoad fills it, so asOther cannot be used before that.
    TestServer::Account other_;
};

}  // namespace

// It needs no screen, so it launches no game.
TEST_F(Journey, Protocol) {
    ProtocolWalk(server).run();
}
