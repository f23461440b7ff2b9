// The layer's trace of one probe against Wine's stored trace, line by line, without Wine.
//
//     compare_trace PROBE STORED_TRACE RESULT_FILE
//
// Runs the probe, compares its output with the stored trace and writes the counts the summary sums up
// (lines compared, each excluded line, whether the traces agree) to RESULT_FILE. A pair of lines both
// marked "excluded[reason]" with the same reason is skipped. A probe exits with 0, or with the status
// its last line announces. Exit code 0 when the traces agree.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct Difference {
    size_t line;
    std::string want, got;
};

struct Comparison {
    size_t compared = 0;
    Lines excluded;
    std::optional<Difference> difference;
};

// The probe's output and exit status; a probe that cannot start reads as a line that says so.
Lines run_probe(const std::string& probe, int* status) {
    Lines lines;
    FILE* out = popen(("'" + probe + "'").c_str(), "r");
    if (!out) {
        *status = 127;
        return {"<no probe " + probe + ">"};
    }
    std::string line;
    for (int c; (c = std::fgetc(out)) != EOF;) {
        if (c != '\n') {
            line += char(c);
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    int raw = pclose(out);
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
    return lines;
}

Lines read_lines(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {"<no stored trace " + path + ">"};
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::optional<std::string> reason_of(const std::string& line) {
    static const std::string mark = "excluded[";
    size_t end = line.find(']');
    if (line.compare(0, mark.size(), mark) != 0 || end == std::string::npos) return std::nullopt;
    return line.substr(mark.size(), end - mark.size());
}

// The status a trace announces in its last line, else 0.
int expected_status(const Lines& lines) {
    static const std::regex exit_line(R"(^ExitProcess\(.*\): exit status (\d+)$)");
    std::smatch match;
    if (lines.empty() || !std::regex_match(lines.back(), match, exit_line)) return 0;
    return std::stoi(match[1].str());
}

Comparison compare(const Lines& windows, const Lines& layer) {
    Comparison result;
    size_t common = std::min(windows.size(), layer.size());
    for (size_t i = 0; i < common; ++i) {
        std::optional<std::string> reason = reason_of(windows[i]);
        if (reason && reason == reason_of(layer[i])) {
            result.excluded.push_back(windows[i]);
            continue;
        }
        if (windows[i] != layer[i]) {
            result.compared = i + 1;
            result.difference = Difference{i + 1, windows[i], layer[i]};
            return result;
        }
    }
    result.compared = common;
    if (windows.size() != layer.size())
        result.difference = Difference{common + 1, common < windows.size() ? windows[common] : "<end of trace>",
                                       common < layer.size() ? layer[common] : "<end of trace>"};
    return result;
}

// As JSON, for the summary to read.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

bool write_result(const std::string& path, const Comparison& c) {
    std::string excluded;
    for (const std::string& line : c.excluded) excluded += (excluded.empty() ? "" : ", ") + quoted(line);
    std::ofstream out(path);
    out << "{\"compared\": " << c.compared << ", \"excluded\": [" << excluded
        << "], \"equal\": " << (c.difference ? "false" : "true") << "}\n";
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: compare_trace PROBE STORED_TRACE RESULT_FILE\n");
        return 2;
    }
    std::string probe = argv[1];
    std::string name = probe.substr(probe.find_last_of('/') + 1);
    Lines windows = read_lines(argv[2]);
    int status = 0;
    Lines layer = run_probe(probe, &status);
    Comparison result = compare(windows, layer);
    if (!result.difference && status != expected_status(windows))
        result.difference = Difference{layer.size(), "exit " + std::to_string(expected_status(windows)),
                                       "layer exit " + std::to_string(status)};
    if (!write_result(argv[3], result)) return 2;
    if (result.difference) {
        std::printf("DIFFERS %s at line %zu\n  windows: %s\n  layer:   %s\n", name.c_str(), result.difference->line,
                    result.difference->want.c_str(), result.difference->got.c_str());
        return 1;
    }
    std::printf("equal   %s (%zu lines, %zu excluded)\n", name.c_str(), result.compared, result.excluded.size());
    return 0;
}
