// The block is: "XMWD", version, windows with their units, then a CRC-32 of everything before it.
// Every read is bounds-checked; the first fault makes the whole read fail.
#include "shell/description_reader.h"

#include <zlib.h>

#include <cstring>
#include <new>
#include <set>

#include "shell/unit_kind.h"

namespace {

constexpr uint16_t format_version = 1;
constexpr uint32_t max_windows = 16;
constexpr uint32_t max_units = 1024;
constexpr uint32_t max_bindings = 64;

class byte_reader {
public:
    explicit byte_reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool u8(uint8_t& out) {
        if (left() < 1) return false;
        out = bytes_[pos_++];
        return true;
    }
    bool u16(uint16_t& out) {
        if (left() < 2) return false;
        out = uint16_t(bytes_[pos_] | bytes_[pos_ + 1] << 8);
        pos_ += 2;
        return true;
    }
    bool u32(uint32_t& out) {
        if (left() < 4) return false;
        out = uint32_t(bytes_[pos_]) | uint32_t(bytes_[pos_ + 1]) << 8 | uint32_t(bytes_[pos_ + 2]) << 16 |
              uint32_t(bytes_[pos_ + 3]) << 24;
        pos_ += 4;
        return true;
    }
    bool i32(int32_t& out) {
        uint32_t v;
        if (!u32(v)) return false;
        out = int32_t(v);
        return true;
    }
    bool bytes(std::string_view& out) {
        uint32_t length;
        if (!u32(length) || length > left()) return false;
        out = std::string_view(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }
    bool bytes(std::string& out) {
        std::string_view view;
        if (!bytes(view)) return false;
        out.assign(view);
        return true;
    }
    size_t left() const { return bytes_.size() - pos_; }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

// What the description's names refer to in the program.
struct program_names {
    unit_kind_table kinds;
    handler_table handlers;
};

const unit_kind* find_kind(unit_kind_table kinds, const std::string& name) {
    for (const unit_kind* kind : kinds)
        if (name == kind->name) return kind;
    return nullptr;
}

handler_routine resolve(handler_table handlers, const std::string& name) {
    for (const handler_entry& entry : handlers)
        if (name == entry.name) return entry.routine;
    return nullptr;
}

bool read_setting(byte_reader& in, setting_type expected, setting_value& out) {
    uint8_t type;
    if (!in.u8(type) || type != uint8_t(expected)) return false;
    out.type = expected;
    if (is_numeric(expected)) return in.i32(out.number);
    if (!in.bytes(out.bytes)) return false;
    // A font is either absent or a whole 60-byte LOGFONTA record.
    return expected != setting_type::font || out.bytes.empty() || out.bytes.size() == 60;
}

bool read_unit(byte_reader& in, const program_names& names, bool first, unit_description& unit) {
    std::string kind_name;
    uint8_t tab_stop;
    uint32_t binding_count, setting_count;
    if (!in.u32(unit.id) || !in.bytes(kind_name) || !in.bytes(unit.name) || !in.u8(tab_stop) ||
        !in.u32(unit.focus_order) || !in.u32(unit.parent) || !in.u32(binding_count))
        return false;
    unit.kind = find_kind(names.kinds, kind_name);
    if (!unit.kind || tab_stop > 1 || binding_count > max_bindings) return false;
    // The first unit is the window itself (top byte 0x06); the others are controls (0x16).
    if (unit.kind->is_window() != first || (unit.id >> 24) != (first ? 0x06u : 0x16u)) return false;
    unit.tab_stop = tab_stop != 0;
    unit.bindings.resize(binding_count);
    for (event_binding& b : unit.bindings) {
        if (!in.i32(b.event) || !in.bytes(b.handler_name)) return false;
        b.handler = resolve(names.handlers, b.handler_name);
    }
    if (!in.u32(setting_count) || setting_count != unit.kind->setting_count) return false;
    unit.settings.resize(setting_count);
    for (uint32_t i = 0; i < setting_count; ++i)
        if (!read_setting(in, unit.kind->settings[i], unit.settings[i])) return false;
    return true;
}

bool read_window(byte_reader& in, const program_names& names, window_entry& window) {
    uint32_t unit_count;
    if (!in.u32(window.id) || !in.bytes(window.name) || !in.u32(unit_count)) return false;
    if (unit_count < 1 || unit_count > max_units) return false;
    window.units.resize(unit_count);
    std::set<uint32_t> ids;
    for (uint32_t i = 0; i < unit_count; ++i) {
        if (!read_unit(in, names, i == 0, window.units[i])) return false;
        if (!ids.insert(window.units[i].id).second) return false;
    }
    // A parent must name another control of the same window.
    for (const unit_description& u : window.units)
        if (u.parent && (u.parent == u.id || !ids.count(u.parent) || (u.parent >> 24) != 0x16u)) return false;
    return true;
}

std::unique_ptr<window_description> parse(std::span<const uint8_t> body, const program_names& names) {
    byte_reader in(body);
    uint8_t magic[4];
    for (uint8_t& m : magic)
        if (!in.u8(m)) return nullptr;
    uint16_t version, reserved;
    uint32_t window_count;
    if (std::memcmp(magic, "XMWD", 4) != 0 || !in.u16(version) || version != format_version || !in.u16(reserved) ||
        !in.u32(window_count) || window_count < 1 || window_count > max_windows)
        return nullptr;
    auto description = std::make_unique<window_description>();
    description->windows.resize(window_count);
    std::set<uint32_t> ids;
    for (window_entry& w : description->windows) {
        if (!read_window(in, names, w) || !ids.insert(w.id).second) return nullptr;
    }
    if (in.left() != 0) return nullptr;
    return description;
}

}  // namespace

uint32_t description_checksum(std::span<const uint8_t> bytes) {
    // zlib's CRC-32, which takes several bytes a step: the block holds the pictures too.
    return uint32_t(crc32_z(0, bytes.data(), bytes.size()));
}

std::unique_ptr<window_description> parse_window_description(std::span<const uint8_t> body, unit_kind_table kinds,
                                                             handler_table handlers) {
    // Running out of memory while reading is a read failure like any other.
    try {
        return parse(body, program_names{kinds, handlers});
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
}

bool description_block_intact(std::span<const uint8_t> block) {
    if (block.size() < 4) return false;
    std::span<const uint8_t> body = block.first(block.size() - 4);
    const uint8_t* t = block.data() + body.size();
    uint32_t stored = uint32_t(t[0]) | uint32_t(t[1]) << 8 | uint32_t(t[2]) << 16 | uint32_t(t[3]) << 24;
    return stored == description_checksum(body);
}

std::unique_ptr<window_description> read_intact_window_description(std::span<const uint8_t> block,
                                                                   unit_kind_table kinds, handler_table handlers) {
    return parse_window_description(block.first(block.size() - 4), kinds, handlers);
}

std::unique_ptr<window_description> read_window_description(std::span<const uint8_t> block, unit_kind_table kinds,
                                                            handler_table handlers) {
    if (!description_block_intact(block)) return nullptr;
    return read_intact_window_description(block, kinds, handlers);
}

const window_entry* window_description::find(uint32_t window_id) const {
    for (const window_entry& w : windows)
        if (w.id == window_id) return &w;
    return nullptr;
}
