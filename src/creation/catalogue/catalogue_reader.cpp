/*
 * Turns JSON text into typed values and collects every problem as a message instead of throwing at
 * the caller. Parse supplies the root, then each Get goes through Member for presence, checks the
 * type and writes its output only once the value has passed. The four numeric overloads share
 * Number. Fail appends to the caller's error list, which several readers may share, and its false
 * result becomes the result of the failing call.
 */
#include "creation/catalogue/catalogue_reader.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

namespace qm::catalogue {

std::string DefaultContentDir() {
    // A variable set to an empty string counts as unset and falls through to the built-in folder.
    if (const char* dir = std::getenv("QM_CONTENT_DIR"); dir && *dir) return dir;
#ifdef QM_SOURCE_CONTENT_DIR
    return QM_SOURCE_CONTENT_DIR;
#else
    return "content";
#endif
}

bool ReadTextFile(const std::string& path, std::string& text, std::string* error) {
    // Binary mode keeps the bytes as they are, with no line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot be read";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool Reader::Parse(std::string_view text, Json& root) {
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        return Fail("", std::string("not valid JSON (") + e.what() + ")");
    }
    // A bare list or number is valid JSON too, but the lookups that follow need named members.
    if (!root.is_object()) return Fail("", "expected a JSON object at the top");
    return true;
}

bool Reader::Fail(const std::string& path, std::string_view message) {
    std::string line = file_ + ": ";
    if (!path.empty()) line += path + ": ";
    line += message;
    errors_.push_back(std::move(line));
    return false;
}

// Finds a required member or reports why it can't. The pointer refers into `object`, so it is good
// only while that JSON value lives and stays unmodified.
const Json* Reader::Member(const Json& object, const char* name, const std::string& path) {
    if (!object.is_object()) {
        Fail(path, "expected an object");
        return nullptr;
    }
    auto it = object.find(name);
    // A null counts as missing. Optional tests only that the key is there, so an optional member
    // written as null is reported as well; leaving the key out is the way to keep the default.
    if (it == object.end() || it->is_null()) {
        Fail(Join(path, name), "missing");
        return nullptr;
    }
    return &*it;
}

// The template can be defined here because it is private and only the numeric Get overloads below
// instantiate it.
template <class T>
bool Reader::Number(const Json& object, const char* name, const std::string& path, T& out) {
    const Json* value = Member(object, name, path);
    if (!value) return false;
    if (!value->is_number()) return Fail(Join(path, name), "expected a number");
    if constexpr (std::is_integral_v<T>) {
        double v = value->get<double>();
        // A number written with a decimal point still passes when its value is whole: 3.0 is taken
        // as 3, 2.5 is refused.
        if (!value->is_number_integer() && !value->is_number_unsigned() && v != std::floor(v)) {
            return Fail(Join(path, name), "expected a whole number");
        }
        // The range is tested before the conversion, because casting an out-of-range double to an
        // integer is undefined. For an int, 3000000000 is reported here.
        if (v < static_cast<double>(std::numeric_limits<T>::min()) ||
            v > static_cast<double>(std::numeric_limits<T>::max())) {
            return Fail(Join(path, name), "number out of range");
        }
        // Integers are fetched directly instead of through `v`, since a double holds whole numbers
        // exactly only up to 2^53 and a large 64-bit value would lose its last digits.
        out = value->is_number_float() ? static_cast<T>(v) : value->get<T>();
    } else {
        double v = value->get<double>();
        // For a float, 1e39 is finite as a double but above the float maximum of about 3.4e38, so
        // it is refused instead of overflowing in the cast.
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
            return Fail(Join(path, name), "number out of range");
        }
        out = static_cast<T>(v);
    }
    return true;
}

bool Reader::Get(const Json& object, const char* name, const std::string& path, std::string& out) {
    const Json* value = Member(object, name, path);
    if (!value) return false;
    if (!value->is_string()) return Fail(Join(path, name), "expected a text");
    out = value->get<std::string>();
    return true;
}

bool Reader::Get(const Json& object, const char* name, const std::string& path, bool& out) {
    const Json* value = Member(object, name, path);
    if (!value) return false;
    if (!value->is_boolean()) return Fail(Join(path, name), "expected true or false");
    out = value->get<bool>();
    return true;
}

bool Reader::Get(const Json& o, const char* n, const std::string& p, int& out) {
    return Number(o, n, p, out);
}
bool Reader::Get(const Json& o, const char* n, const std::string& p, std::int64_t& out) {
    return Number(o, n, p, out);
}
bool Reader::Get(const Json& o, const char* n, const std::string& p, float& out) {
    return Number(o, n, p, out);
}
bool Reader::Get(const Json& o, const char* n, const std::string& p, double& out) {
    return Number(o, n, p, out);
}

bool Reader::Get(const Json& object, const char* name, const std::string& path, Color& out) {
    const Json* value = Member(object, name, path);
    if (!value) return false;
    if (!value->is_object()) return Fail(Join(path, name), "expected a colour {r, g, b, a}");
    // Starting from the caller's colour lets an absent "a" keep the caller's alpha.
    Color c = out;
    std::string at = Join(path, name);
    // A single & evaluates all three reads, so a colour lacking both r and b gives two messages;
    // && would stop at the first.
    bool ok = Get(*value, "r", at, c.r) & Get(*value, "g", at, c.g) & Get(*value, "b", at, c.b);
    Optional(*value, "a", at, c.a);
    if (ok) out = c;
    return ok;
}

bool Reader::Get(const Json& object, const char* name, const std::string& path, Vec2& out) {
    const Json* value = Member(object, name, path);
    if (!value) return false;
    if (!value->is_object()) return Fail(Join(path, name), "expected a pair {x, y}");
    Vec2 v = out;
    std::string at = Join(path, name);
    // Both coordinates are read even if x fails, and the pair is stored only when both are good.
    bool ok = Get(*value, "x", at, v.x) & Get(*value, "y", at, v.y);
    if (ok) out = v;
    return ok;
}

bool Reader::Get(const Json& object, const char* name, const std::string& path, std::vector<int>& out) {
    const Json* value = Member(object, name, path);
    if (!value) return false;
    std::string at = Join(path, name);
    if (!value->is_array()) return Fail(at, "expected a list of whole numbers");
    // Elements gather in a local list, so a bad one leaves `out` as it was. Reading stops at the
    // first bad element.
    std::vector<int> items;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const Json& item = (*value)[i];
        // The check is on how the number is stored, so 3.0 is refused in a list. It is compared as
        // 64-bit first, so that a value too large for an int is caught before narrowing.
        if (!item.is_number_integer() || item.get<std::int64_t>() < std::numeric_limits<int>::min() ||
            item.get<std::int64_t>() > std::numeric_limits<int>::max()) {
            return Fail(at + "[" + std::to_string(i) + "]", "expected a whole number");
        }
        items.push_back(item.get<int>());
    }
    out = std::move(items);
    return true;
}

bool Reader::Get(const Json& object, const char* name, const std::string& path,
                 std::vector<std::string>& out) {
    const Json* value = Member(object, name, path);
    if (!value) return false;
    std::string at = Join(path, name);
    if (!value->is_array()) return Fail(at, "expected a list of texts");
    std::vector<std::string> items;
    for (std::size_t i = 0; i < value->size(); ++i) {
        if (!(*value)[i].is_string()) return Fail(at + "[" + std::to_string(i) + "]", "expected a text");
        items.push_back((*value)[i].get<std::string>());
    }
    out = std::move(items);
    return true;
}

}  // namespace qm::catalogue
