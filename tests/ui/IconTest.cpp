/*
 * Checks the small icons for drops, badges, creatures and skills: the text they carry, their look
 * when an id is unknown or a level is at its limit, and what a tap or a long tap on them opens.
 * Each test reaches an empty sample screen, sets its icons out on a Shelf, and then either reads
 * the icon's nodes directly or works it through the player. The pictures that two of the tests
 * take show the same icons to a person.
 */
#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/records/ZqObjDrop.h"
#include "Classes/ui/icon/BadgeIcon.h"
#include "Classes/ui/icon/DropIcon.h"
#include "Classes/ui/icon/MobIcon.h"
#include "Classes/ui/icon/SkillIcon.h"
#include "Classes/ui/list/SkillDetailLayer.h"
#include "platform/core/Utf8.h"
#include "tests/support/Journey.h"
#include "tests/support/SampleScreens.h"

namespace {

using Icons = Journey;

/// Lays the icons out in rows of four.
class Shelf final {
public:
    explicit Shelf(Node* screen) : screen_(screen) {}

    // Takes the next free place and returns what addNode() does, so that a test can add and
    // examine in one expression. The fifth icon finds count_ at 4, so it gets column 0 and row 1,
    // at (-270, -320).
    template <class Icon>
    Icon* add(Icon* icon) {
        const int column = count_ % 4;
        const int row = count_++ / 4;
        return addNode(screen_, icon, at::top(-270 + 180 * column, -150 - 170 * row));
    }

private:
    Node* screen_;
    int count_ = 0;
};

// Joins the texts of the icon's direct children only; a label deeper down, or a number made of
// pictures, adds nothing.
std::string textsOf(const Node* icon) {
    std::string texts;
    for (const Node* child : icon->getChildren()) {
        if (const auto* label = dynamic_cast<const Label*>(child)) texts += label->getString();
    }
    return texts;
}

Sprite* dropIcon(const char* json) {
    return DropIcon::makeIcon(ZqObjDrop::make(Json::parse(json).get()));
}

TEST_F(Icons, TellCountsAndLevelsAndFallBackForUnknownIds) {
    const auto account = server.makeAccount();
    play([&](Player& player) {
        Shelf shelf(SampleScreen::reach(player, account, "アイコン"));
        // A single item of type 10 bears no count, while twelve of them read "x12". Type 20 shows
        // its bare amount, and type 1 shows no text even with a `v` of 7.
        const std::pair<const char*, const char*> drops[] = {
            {R"({"t":1,"k":1,"v":7})", ""},         {R"({"t":10,"k":1001,"v":1})", ""},
            {R"({"t":10,"k":2007,"v":12})", "x12"}, {R"({"t":11,"k":101,"v":2})", "x2"},
            {R"({"t":20,"v":500})", "500"},         {R"({"t":30,"v":5})", "x5"},
        };
        for (const auto& [json, text] : drops) EXPECT_EQ(textsOf(shelf.add(dropIcon(json))), text) << json;
        // A type without an icon gives null, so this one must not go on the shelf.
        EXPECT_EQ(dropIcon(R"({"t":4,"k":1,"v":1})"), nullptr);
        shelf.add(BadgeIcon::makeIcon(99));

        const std::pair<const char*, float> unknowns[] = {
            {R"({"t":1,"k":9999})", 152}, {R"({"t":10,"k":9999})", 140}, {R"({"t":11,"k":9999})", 124}};
        for (const auto& [unknown, width] : unknowns) {
            const Sprite* icon = shelf.add(dropIcon(unknown));
            EXPECT_EQ(icon->getContentSize().width, width) << unknown;
            EXPECT_TRUE(icon->getChildren().empty()) << unknown;
        }

        const RefPtr<ZqObjMob> creature = ZqObjMob::createShadow(33, 1);
        // The icon reads the level while it is being made, so every call sets the level first and
        // makes a new icon. Tag 30 is the child that shows the level.
        const auto caption = [&](int level) {
            creature->level = level;
            return shelf.add(MobIcon::makeIcon(creature, MobIconOption::Level | MobIconOption::Sp))->getChildByTag(30);
        };
        // The top level is 30 here: one below it reads "Lv29" in white, and the top itself changes
        // the colour. At level 100 a picture takes the place of the text.
        const Node* growing = caption(creature->getMaxLevel() - 1);
        EXPECT_EQ(captionOf(*growing), "Lv29");
        EXPECT_EQ(growing->getColor(), kWhite);
        EXPECT_EQ(caption(creature->getMaxLevel())->getColor(), (Color{230, 120, 115}));
        EXPECT_EQ(captionOf(*caption(100)), "003.100.png");
        for (const int rarity : {3, 4, 5, 7}) shelf.add(MobIcon::makeCover(rarity));
        player.shot("icons");
    });
}

TEST_F(Icons, OpenTheirDetailOnALongTap) {
    const auto account = server.makeAccount();
    play([&](Player& player) {
        Shelf shelf(SampleScreen::reach(player, account, "アイコン"));
        ZqObjMob* creature = ZqData::getInstance()->getMobWithID(1);
        int taps = 0;
        const Tap count = [&] { ++taps; };
        // Settling first lets the detail finish opening, so that the tap which closes it is not
        // lost.
        const auto close = [&](const Query& detail) {
            player.settle();
            player.tapAt({375, 1100});
            player.waitUntilGone(detail);
        };

        const Node* skill = shelf.add(
            SkillIcon::makeIcon(creature->skills.at(0).get(), count, SkillIconOption::Name | SkillIconOption::SpCost));
        // Name and cost share one place and take turns. The cost is hidden at first, and two
        // seconds later it shows and the name does not.
        const Query cost = Query("SP").in(skill);
        EXPECT_FALSE(player.sees(cost));
        player.wait(2);
        EXPECT_TRUE(player.sees(cost));
        EXPECT_FALSE(player.sees(creature->skills[0]->master->name));
        player.longTap(skill);
        player.waitFor<SkillDetailLayer>();
        close(Query::of<SkillDetailLayer>());

        player.longTap(shelf.add(MobIcon::makeIcon(creature, count, MobIconOption::ViewOnly)));
        player.waitFor<MobStatusLayer>();
        player.settle();
        EXPECT_FALSE(player.sees("101.109.png"));
        close(Query::of<MobStatusLayer>());
        // Neither long tap may count as a tap too, although both icons were given the callback.
        EXPECT_EQ(taps, 0);

        // Without a long tap to wait for, the same long press is an ordinary tap and runs the
        // callback once.
        player.longTap(shelf.add(MobIcon::makeIcon(creature, count, MobIconOption::NoLongTap)));
        EXPECT_FALSE(player.find<MobStatusLayer>());
        EXPECT_EQ(taps, 1);
    });
}

}  // namespace

TEST_F(Icons, EverySkillNameWrapsAtItsIconsWidthInTwoLinesAtMost) {
    const auto account = server.makeAccount();
    play([&](Player& player) {
        Shelf shelf(SampleScreen::reach(player, account, "アイコン"));
        std::vector<const ZqMstSkill*> skills;
        for (const auto& [id, skill] : *ZqMaster::getInstance()->skillTable) skills.push_back(skill.get());
        // size() counts bytes of UTF-8, not letters, so "longest" is by bytes. That only decides
        // which names are in the picture.
        std::ranges::sort(skills, std::greater{}, [](const ZqMstSkill* skill) { return skill->name.size(); });
        ASSERT_GE(skills.size(), 20U);
        for (size_t i = 0; i < skills.size(); ++i) {
            Sprite* icon = SkillIcon::makeIcon(skills[i], SkillIconOption::Name);
            // The twenty longest names are shown; every name is measured.
            if (i < 20) shelf.add(icon);
            const auto* caption = dynamic_cast<const Label*>(icon->getChildByTag(20));
            ASSERT_TRUE(caption) << skills[i]->name;
            // The name as it stands, neither squeezed nor broken by hand.
            EXPECT_EQ(caption->getString(), skills[i]->name);
            EXPECT_EQ(caption->getScaleX(), 1) << skills[i]->name;
            EXPECT_EQ(caption->getContentSize().width, icon->getContentSize().width) << skills[i]->name;
            EXPECT_LE(caption->getLineCount(), 2) << skills[i]->name;
            // Wraps the name again, apart from the icon, at the same size and width. The label
            // must come to the same number of lines, which also makes these lines fit for the
            // check of the last one.
            const auto lines = Label::linesOf(skills[i]->name, Zq::kTextFont, 36, icon->getContentSize().width);
            EXPECT_EQ(lines.size(), caption->getLineCount()) << skills[i]->name;
            if (lines.size() > 1) {
                // Letters are counted after decoding, since a single Japanese letter is three
                // bytes long and would pass a count of bytes.
                EXPECT_GT(decodeUtf8(lines.back()).size(), 1) << skills[i]->name << " leaves a letter alone";
            }
        }
        player.shot("skill-names");
    });
}
