#pragma once

// What the developers keep per released data version of the save file, for their migration
// tooling: the version's schema, a test save, what's-new text and reminders. The running game
// reads none of it; a load never reports a change of data version.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/SettingsScriptable.h"

namespace HalvernTools::ECSGame::DataMigration {

class MigrationSettings final : public SettingsScriptable<MigrationSettings> {
public:
    struct VersionMetaData {
        std::int32_t version = -1;   // the save file's header value this record describes
        std::string metaData;        // that version's schema, as WorldMetaData::EncodeToString gives it
        std::string shownVersion;    // the version as players see it
        std::string whatsNew;        // the what's-new text for players
        bool noWhatsNewOk = false;   // an empty whatsNew is acceptable for this version
        std::string testSave;        // a save file of that version as Base64 (see Serialization::ApplySaveFromStr)
        bool noTestSaveOk = false;   // a missing test save is acceptable for this version
        std::string dontForget;      // a reminder for the developers
    };

    std::vector<VersionMetaData> metaDatas;
    std::int32_t debugShowMigrationFrom = -1;   // -1: none
};

}  // namespace HalvernTools::ECSGame::DataMigration
