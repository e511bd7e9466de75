// DataManager: owns the persisted data objects and the configuration assets, loads them at start-up and
// saves everything when the app quits, pauses or loses focus.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/BaseData.h"
#include "foundation/Singleton.h"
#include "platform/device/DateTime.h"

namespace lb {

class DataManager : public Singleton<DataManager> {
public:
    LB_OBJECT(DataManager, Singleton<DataManager>)
    static void Reflect(FieldsOf<DataManager>& f);

    std::vector<Ref<BaseDataConfig>> dataConfigList;
    std::vector<Ref<BaseData>> dataList;
    std::map<std::string, Ref<BaseData>> dicData;
    /// The recorded first start; a year of 2020 or earlier means none is recorded.
    DateTime firstTimeOnTheGame;
    /// Local time at which this app run began.
    DateTime timeStart;

    /// The data object registered under T's name, if it is a T.
    template <class T>
    T* GetData() const {
        auto it = dicData.find(T::StaticTypeName());
        return it == dicData.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
    }
    /// The first configuration asset, in list order, whose name is T's, if it is a T.
    template <class T>
    T* GetDataConfig() const {
        for (const auto& config : dataConfigList)
            if (config && config->GetName() == T::StaticTypeName()) return dynamic_cast<T*>(config.Get());
        return nullptr;
    }

    /// SaveData on every entry of dataList, in order (duplicates included), in one write.
    void SaveDataAll();
    void OnInit() override;
    /// Shows "progress_not_saved" once per run after a write of the preference store failed.
    void Update() override;
    /// Reads "FirstTimeStart" into firstTimeOnTheGame; an unreadable text is logged and changes nothing.
    void GetDateTime();

private:
    void OnAppPause(bool paused);
    void OnAppFocus(bool focused);
    void OnAppQuit();

    bool saveNoticeShown_ = false;
};

}  // namespace lb
