/*
 * Checks how the password form filters edits, trims and submits its text, and words its title.
 * Edits arrive both as direct calls to the change check and as real taps and keys, while a
 * recording source keeps the submitted passwords in order, so its list grows through the test. The
 * title depends on the network interfaces and on a setting, which are replaced before the next
 * form is built.
 */
#include "platform/DeviceIdentity.h"
#include "CoverFixture.h"
#include "menubook/SetPOPOSource.h"
#include "menubook/SetPOPOViewController.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "support/InputDriver.h"

using platform::TextChange;

namespace {
class RecordingPasswordSource : public SetPOPOSource {
public:
    void setPassWordPOPO(const QString& password) override { passwords.append(password); }
    QStringList passwords;
};
} // namespace

TEST_F(CoverTest, PasswordFieldTakesSixTypedCharactersAndSubmitsOnReturn) {
    SetPOPOViewController form;
    RecordingPasswordSource source;
    form.setSetPOPOSource(&source);

    // Change by change, as the field offers them.
    EXPECT_TRUE(form.textFieldShouldChange({5, 0, "6"}, "12345"));
    EXPECT_FALSE(form.textFieldShouldChange({6, 0, "7"}, "123456"));
    EXPECT_TRUE(form.textFieldShouldChange({5, 1, ""}, "123456"));    // deletion
    EXPECT_TRUE(form.textFieldShouldChange({0, 2, "99"}, "123456"));  // replaced selection
    // This would make nine characters, so the limit of six stops further typing but not a longer
    // paste.
    EXPECT_TRUE(form.textFieldShouldChange({5, 0, "6789"}, "12345")); // a paste is taken whole
    EXPECT_FALSE(form.textFieldShouldChange({0, 0, "\n"}, "12"));     // return submits instead
    // What was sent is the field's own text, still empty here, not the "12" passed to the check.
    EXPECT_EQ(source.passwords, QStringList{""});

    form.passwordTextField()->setText(" 4711 ");
    InputDriver input(&form);
    input.tap(form.setButton());
    EXPECT_EQ(source.passwords, QStringList({"", "4711"}));

    // A line break the program puts into the field is no return key: nothing is sent.
    form.passwordTextField()->setText("47\n11");
    form.passwordTextField()->setText("\n");
    EXPECT_EQ(source.passwords, QStringList({"", "4711"}));
    // The return key is.
    form.passwordTextField()->setText("12");
    form.passwordTextField()->setFocus();
    input.key(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(source.passwords, QStringList({"", "4711", "12"}));
}

TEST_F(CoverTest, PasswordTrimmingPassesAndLineBreaks) {
    const struct {
        // Trimming stops after two blanks in front: four before the 1 leave two, and three blanks
        // alone leave one. Blanks between characters stay.
        QString typed, sent;
    } cases[] = {
        {"123456", "123456"}, {"  12  ", "12"}, {" 1 ", "1"}, {"\n12\n", "12"},
        {"    1", "  1"},     {"1 2", "1 2"},   {"", ""},     {"   ", " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetPOPOViewController::trimmedPassword(c.typed), c.sent) << c.typed.toStdString();
}

TEST_F(CoverTest, PopoverTitleNamesTheTerminalOrTheShowMode) {
    QList<platform::NetworkInterfaceInfo> interfaces = {{"wlan0", true, false, true, {"192.168.5.20"}}};
    // The lambda holds the list by reference, so assigning to the list below changes what the next
    // form sees without installing a new source.
    platform::DeviceIdentity::setInterfaceSource([&] { return interfaces; });
    SetPOPOViewController normal;
    EXPECT_EQ(normal.title(), "本机: 192.168.5.20");
    interfaces = {{"lo", true, true, false, {"127.0.0.1"}}};
    SetPOPOViewController offline;
    EXPECT_EQ(offline.title(), "本机: 未连接到网络");
    // The lambda refers to a local list, so it has to be taken out before the test ends.
    platform::DeviceIdentity::setInterfaceSource({});
    env.setSettingsApp("showmode", "YES");
    SetPOPOViewController show;
    EXPECT_EQ(show.title(), "演示模式");
}
