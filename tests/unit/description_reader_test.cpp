// The description reader: the compiled-in block, truncations, changed bytes, unknown kinds and names.
#include "shell/description_reader.h"

#include <gtest/gtest.h>

#include "shell/unit_kind.h"
#include "tests/support/description_writer.h"
#include "tests/support/gbk_literals.h"
#include "tests/support/main_window_layout.h"
#include "ui/program.h"
#include "ui/unit_kinds.h"

namespace {

std::unique_ptr<window_description> read(const std::vector<uint8_t>& block) {
    const program_definition& program = xiaomian_program();
    return read_window_description(block, program.unit_kinds, program.handlers);
}

TEST(DescriptionReader, TheCompiledInDescriptionHoldsTheMainWindowAndItsNineControls) {
    auto d = compiled_description();
    ASSERT_TRUE(d);
    const window_entry* w = d->find(main_window_id);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->units.size(), 10u);
    EXPECT_STREQ(w->units[0].kind->name, "window");
    EXPECT_EQ(w->units[0].bytes(8), gbk("正宗重庆小面培训视频教程下载【www.example.com】"));
    EXPECT_EQ(w->units[1].name, gbk("标签2"));
    EXPECT_EQ(w->units[1].bytes(8), gbk("重庆小面全部的教程请到 WWW.EXAMPLE.COM 下载"));
    ASSERT_EQ(w->units[1].bindings.size(), 1u);
    EXPECT_EQ(w->units[1].bindings[0].event, -1);
    EXPECT_NE(w->units[1].bindings[0].handler, nullptr);
    const uint32_t dish_ids[] = {0x1601000b, 0x1601000c, 0x1601000d, 0x1601000e,
                                 0x1601000a, 0x16010009, 0x16010008, 0x16010007};
    for (size_t i = 0; i < 8; ++i) {
        const unit_description& u = w->units[i + 2];
        EXPECT_EQ(u.id, dish_ids[i]);
        EXPECT_STREQ(u.kind->name, "PicBtn");
        EXPECT_EQ(u.number(setting_mouse_cursor), 32649);
        ASSERT_EQ(u.bindings.size(), 1u);
        EXPECT_EQ(u.bindings[0].event, 0);
        EXPECT_NE(u.bindings[0].handler, nullptr);
        EXPECT_EQ(u.bytes(10).substr(0, 4), std::string("\x89PNG", 4));
    }
}

TEST(DescriptionReader, EveryTruncationIsAFailureNeverACrash) {
    std::vector<uint8_t> body = write_description_body(*compiled_description());
    // Every length up to the header and a spread of cuts through the rest, each with a valid checksum.
    for (size_t cut = 0; cut < body.size(); cut += (cut < 256 ? 1 : 997)) {
        std::vector<uint8_t> part(body.begin(), body.begin() + cut);
        EXPECT_FALSE(read(with_checksum(part))) << "cut at " << cut;
    }
    EXPECT_TRUE(read(with_checksum(body)));
}

TEST(DescriptionReader, AChangedByteFailsTheChecksum) {
    std::vector<uint8_t> block = compiled_block();
    for (size_t at : {size_t(0), block.size() / 2, block.size() - 1}) {
        std::vector<uint8_t> damaged = block;
        damaged[at] ^= 0x01;
        EXPECT_FALSE(read(damaged)) << at;
    }
}

struct malformed_case {
    const char* name;
    void (*damage)(window_description&);
};

class Malformed : public testing::TestWithParam<malformed_case> {};

TEST_P(Malformed, IsAReadFailure) {
    auto d = compiled_description();
    GetParam().damage(*d);
    EXPECT_FALSE(read(write_description(*d)));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, Malformed,
    testing::Values(
        malformed_case{"MissingSetting", [](window_description& d) { d.windows[0].units[2].settings.pop_back(); }},
        malformed_case{"ExtraSetting", [](window_description& d) { d.windows[0].units[1].settings.push_back({}); }},
        malformed_case{"WrongSettingType",
                       [](window_description& d) { d.windows[0].units[0].settings[8].type = setting_type::picture; }},
        malformed_case{"ShortFontRecord",
                       [](window_description& d) { d.windows[0].units[1].settings[15].bytes.remove_suffix(1); }},
        malformed_case{"ControlFirst",
                       [](window_description& d) { std::swap(d.windows[0].units[0], d.windows[0].units[1]); }},
        malformed_case{"SecondWindowUnit",
                       [](window_description& d) {
                           d.windows[0].units[3].kind = &window_kind;
                           d.windows[0].units[3].settings = d.windows[0].units[0].settings;
                       }},
        malformed_case{"ControlWithWindowIdentifier",
                       [](window_description& d) { d.windows[0].units[4].id = 0x06010004; }},
        malformed_case{"DuplicateUnit",
                       [](window_description& d) { d.windows[0].units[5].id = d.windows[0].units[6].id; }},
        malformed_case{"ParentNotInWindow", [](window_description& d) { d.windows[0].units[2].parent = 0x16FFFFFF; }},
        malformed_case{"ParentIsItself",
                       [](window_description& d) { d.windows[0].units[2].parent = d.windows[0].units[2].id; }},
        malformed_case{"NoUnits", [](window_description& d) { d.windows[0].units.clear(); }},
        malformed_case{"DuplicateWindow", [](window_description& d) { d.windows.push_back(d.windows[0]); }},
        malformed_case{"NoWindows", [](window_description& d) { d.windows.clear(); }}),
    [](const auto& info) { return info.param.name; });

TEST(DescriptionReader, UnknownKindAndTrailingBytesAreFailures) {
    std::vector<uint8_t> body = write_description_body(*compiled_description());
    std::vector<uint8_t> trailing = body;
    trailing.push_back(0);
    EXPECT_FALSE(read(with_checksum(trailing)));
    // "PicBtn" becomes "PicBtm" in the first place it occurs.
    std::string text(body.begin(), body.end());
    size_t at = text.find("PicBtn");
    ASSERT_NE(at, std::string::npos);
    body[at + 5] = 'm';
    EXPECT_FALSE(read(with_checksum(body)));
}

TEST(DescriptionReader, ALengthBeyondTheDataIsAFailure) {
    std::vector<uint8_t> body = write_description_body(*compiled_description());
    // The window's name length (right after magic, version, count and window id) claims 4 GB.
    for (int i = 0; i < 4; ++i) body[16 + i] = 0xFF;
    EXPECT_FALSE(read(with_checksum(body)));
}

TEST(DescriptionReader, ABindingToAnUnknownHandlerIsKeptAsNone) {
    auto d = compiled_description();
    add_binding(*d, banner_unit, -4, "no_such_handler");
    auto back = read(write_description(*d));
    ASSERT_TRUE(back);
    const event_binding& b = back->windows[0].units[1].bindings.back();
    EXPECT_EQ(b.event, -4);
    EXPECT_EQ(b.handler, nullptr);
}

}  // namespace
