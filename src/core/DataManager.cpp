// Data objects: registration and loading at start-up, saving on quit, pause and focus loss.
#include "core/DataManager.h"

#include "core/DataKey.h"
#include "foundation/LocalisationKeys.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldCodec.h"
#include "platform/store/PrefStore.h"
#include "ui/PopupNotification.h"

namespace lb {

void DataManager::Reflect(FieldsOf<DataManager>& f) {
    f.Field("dataConfigList", &DataManager::dataConfigList).Field("dataList", &DataManager::dataList);
}

void DataManager::OnInit() {
    dicData.clear();
    for (const auto& entry : dataList) {
        if (!entry) continue;
        const std::string name = entry->GetName();
        if (dicData.count(name))
            continue;  // a second object of the same type is neither loaded nor registered
        entry->LoadData();
        dicData[name] = entry;
    }
    timeStart = DateTime::Now();
    GetDateTime();
    Log::SetEnabled(true);

    Lifecycle& lifecycle = Engine::Current().lifecycle();
    lifecycle.onPause.Add(Action<bool>(this, &DataManager::OnAppPause));
    lifecycle.onFocus.Add(Action<bool>(this, &DataManager::OnAppFocus));
    lifecycle.onQuit.Add(Action<>(this, &DataManager::OnAppQuit));
}

void DataManager::GetDateTime() {
    if (!PlayerPrefs::HasKey(DataKey::FirstTimeStart)) return;
    std::string error;
    if (auto parsed = DateTime::Parse(PlayerPrefs::GetString(DataKey::FirstTimeStart), &error))
        firstTimeOnTheGame = *parsed;
    else
        Log::Error(error);
}

void DataManager::SaveDataAll() {
    PrefBatch batch;
    for (const auto& entry : dataList)
        if (entry) entry->SaveData();
}

void DataManager::Update() {
    // The store logs a failing write; the player hears of it once per run, in their language.
    if (saveNoticeShown_ || !Engine::Current().prefs().writeFailed()) return;
    saveNoticeShown_ = true;
    PopupNotification::ShowLocalised(LocalisationKeys::progress_not_saved);
}

void DataManager::OnAppPause(bool paused) {
    if (paused) SaveDataAll();
}

void DataManager::OnAppFocus(bool focused) {
    if (!focused) SaveDataAll();
}

void DataManager::OnAppQuit() {
    SaveDataAll();
}

}  // namespace lb
