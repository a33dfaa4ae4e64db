#pragma once
// Which pictures content/art/ holds: an art id is a plain file name without extension
// ("icon_coin" → icon_coin.svg or icon_coin.png). Headless code asks here whether a picture a
// widget names exists, so a missing picture is found without drawing anything.
#include <set>
#include <string>
#include <string_view>

namespace qm {

class ArtCatalogue {
public:
    // Lists the folder once; a missing folder gives an empty catalogue.
    explicit ArtCatalogue(const std::string& artDir);

    bool Has(std::string_view artId) const;
    std::size_t Size() const { return ids_.size(); }

    // Ids are plain names; anything that could climb out of the art folder is refused.
    static bool IsPlainId(std::string_view artId);

private:
    std::set<std::string, std::less<>> ids_;
};

}  // namespace qm
