#pragma once
// Reads and validates the research list, and binds ingredient items to the drink catalogue.
#include <string>
#include <string_view>
#include <vector>

#include "persistence/catalogue/lab_element_so.h"

namespace qm {

struct DrinkElements;

// Parses the text of content/lab/elements.json. On any problem `out` is left untouched, each
// problem is appended to `errors` as one line naming the file and member, and false returned.
bool ParseLabElements(std::string_view text, std::vector<LabElementSO>& out,
                      std::vector<std::string>& errors);
bool LoadLabElements(const std::string& contentDir, std::vector<LabElementSO>& out,
                     std::vector<std::string>& errors);

// Points each ingredient item at its ingredient in `drinks`; an unknown ingredient id is an
// error (the item keeps a null ingredient and unlocks nothing).
bool BindLabElements(std::vector<LabElementSO>& elements, DrinkElements& drinks,
                     std::vector<std::string>& errors);

}  // namespace qm
