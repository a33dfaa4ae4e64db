#pragma once
// The one failure of loading designer data: a missing, unreadable or wrong content file.
// Its text names the file and, where there is one, the field, so that whoever edits
// content/ can fix it without a debugger:
//     content/balance/game_properties.json: field 'expPerDay': expected a number, found "one"
#include <stdexcept>
#include <string>
#include <string_view>

namespace qm {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // "<file>: <problem>"
    static ContentError InFile(std::string_view file, std::string_view problem);
    // "<file>: field '<field>': <problem>"
    static ContentError InField(std::string_view file, std::string_view field, std::string_view problem);
};

}  // namespace qm
