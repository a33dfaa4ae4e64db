/*
 * Checks, parses and prints JSON with nlohmann::json. ParseJson measures the depth of the raw text
 * before the parser builds anything from it. FirstDuplicateKey replays the text as parser events,
 * because a parsed object holds each name only once and the repeat would be lost. CopyAtPath turns
 * a path of the form "a.b[2].c", the form FirstDuplicateKey also reports, into a JSON pointer and
 * replaces one value. Excerpt prints a value in a bounded length for messages.
 */
#include "platform/json/json_text.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace qm::json {

// Counts brackets outside strings without checking that they match, and stops at the first level
// past the limit, so a huge nested text is not read to its end. The text [[1],{}] gives 2, and a
// bare number gives 0.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > deepest) deepest = depth;
                if (deepest > limit) return deepest;
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return deepest;
}

namespace {

// Walks the text as events and remembers the member names of each open object.
class DuplicateKeyFinder final : public nlohmann::json_sax<Json> {
public:
    std::optional<std::string> found;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        Open(true);
        return true;
    }
    bool key(string_t& name) override {
        Level& level = levels_.back();
        // A failed insert means the name was already seen in this object. In
        // {"a":[{"b":1},{"b":1,"b":2}]} the second element repeats b: Path gives "a[1]" and the
        // result is "a[1].b".
        if (!level.keys.insert(name).second) {
            const std::string path = Path();
            found = path.empty() ? name : path + "." + name;
            return false;  // one is enough
        }
        level.current = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override {
        Open(false);
        return true;
    }
    bool end_array() override { return Close(); }
    // Broken text ends the walk quietly, so an empty result from FirstDuplicateKey does not prove
    // that the text is valid.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    struct Level {
        bool object = false;
        std::unordered_set<std::string> keys;  // the localization table has a thousand
        std::string current;  // the member being read
        int index = -1;       // the element being read, in an array
    };

    void Open(bool object) {
        // A container is itself an element of the array around it, so that index goes up before
        // the new level is pushed. Starting from -1, the first element gets 0.
        if (!levels_.empty() && !levels_.back().object) ++levels_.back().index;
        levels_.push_back(Level{object, {}, {}, -1});
    }
    bool Close() {
        levels_.pop_back();
        return true;
    }
    bool Value() {
        if (!levels_.empty() && !levels_.back().object) ++levels_.back().index;
        return true;
    }
    // Where the innermost open object stands, without its own member being read.
    std::string Path() const {
        std::string path;
        for (std::size_t i = 0; i + 1 < levels_.size(); ++i) {
            const Level& level = levels_[i];
            if (level.object) {
                if (!path.empty()) path += '.';
                path += level.current;
            } else {
                path += fmt::format("[{}]", level.index);
            }
        }
        return path;
    }

    std::vector<Level> levels_;
};

}  // namespace

std::optional<std::string> FirstDuplicateKey(std::string_view text) {
    DuplicateKeyFinder finder;
    Json::sax_parse(text.begin(), text.end(), &finder);
    return finder.found;
}

bool ParseJson(std::string_view text, Json& out, std::string& error, int maxDepth) {
    // A depth equal to maxDepth is still accepted. On failure `out` keeps its old value, since the
    // assignment below is not reached.
    if (NestingDepth(text, maxDepth) > maxDepth) {
        error = fmt::format("nested deeper than {} levels", maxDepth);
        return false;
    }
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep line and column.
        std::string what = e.what();
        if (auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos) {
            what.erase(0, close + 2);
        }
        error = "not valid JSON: " + what;
        return false;
    }
}

namespace {

bool Inside(std::string_view path, std::string_view outer) {
    if (outer.empty()) return true;
    if (!path.starts_with(outer)) return false;
    // The prefix must end where a path step ends: "a.b[2]" lies inside "a.b", but "a.bc" does not.
    return path.size() == outer.size() || path[outer.size()] == '.' || path[outer.size()] == '[';
}

// "a.b[2].c" -> "/a/b/2/c"; member names are field names, which hold no '/', '~', '.' or '['.
std::optional<Json::json_pointer> PointerOf(std::string_view path) {
    std::string pointer;
    for (char c : path) {
        if (c == '.' || c == '[') {
            pointer += '/';
        } else if (c == ']') {
            continue;
        } else if (c == '/' || c == '~') {
            // Both characters have a special meaning in a JSON pointer, so such a path is refused
            // rather than escaped.
            return std::nullopt;
        } else {
            pointer += c;
        }
    }
    // A path that starts with a name still lacks its slash, while "[2].c" has already become
    // "/2/c". An empty path stays empty and points at the whole document.
    if (!pointer.empty() && pointer.front() != '/') pointer.insert(pointer.begin(), '/');
    try {
        return Json::json_pointer(pointer);
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

bool PathsOverlap(std::string_view a, std::string_view b) {
    return Inside(a, b) || Inside(b, a);
}

bool CopyAtPath(const Json& from, Json& to, std::string_view path) {
    auto pointer = PointerOf(path);
    if (!pointer || !from.contains(*pointer)) return false;
    try {
        // Only an existing place is replaced: an index past the end must not grow a list.
        if (!to.contains(*pointer)) return false;
        to[*pointer] = from[*pointer];
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

namespace {

constexpr int kExcerptDepth = 8;

std::string Dump(const Json& value) {
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default one throws.
    // AppendExcerpt needs this, as its substr may cut a character in half.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AppendExcerpt(const Json& value, std::string& out, std::size_t maxChars, int depth) {
    // The text may run past maxChars, and that overrun is how Excerpt knows to cut it and add
    // dots.
    if (out.size() > maxChars) return;
    if (value.is_string()) {
        // A long text is cut before it is quoted, not after.
        const auto& s = value.get_ref<const std::string&>();
        out += Dump(Json(s.substr(0, maxChars + 1)));
        return;
    }
    if (!value.is_structured()) {
        out += Dump(value);
        return;
    }
    const bool isObject = value.is_object();
    // Bounds the recursion: containers at depths 0 to 7 are opened, and one below them is shown
    // only as a mark, even when it is empty.
    if (depth >= kExcerptDepth) {
        out += isObject ? "{...}" : "[...]";
        return;
    }
    out += isObject ? '{' : '[';
    bool first = true;
    for (auto it = value.begin(); it != value.end() && out.size() <= maxChars; ++it) {
        if (!first) out += ',';
        first = false;
        if (isObject) out += Dump(Json(it.key())) + ":";
        AppendExcerpt(*it, out, maxChars, depth + 1);
    }
    out += isObject ? '}' : ']';
}

}  // namespace

std::string Excerpt(const Json& value, std::size_t maxChars) {
    std::string out;
    AppendExcerpt(value, out, maxChars, 0);
    if (out.size() > maxChars) {
        // The dots come on top of the limit: [10,20,30] with maxChars 5 gives "[10,2...", which is
        // 8 characters.
        out.resize(maxChars);
        out += "...";
    }
    return out;
}

}  // namespace qm::json
