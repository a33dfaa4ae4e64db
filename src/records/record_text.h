#pragma once
// The JSON text of the file records, compiled once here so that callers need not include the
// JSON library. Writing gives one line of compact JSON; reading starts from the record as
// given (normally its defaults), is tolerant of unknown, missing and wrong-typed members (each
// reported), and returns false (record untouched, `error` set) when the text is not a JSON object.
#include <string>
#include <string_view>
#include <vector>

#include "records/records.h"
#include "records/save_manifest.h"

namespace qm {

struct RecordReadResult {
    bool ok = false;                    // the text was a JSON object
    std::string error;                  // why not, when !ok
    std::vector<std::string> warnings;  // members that kept their default
    std::vector<std::string> unread;    // their paths ("mFactories[1].level")
};

#define QM_DECLARE_RECORD_TEXT(Type)            \
    std::string ToSaveText(const Type& record); \
    RecordReadResult FromSaveText(std::string_view text, Type& record);

QM_DECLARE_RECORD_TEXT(GeneralEntity)
QM_DECLARE_RECORD_TEXT(FactoryEntitiesHolder)
QM_DECLARE_RECORD_TEXT(FactoryEntity)
QM_DECLARE_RECORD_TEXT(TransportEntity)
QM_DECLARE_RECORD_TEXT(CoreDataValuesEntity)
QM_DECLARE_RECORD_TEXT(LabEntity)
QM_DECLARE_RECORD_TEXT(CustomizationEntity)
QM_DECLARE_RECORD_TEXT(TutorsHolder)
QM_DECLARE_RECORD_TEXT(QuestsHolderEntity)
QM_DECLARE_RECORD_TEXT(QuestEntity)
QM_DECLARE_RECORD_TEXT(QuestCreationEntity)
QM_DECLARE_RECORD_TEXT(QuestSpecificProducingEntity)
QM_DECLARE_RECORD_TEXT(SaveManifest)

#undef QM_DECLARE_RECORD_TEXT

}  // namespace qm
