#pragma once
// A small validating reader for designer content files. Each problem becomes one message
// naming the file and the member path ("content/drinks/ingredients.json: allIngredients[2].id:
// missing"), so a designer can fix the file without reading code. Reading goes on after an
// error, so one run reports every problem in the file.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace qm::catalogue {

using Json = nlohmann::ordered_json;

// The content folder: $QM_CONTENT_DIR when set, else the repository's content/ folder.
std::string DefaultContentDir();

// Reads a whole text file; false with `error` set when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& text, std::string* error);

class Reader {
  public:
    // `file` is the name used in messages (e.g. "factories/sites.json").
    Reader(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

    // Parses the text into `root`; reports and returns false unless it is a JSON object.
    bool Parse(std::string_view text, Json& root);

    // Required members: a missing member or a member of the wrong type is an error and leaves
    // `out` unchanged. Returns true when the value was taken.
    bool Get(const Json& object, const char* name, const std::string& path, std::string& out);
    bool Get(const Json& object, const char* name, const std::string& path, bool& out);
    bool Get(const Json& object, const char* name, const std::string& path, int& out);
    bool Get(const Json& object, const char* name, const std::string& path, std::int64_t& out);
    bool Get(const Json& object, const char* name, const std::string& path, float& out);
    bool Get(const Json& object, const char* name, const std::string& path, double& out);
    bool Get(const Json& object, const char* name, const std::string& path, Color& out);
    bool Get(const Json& object, const char* name, const std::string& path, Vec2& out);
    bool Get(const Json& object, const char* name, const std::string& path, std::vector<int>& out);
    bool Get(const Json& object, const char* name, const std::string& path, std::vector<std::string>& out);

    // Optional members keep `out` when absent; a present member must still have the right type.
    template <class T>
    bool Optional(const Json& object, const char* name, const std::string& path, T& out) {
        if (!object.is_object() || !object.contains(name)) return false;
        return Get(object, name, path, out);
    }

    // A required array of objects: calls read(element, elementPath) for each element.
    template <class F>
    bool Objects(const Json& object, const char* name, const std::string& path, F&& read) {
        const Json* list = Member(object, name, path);
        if (!list) return false;
        if (!list->is_array()) return Fail(Join(path, name), "expected a list");
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::string itemPath = Join(path, name) + "[" + std::to_string(i) + "]";
            const Json& item = (*list)[i];
            if (!item.is_object()) {
                Fail(itemPath, "expected an object");
                continue;
            }
            read(item, itemPath);
        }
        return true;
    }

    // Records a problem; always returns false so callers can `return Fail(...)`.
    bool Fail(const std::string& path, std::string_view message);
    bool Ok() const { return errors_.size() == errorsAtStart_; }
    const std::string& File() const { return file_; }
    static std::string Join(const std::string& path, const char* name) {
        return path.empty() ? std::string(name) : path + "." + name;
    }

  private:
    const Json* Member(const Json& object, const char* name, const std::string& path);
    template <class T>
    bool Number(const Json& object, const char* name, const std::string& path, T& out);

    std::string file_;
    std::vector<std::string>& errors_;
    std::size_t errorsAtStart_ = errors_.size();
};

}  // namespace qm::catalogue
