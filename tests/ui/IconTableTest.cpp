/*
 * Checks how a scrolling table of icons places them, how many it builds at once and how far it
 * lets itself be scrolled. The fixture is the table's delegate: fill() sets the count that the
 * table asks for and then makes it lay itself out again, in that order, as the table reads the
 * count through the delegate.
 */
#include "Classes/ui/list/IconTable.h"

#include <gtest/gtest.h>

namespace {

constexpr Size kView{720, 1334};

class IconTableTest : public testing::Test, public IconTableDelegate {
protected:
    int tableIconMaxCount() override { return count_; }
    Node* tableIconAtIndex(IconTable*, int) override { return Node::create(); }

    void fill(int count) {
        count_ = count;
        table->updateTableIcon();
    }
    float contentHeight() const { return table->getContainer()->getContentSize().height; }

    RefPtr<IconTable> table = IconTable::create(this, kView);

private:
    int count_ = 0;
};

TEST_F(IconTableTest, LaysIconsOutInRowsOfFive) {
    fill(10);
    // Two rows of 144 and the fixed 240 make 528; the eleventh icon opens a third row, which makes
    // 672.
    EXPECT_EQ(contentHeight(), 2 * 144 + 240);
    fill(11);
    EXPECT_EQ(contentHeight(), 3 * 144 + 240);
    // Positions are centres: 152 is 80 above the first row and half of 144, and 648 is 72 + 4 *
    // 144, the fifth column.
    EXPECT_EQ(table->getIconWithIndex(0)->getPosition(), Vec2(72, contentHeight() - 152));
    EXPECT_EQ(table->getIconWithIndex(9)->getPosition(), Vec2(648, contentHeight() - 296));
    fill(0);
    EXPECT_EQ(table->getIconWithIndex(0), nullptr);
}

TEST_F(IconTableTest, BuildsEveryIconInViewAndFewOthers) {
    fill(500);
    for (float y = table->minContainerOffset().y; y < 0; y += 61) {
        table->setOffset({0, y});
        // Eleven rows of five. Nine rows cover 1296 of the view's 1334, and the other 38 can touch
        // a row at either end.
        ASSERT_LE(table->getContainer()->getChildren().size(), 55U);
        for (int index = 0; index < 500; ++index) {
            const int row = index / 5;
            const float top = y + contentHeight() - 80 - 144 * row;
            const bool inView = top > 0 && top - 144 < kView.height;
            ASSERT_TRUE(!inView || table->getIconWithIndex(index)) << "icon " << index << " at offset " << y;
        }
    }
}

TEST_F(IconTableTest, ARestoredOffsetStaysWithinTheContent) {
    fill(500);
    table->setOffset({0, 40});
    EXPECT_EQ(table->getContentOffset().y, 0);
    table->setOffset({0, -99999});
    // A hundred rows are 14640 high, so the lowest offset is 1334 - 14640 = -13306.
    EXPECT_EQ(table->getContentOffset().y, kView.height - contentHeight());

    fill(3);
    const Vec2 top = table->getContentOffset();
    for (const float saved : {top.y, 0.f, -500.f}) {
        table->setOffset({0, saved});
        EXPECT_EQ(table->getContentOffset(), top) << "a short list stays at the top";
    }
}

}  // namespace
