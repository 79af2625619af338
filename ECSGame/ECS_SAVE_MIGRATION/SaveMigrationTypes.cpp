#include "ECSGame/ECS_SAVE_MIGRATION/SaveMigrationTypes.h"

#include "ECSGame/ECS_SAVE_MIGRATION/MigrationSettings.h"
#include "ECSGame/ECS_SAVE_MIGRATION/NewVersionWindow.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/Label.h"

namespace HalvernTools::ECSGame::DataMigration {

void RegisterSaveMigrationTypes(Engine::TypeRegistry& registry) {
    using Record = MigrationSettings::VersionMetaData;
    registry.Struct<Record>("VersionMetaData", "HalvernTools.ECSGame.DataMigration.MigrationSettings+VersionMetaData")
        .Field("version", &Record::version)
        .Field("metaData", &Record::metaData)
        .Field("shownVersion", &Record::shownVersion)
        .Field("whatsNew", &Record::whatsNew)
        .Field("noWhatsNewOk", &Record::noWhatsNewOk)
        .Field("testSave", &Record::testSave)
        .Field("noTestSaveOk", &Record::noTestSaveOk)
        .Field("dontForget", &Record::dontForget);
    registry.Class<MigrationSettings, SettingsScriptableBase>("HalvernTools.ECSGame.DataMigration.MigrationSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("metaDatas", &MigrationSettings::metaDatas)
        .Field("debugShowMigrationFrom", &MigrationSettings::debugShowMigrationFrom);

    if (registry.Find<Window>() == nullptr) return;
    registry.Class<NewVersionWindow, Window>("HalvernTools.ECSGame.DataMigration.NewVersionWindow")
        .Field("title", &NewVersionWindow::title)
        .Field("whatsNew", &NewVersionWindow::whatsNew);
    registry.Class<WhatsNewTemplate, SettingsScriptableBase>("HalvernTools.ECSGame.DataMigration.WhatsNewTemplate")
        .ClosedFrom<SettingsScriptableBase>()
        .Field<Engine::Handle<NewVersionWindow>>("template", &WhatsNewTemplate::windowTemplate);
}

}  // namespace HalvernTools::ECSGame::DataMigration
