/*
 * Describes the migration settings and the what's-new window to the type registry, field by field,
 * in one function. The settings are registered in every case, the UI types only if their base
 * window type is there.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/SaveMigrationTypes.h"

#include "ECSGame/ECS_SAVE_MIGRATION/MigrationSettings.h"
#include "ECSGame/ECS_SAVE_MIGRATION/NewVersionWindow.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/Label.h"

namespace HalvernTools::ECSGame::DataMigration {

void RegisterSaveMigrationTypes(Engine::TypeRegistry& registry) {
    using Record = MigrationSettings::VersionMetaData;
    // The record goes in ahead of MigrationSettings, whose metaDatas list holds it.
    registry.Struct<Record>("VersionMetaData", "HalvernTools.ECSGame.DataMigration.MigrationSettings+VersionMetaData")
        .Field(HT_MEMBER(Record, version))
        .Field(HT_MEMBER(Record, metaData))
        .Field(HT_MEMBER(Record, shownVersion))
        .Field(HT_MEMBER(Record, whatsNew))
        .Field(HT_MEMBER(Record, noWhatsNewOk))
        .Field(HT_MEMBER(Record, testSave))
        .Field(HT_MEMBER(Record, noTestSaveOk))
        .Field(HT_MEMBER(Record, dontForget));
    registry.Class<MigrationSettings, SettingsScriptableBase>("HalvernTools.ECSGame.DataMigration.MigrationSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(MigrationSettings, metaDatas))
        .Field(HT_MEMBER(MigrationSettings, debugShowMigrationFrom));

    // NewVersionWindow names Window as its base, so a registry without Window ends here, with the
    // settings already registered.
    if (registry.Find<Window>() == nullptr) return;
    registry.Class<NewVersionWindow, Window>("HalvernTools.ECSGame.DataMigration.NewVersionWindow")
        .Field(HT_MEMBER(NewVersionWindow, title))
        .Field(HT_MEMBER(NewVersionWindow, whatsNew));
    // The field's name is given by hand because template is a C++ keyword and cannot name the
    // member, which is the inherited windowTemplate.
    registry.Class<WhatsNewTemplate, SettingsScriptableBase>("HalvernTools.ECSGame.DataMigration.WhatsNewTemplate")
        .ClosedFrom<SettingsScriptableBase>()
        .Field<Engine::Handle<NewVersionWindow>>("template", &WhatsNewTemplate::windowTemplate);
}

}  // namespace HalvernTools::ECSGame::DataMigration
