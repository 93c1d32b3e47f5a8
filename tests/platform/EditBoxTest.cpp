/*
 * Drives an edit box on a whole screen: the driver's taps move the focus, and TextInput hands
 * typed, composed and key input to the box that has it. What is drawn is checked apart from
 * getText, since an unfinished composition is shown without being part of the text.
 */
#include "platform/widget/EditBox.h"

#include "tests/support/Screen.h"

using namespace engine;

namespace {

class EditBoxTest : public Screen {
protected:
    static constexpr Vec2 kPlace{375, 667};

    EditBoxTest() { box->setPosition(kPlace); }

    EditBox* box = scene()->addChild(EditBox::create({400, 60}, "100/300.png"));
};

TEST_F(EditBoxTest, TakesWhatItsModeAndLengthAllow) {
    using enum EditBox::InputMode;
    // The limit of 5 counts characters, not bytes, and only those that the mode lets through.
    // "1a-２ 3456" becomes 123456, its wide 2 turned into a plain one, and is then cut to 12345.
    const struct {
        EditBox::InputMode mode;
        std::string typed, kept;
    } cases[] = {
        {SingleLine, "あいうえおかき", "あいうえお"},
        {SingleLine, "a\r\nb\t😀", "ab😀"},
        {Numeric, "1a-２ 3456", "12345"},
        {EmailAddress, "Ａあ b9", "Ab9"},
    };
    box->setMaxLength(5);
    for (const auto& each : cases) {
        box->setText("");
        box->setInputMode(each.mode);
        driver.tapAt(kPlace);
        TextInput::commit(each.typed);
        EXPECT_EQ(box->getText(), each.kept);
    }
}

TEST_F(EditBoxTest, EditsWholeCharactersAtTheCaret) {
    box->setText("あいう");
    driver.tapAt(kPlace);
    // Left and Backspace take い, and x goes in its place. From Home only Delete finds anything,
    // which is あ; at the end all three keys do nothing.
    for (const EditKey key : {EditKey::Left, EditKey::Backspace}) TextInput::press(key);
    TextInput::commit("x");
    for (const EditKey key : {EditKey::Home, EditKey::Left, EditKey::Backspace, EditKey::Delete}) TextInput::press(key);
    for (const EditKey key : {EditKey::End, EditKey::Right, EditKey::Delete}) TextInput::press(key);
    EXPECT_EQ(box->getText(), "xう");
}

TEST_F(EditBoxTest, ShowsACompositionUntilItIsConverted) {
    box->setPlaceHolder("なまえ");
    EXPECT_TRUE(driver.sees("なまえ"));
    driver.tapAt(kPlace);
    TextInput::compose("とけい");
    EXPECT_TRUE(driver.sees("とけい"));
    EXPECT_FALSE(driver.sees("なまえ"));
    EXPECT_EQ(box->getText(), "");
    TextInput::commit("時計");
    EXPECT_EQ(box->getText(), "時計");
    EXPECT_FALSE(driver.sees("とけい"));

    driver.tapAt({10, 10});
    driver.tapAt(kPlace);
    TextInput::press(EditKey::Backspace);
    EXPECT_EQ(box->getText(), "時") << "a new focus takes keys at once";
}

TEST_F(EditBoxTest, GivesUpTheKeyboard) {
    driver.tapAt(kPlace);
    TextInput::compose("とけい");
    Node* cover = scene()->addChild(Node::create(), 1);
    cover->swallowTouches();
    driver.tapAt({10, 10});
    EXPECT_FALSE(TextInput::focused()) << "even to a touch that something else swallows";
    // Losing the focus keeps the unfinished composition as text.
    EXPECT_EQ(box->getText(), "とけい");
    driver.tapAt(kPlace);
    EXPECT_FALSE(TextInput::focused()) << "it lies under the cover";

    cover->removeFromParent();
    driver.tapAt(kPlace);
    ASSERT_TRUE(TextInput::focused());
    box->removeFromParent();
    EXPECT_FALSE(TextInput::focused());
}

}  // namespace
