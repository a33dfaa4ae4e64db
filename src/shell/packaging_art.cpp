// Reading the packaging pictures (content/art/packagings.json). Kept apart from the preview so
// that only this file pays for the JSON library.
#include "platform/content/content_loader.h"
#include "shell/packaging_preview.h"

namespace qm {
namespace {

// The file's top level is an object with a "packagings" list, so the list needs a record around it
// to be read.
struct PackagingArtCatalogue {
    std::vector<PackagingArtSO> packagings;
};
QM_JSON_RECORD(PackagingArtCatalogue, packagings)

void ValidateContent(const PackagingArtCatalogue& so, const ContentCheck& check) {
    check.NotEmpty("packagings", so.packagings);
    // FindArt stops at the first match, so a second entry with the same id would never be drawn.
    check.UniqueIds("packagings", so.packagings, &PackagingArtSO::packagingId);
}

}  // namespace

void ValidateContent(const PackagingArtSO& so, const ContentCheck& check) {
    check.NotEmpty("packagingId", so.packagingId);
    check.NotEmpty("rightOrder", so.rightOrder);
    // This test has to come before the loop, which uses positions of typesInRightOrder to index
    // rightOrder.
    check.Require(so.typesInRightOrder.size() == so.rightOrder.size(), "typesInRightOrder",
                  "must name one part kind per picture of rightOrder");
    int fluids = 0;
    for (std::size_t i = 0; i < so.typesInRightOrder.size(); ++i) {
        const int type = static_cast<int>(so.typesInRightOrder[i]);
        check.At("typesInRightOrder", i).Range("", type, 0, kPackagingPartTypeCount - 1);
        fluids += so.typesInRightOrder[i] == PackagingPartType::fluid ? 1 : 0;
        check.At("rightOrder", i).NotEmpty("", so.rightOrder[i]);
    }
    // The fill functions of the preview look up one node named "fluid", so each packaging needs a
    // single such layer.
    check.Require(fluids == 1, "typesInRightOrder", "must hold exactly one fluid (8) layer");
    check.Range("labelAreaMin.x", so.labelAreaMin.x, 0.0f, 1.0f);
    check.Range("labelAreaMin.y", so.labelAreaMin.y, 0.0f, 1.0f);
    // The upper limit depends on the corner: with labelAreaMin.x at 0.2 the width may be up to
    // 0.8, which keeps the area inside the box.
    check.Range("labelAreaSize.x", so.labelAreaSize.x, 0.0f, 1.0f - so.labelAreaMin.x);
    check.Range("labelAreaSize.y", so.labelAreaSize.y, 0.0f, 1.0f - so.labelAreaMin.y);
}

std::vector<PackagingArtSO> LoadPackagingArt(const ContentFolder& folder) {
    return LoadRecord<PackagingArtCatalogue>(folder, kPackagingArtFile).packagings;
}

}  // namespace qm
