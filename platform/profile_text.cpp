#include "profile_text.h"

#include <optional>
#include <vector>

#include "windows1252.h"

namespace {

constexpr std::string_view kNewLine = "\r\n";

struct Line {
    std::size_t begin;  // first byte
    std::size_t end;    // one past the last byte before the line end
    std::size_t next;   // one past the line end; equals end on a last line without one
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = begin;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        std::size_t next = end;
        if (next < text.size() && text[next] == '\r') ++next;
        if (next < text.size() && text[next] == '\n' && (next == end || text[next - 1] == '\r')) ++next;
        lines.push_back({begin, end, next});
        begin = next;
    }
    return lines;
}

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase1252(static_cast<unsigned char>(a[i])) != FoldCase1252(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// "[name]" after optional spaces: the trimmed text up to the first "]".
std::optional<std::string_view> HeaderName(std::string_view line) {
    const std::string_view body = TrimSpaces(line);
    if (body.empty() || body.front() != '[') return std::nullopt;
    const std::size_t close = body.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimSpaces(body.substr(1, close - 1));
}

// "name=value", not a comment: the trimmed name.
std::optional<std::string_view> KeyName(std::string_view line) {
    const std::string_view body = TrimSpaces(line);
    if (body.empty() || body.front() == ';') return std::nullopt;
    const std::size_t equals = body.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return TrimSpaces(body.substr(0, equals));
}

std::string Replaced(std::string_view name, char from, char to) {
    std::string s(name);
    for (char& c : s)
        if (c == from) c = to;
    return s;
}

}  // namespace

std::string ProfileSectionName(std::string_view utf8) {
    return std::string(TrimSpaces(Replaced(ToWindows1252Line(utf8), ']', ')')));
}

std::string ProfileKeyName(std::string_view utf8) {
    return std::string(TrimSpaces(Replaced(ToWindows1252Line(utf8), '=', '-')));
}

std::string ProfileValue(std::string_view utf8) { return ToWindows1252Line(utf8); }

std::string WithProfileValue(std::string_view content, std::string_view section, std::string_view key,
                             std::string_view value) {
    const std::string entry = std::string(key) + "=" + std::string(value);
    const std::vector<Line> lines = SplitLines(content);
    const auto text = [&](const Line& l) { return content.substr(l.begin, l.end - l.begin); };

    std::size_t header = 0;
    while (header < lines.size()) {
        const auto name = HeaderName(text(lines[header]));
        if (name && SameName(*name, section)) break;
        ++header;
    }

    std::string out;
    out.reserve(content.size() + entry.size() + section.size() + 8);
    if (header == lines.size()) {
        out.append(content);
        if (!out.empty() && out.back() != '\n' && out.back() != '\r') out.append(kNewLine);
        out.append("[").append(section).append("]").append(kNewLine);
        out.append(entry).append(kNewLine);
        return out;
    }

    std::size_t lastKey = header;
    for (std::size_t i = header + 1; i < lines.size() && !HeaderName(text(lines[i])); ++i) {
        const auto name = KeyName(text(lines[i]));
        if (!name) continue;
        if (SameName(*name, key)) {
            out.append(content.substr(0, lines[i].begin)).append(entry).append(content.substr(lines[i].end));
            return out;
        }
        lastKey = i;
    }

    const Line& after = lines[lastKey];
    out.append(content.substr(0, after.next));
    if (after.next == after.end) out.append(kNewLine);  // the file's last line had no line end
    out.append(entry).append(kNewLine);
    out.append(content.substr(after.next));
    return out;
}
