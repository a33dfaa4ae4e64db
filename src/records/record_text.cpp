/*
 * Turns save records into JSON text and back through one pair of functions per record type. Each
 * reader goes through the same template, which repacks the JSON library's report as a
 * RecordReadResult.
 */
#include "records/record_text.h"

#include "platform/json/record_json.h"

namespace qm {

namespace {

template <class T>
RecordReadResult ReadRecord(std::string_view text, T& record) {
    RecordReadResult result;
    json::ReadReport report;
    result.ok = json::FromText(text, record, report, &result.error);
    // The lists are moved over whether or not the read succeeded, so callers must look at ok
    // first.
    result.warnings = std::move(report.warnings);
    result.unread = std::move(report.paths);
    return result;
}

}  // namespace

#define QM_DEFINE_RECORD_TEXT(Type)                                      \
    std::string ToSaveText(const Type& record) {                         \
        return json::ToText(record);                                     \
    }                                                                    \
    RecordReadResult FromSaveText(std::string_view text, Type& record) { \
        return ReadRecord(text, record);                                 \
    }

// This list has to match the one in the header: a type declared there but left out here still
// compiles and fails only when a caller is linked.
QM_DEFINE_RECORD_TEXT(GeneralEntity)
QM_DEFINE_RECORD_TEXT(FactoryEntitiesHolder)
QM_DEFINE_RECORD_TEXT(FactoryEntity)
QM_DEFINE_RECORD_TEXT(TransportEntity)
QM_DEFINE_RECORD_TEXT(CoreDataValuesEntity)
QM_DEFINE_RECORD_TEXT(LabEntity)
QM_DEFINE_RECORD_TEXT(CustomizationEntity)
QM_DEFINE_RECORD_TEXT(TutorsHolder)
QM_DEFINE_RECORD_TEXT(QuestsHolderEntity)
QM_DEFINE_RECORD_TEXT(QuestEntity)
QM_DEFINE_RECORD_TEXT(QuestCreationEntity)
QM_DEFINE_RECORD_TEXT(QuestSpecificProducingEntity)
QM_DEFINE_RECORD_TEXT(SaveManifest)

}  // namespace qm
