#pragma once
// Parsing JSON text from outside the program (save files, settings, remote values, content)
// so that no text can crash the reader, and showing a bad value in a log line.
//
// The JSON library builds, copies and prints values recursively; a valid text nested tens of
// thousands deep would overflow the stack. ParseJson therefore measures the nesting first,
// with a cheap scan of the text, and refuses anything deeper than kMaxJsonDepth. Every library
// error (bad syntax, a number out of range such as 1e400) becomes a false return with a
// message; nothing is thrown.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qm::json {

using Json = nlohmann::ordered_json;

// Far deeper than any file of the game, far shallower than the stack.
inline constexpr int kMaxJsonDepth = 64;

// Parses `text` into `out`. False, with `error` set (line and column where the library gives
// them), when it is not valid JSON or is nested deeper than `maxDepth`; `out` is then untouched.
bool ParseJson(std::string_view text, Json& out, std::string& error, int maxDepth = kMaxJsonDepth);

// The deepest nesting of arrays and objects in `text`, stopping early once past `limit`.
int NestingDepth(std::string_view text, int limit);

// The first member name that stands twice in one object of `text` (valid JSON of at most
// kMaxJsonDepth levels), with its path ("factories[2].name"); empty when there is none. The
// parser keeps only the last of the two, so in a hand-written file the first is silently lost.
std::optional<std::string> FirstDuplicateKey(std::string_view text);

// Member paths as record reading reports them ("mFactories[2].tapEntities[0].fillingTimer").
// True when one path is the other or lies inside it.
bool PathsOverlap(std::string_view a, std::string_view b);
// Copies the value at `path` in `from` over the same place in `to`; false (nothing changed) when
// `from` has nothing there or `to` has no such place.
bool CopyAtPath(const Json& from, Json& to, std::string_view path);

// At most about `maxChars` characters of the value's JSON text, "..." when cut; never prints the
// whole of a large value.
std::string Excerpt(const Json& value, std::size_t maxChars = 60);

}  // namespace qm::json
