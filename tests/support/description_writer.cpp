// Writes a window description back into the block form, so tests can change the real one.
#include "tests/support/description_writer.h"

#include <stdexcept>

#include "shell/description_reader.h"
#include "shell/unit_kind.h"
#include "ui/program.h"

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void put_bytes(std::vector<uint8_t>& out, std::string_view s) {
    put32(out, uint32_t(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

}  // namespace

std::vector<uint8_t> write_description_body(const window_description& d) {
    std::vector<uint8_t> out{'X', 'M', 'W', 'D', 1, 0, 0, 0};
    put32(out, uint32_t(d.windows.size()));
    for (const window_entry& w : d.windows) {
        put32(out, w.id);
        put_bytes(out, w.name);
        put32(out, uint32_t(w.units.size()));
        for (const unit_description& u : w.units) {
            put32(out, u.id);
            put_bytes(out, u.kind->name);
            put_bytes(out, u.name);
            out.push_back(u.tab_stop ? 1 : 0);
            put32(out, u.focus_order);
            put32(out, u.parent);
            put32(out, uint32_t(u.bindings.size()));
            for (const event_binding& b : u.bindings) {
                put32(out, uint32_t(b.event));
                put_bytes(out, b.handler_name);
            }
            put32(out, uint32_t(u.settings.size()));
            for (const setting_value& s : u.settings) {
                out.push_back(uint8_t(s.type));
                if (is_numeric(s.type))
                    put32(out, uint32_t(s.number));
                else
                    put_bytes(out, s.bytes);
            }
        }
    }
    return out;
}

std::vector<uint8_t> with_checksum(std::vector<uint8_t> body) {
    put32(body, description_checksum(body));
    return body;
}

std::vector<uint8_t> compiled_block() {
    std::span<const uint8_t> block = xiaomian_program().description;
    return std::vector<uint8_t>(block.begin(), block.end());
}

std::unique_ptr<window_description> compiled_description() {
    const program_definition& program = xiaomian_program();
    return read_window_description(program.description, program.unit_kinds, program.handlers);
}

unit_description& unit_with_id(window_description& d, uint32_t unit_id) {
    for (unit_description& u : d.windows.front().units)
        if (u.id == unit_id) return u;
    throw std::out_of_range("no unit with that identifier");
}

void add_binding(window_description& d, uint32_t unit_id, int32_t event, const char* handler_name) {
    unit_with_id(d, unit_id).bindings.push_back(event_binding{event, handler_name, nullptr});
}
